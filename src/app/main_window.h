// The main window: owns all state, lays out the controls and runs Calculate.
// Creation is in main_window.cpp, the layout and the menu in
// main_window_layout.cpp, the Calculate frame in main_window_calculate.cpp,
// moving text between files, the sequence boxes and Calculate in
// main_window_loading.cpp, the small commands in main_window_commands.cpp,
// the result box and the note beside it in main_window_result.cpp, the table
// of every record of a file in main_window_batch.cpp, the masses window's
// command in main_window_masses.cpp and the properties window's in
// main_window_properties.cpp.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/sequence_file_text.h"
#include "common/kind.h"
#include "common/messages.h"
#include "common/number_format.h"
#include "common/options.h"
#include "data/reference_tables.h"
#include "formula/formula.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"
#include "weighing/weighing.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QTextDocument;
class QRadioButton;
class TClickablePicture;
class TNoteLabel;
class TfBatchTable;
class TSequenceBox;
class TfComposition;
class TfMasses;
class TfProperties;
class TfHelp;

class TfPonderon : public QMainWindow {
  Q_OBJECT
public:
  // Reads the data files; a ponderon::FileError escapes when one cannot be
  // read, and no window is left behind.
  explicit TfPonderon(QWidget* parent = nullptr);
  ~TfPonderon() override;

  // Messages of Calculate and the analysers go to `sink`; nullptr restores
  // the window's own, which shows modal message boxes.
  void SetMessageSink(ponderon::MessageSink* sink);

  // Replaces the text of `box` (edNucleotide or edProtein) with the file at
  // `path` when it differs. A large file goes in piece by piece under a
  // progress dialog whose Cancel leaves the box as it was; the box takes the
  // file only once all of it is read, so that nothing else changes it
  // meanwhile. Throws ponderon::FileError; the box then keeps its text.
  void LoadFileIntoBox(QPlainTextEdit* box, const QString& path);

  // Opens a table of every record of the file at `path`, weighed with the
  // kind, strand type, code kind and options chosen now, and starts it.
  TfBatchTable* OpenBatchTable(const QString& path);

  // How long loading a file or reading a large box runs before it shows its
  // progress dialog: half a second unless changed.
  void SetProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }
  // The most text a sequence box takes from a file, in bytes:
  // ponderon::kBoxTextLimit unless changed.
  void SetBoxTextLimit(std::uint64_t bytes);

  TfComposition* Composition() const { return fComposition.get(); }
  TfHelp* Help() const { return fHelp.get(); }
  TfMasses* Masses() const { return fMasses; }              // nullptr until the command first runs
  TfProperties* Properties() const { return fProperties; }  // the same
  const ponderon::TSeparators& Separators() const { return separators_; }

  double ResultWeight = 0.0;
  std::string InputText;
  bool Calculated = false;
  ponderon::TPonderons ElementTable, DnaTable, RnaTable, AminoAcidTable;
  ponderon::TMolecule Molecule;
  ponderon::TNucleotide Nucleotide;
  ponderon::TProtein Protein;

protected:
  void closeEvent(QCloseEvent* event) override;
  // Sizes the result box for the user's separators and puts the window where
  // it fits its screen (main_window_layout.cpp).
  void showEvent(QShowEvent* event) override;
  // The window can be made larger by its border, but nothing in it is
  // anchored: a maximise, which a window manager may offer whatever the
  // title bar's hints, is undone (main_window_layout.cpp).
  void changeEvent(QEvent* event) override;

private:
  // Layout (main_window_layout.cpp).
  void CreateControls();
  void CreateMenu();
  void SetTabOrder();
  void ConnectHandlers();
  void ConnectSequenceBoxKeys(QPlainTextEdit* box, QComboBox* kind, void (TfPonderon::*open)());
  void FitResultBox();
  // The result (main_window_result.cpp).
  void CreateLeftOutNote(QWidget* client);
  void FitLeftOutNote();

  void FormCreate();

  // Calculate (main_window_calculate.cpp).
  void btCalcClick();
  // The kind of the checked radio button; the protein when neither of the
  // other two is checked.
  ponderon::MoleculeKind SelectedKind() const;
  // Nothing when the user cancelled reading a long box.
  std::optional<ponderon::TWeighing> RunBranch(const ponderon::TWeighingRequest& request);
  // Fills the window's fields from a weighing, as far as it got.
  void TakeWeighing(ponderon::TWeighing& weighing);
  bool BoxIsEmpty(ponderon::MoleculeKind kind) const;
  bool IsLargeBox(ponderon::MoleculeKind kind) const;

  // Sequence boxes (main_window_loading.cpp).
  struct TSequenceCache {
    // The box holds `document`, which holds what was loaded, plus the empty
    // lines Calculate appended.
    bool valid = false;
    const QTextDocument* document = nullptr;
    std::string joined;  // its joined sequence
  };
  TSequenceCache& CacheOf(const TSequenceBox* box);
  TSequenceBox* SequenceBoxOf(const QPlainTextEdit* box) const;
  void WatchSequenceBox(TSequenceBox* box);
  // The joined sequence; nothing when the user cancels reading a long box.
  // With `twice`, the string has room for twice as much.
  std::optional<std::string> ReadSequenceBox(TSequenceBox* box, bool twice);
  std::optional<std::string> ReadBack(TSequenceBox* box, bool twice);
  void AppendEmptyLine(TSequenceBox* box);
  void ReplaceDocument(TSequenceBox* box, QTextDocument* document);
  // While a file loads or a large box is read, the window takes no command
  // that changes a box; see TBusy in main_window_loading.cpp.
  class TBusy;
  // The result (main_window_result.cpp).
  void ShowResult();
  // Empties the result box and takes its note away.
  void ClearResult();
  // After ShowResult: the note on the uncertain codes that the weight leaves
  // out, and what it was weighed with.
  void ShowWeighed(const ponderon::TWeighingRequest& request, const ponderon::TWeighing& weighing);
  // Greys the weight and its note, with a word to calculate again, while the
  // molecule differs from the one weighed.
  void UpdateResultState();
  void ShowStale(bool stale);
  ponderon::TOptions CurrentOptions() const;
  ponderon::TWeighingRequest CurrentRequest() const;

  // Small commands (main_window_commands.cpp).
  void btClearClick();
  void imOpenNucleotideClick();
  void imOpenProteinClick();
  void OpenFileIntoBox(TSequenceBox* box);
  void ReportFileError(const ponderon::FileError& error);
  void ToggleHelpPage(const char* fileName);
  void edFormulaChange();
  void edNucleotideChange();
  void edProteinChange();
  void BoxChanged(ponderon::MoleculeKind kind, bool empty, QRadioButton* button);
  void cobNucleotideChange();
  void cobProteinChange();
  void rbGroupChange();
  // A file dropped onto a sequence box goes into it as the folder picture's.
  void LoadDroppedFile(TSequenceBox* box, const QString& path);
  void mFileExitClick();
  void mOptionsBaseUCClick();
  void mOptionsUracilClick();
  void mOptionsAminoAcidLCClick();
  void mOptionsUncertainClick();
  void mExtrasCompositionClick();
  void mExtrasBatchClick();
  // Masses (main_window_masses.cpp).
  void mExtrasMassesClick();
  void KeepForMasses(const ponderon::TWeighingRequest& request, const ponderon::TNucleotide& firstStrand);
  void MassesOutOfDate();
  // Properties (main_window_properties.cpp).
  void mExtrasPropertiesClick();
  void PropertiesOutOfDate();
  void mHelpNucleotidesClick();
  void mHelpHelpClick();
  void mHelpAboutClick();

  ponderon::MessageSink& Sink() const { return *sink_; }

  QLabel* Label1 = nullptr;
  QRadioButton* rbFormula = nullptr;
  QLineEdit* edFormula = nullptr;
  QRadioButton* rbNucleotide = nullptr;
  QComboBox* cobNucleotide = nullptr;
  TSequenceBox* edNucleotide = nullptr;
  TClickablePicture* imOpenNucleotide = nullptr;
  QRadioButton* rbProtein = nullptr;
  QComboBox* cobProtein = nullptr;
  TSequenceBox* edProtein = nullptr;
  TClickablePicture* imOpenProtein = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* edPonderon = nullptr;
  TNoteLabel* stLeftOut = nullptr;  // the uncertain codes a weight leaves out
  QPushButton* btClear = nullptr;
  QPushButton* btCalc = nullptr;
  QButtonGroup* rbGroup = nullptr;

  QAction* mFileExit = nullptr;
  QAction* mOptionsBaseUC = nullptr;
  QAction* mOptionsUracil = nullptr;
  QAction* mOptionsAminoAcidLC = nullptr;
  QAction* mOptionsUncertain = nullptr;
  QAction* mExtrasComposition = nullptr;
  QAction* mExtrasBatch = nullptr;
  QAction* mExtrasMasses = nullptr;
  QAction* mExtrasProperties = nullptr;
  QAction* mHelpNucleotides = nullptr;
  QAction* mHelpHelp = nullptr;
  QAction* mHelpAbout = nullptr;

  ponderon::TSeparators separators_;
  // What the weight shown was weighed with; nothing while the box is empty.
  std::optional<ponderon::TWeighingRequest> weighed_;
  bool weighedBoxChanged_ = false;  // the box it was weighed from changed since
  // The exact decimal sum that ResultWeight is the nearest double to, when
  // the last weighing could keep one: ShowResult rounds it.
  ponderon::TExactSum resultExact_;
  TSequenceCache nucleotideCache_, proteinCache_;
  bool ownEdit_ = false;  // the window itself changes a sequence box
  bool busy_ = false;     // a file loads or a box is read; see TBusy
  bool boxChangedWhileBusy_ = false;
  bool closePending_ = false;            // closing waits until that work has stopped
  QProgressDialog* progress_ = nullptr;  // that work's, while it shows
  int progressDelay_ = 500;
  std::uint64_t boxTextLimit_ = ponderon::kBoxTextLimit;
  std::unique_ptr<ponderon::MessageSink> ownSink_;
  ponderon::MessageSink* sink_ = nullptr;

  // Parentless top-level windows, hidden until a command shows them.
  std::unique_ptr<TfComposition> fComposition;
  std::unique_ptr<TfHelp> fHelp;
  // What the masses window describes: the request of the last Calculate that
  // showed a weight, and the formula files, read when first needed.
  struct TMassesSource;
  std::shared_ptr<TMassesSource> massesSource_;
  TfMasses* fMasses = nullptr;          // a window of its own, the main window's child
  TfProperties* fProperties = nullptr;  // the same for the lab figures
};
