// The main window: owns all state, lays out the controls and runs Calculate.
// Creation is in main_window.cpp, the layout and the menu in
// main_window_layout.cpp, the Calculate frame in main_window_calculate.cpp,
// moving text between files, the sequence boxes and Calculate in
// main_window_loading.cpp, the small commands in main_window_commands.cpp,
// and the table of every record of a file in main_window_batch.cpp.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>

#include "common/kind.h"
#include "common/messages.h"
#include "common/number_format.h"
#include "common/options.h"
#include "data/reference_tables.h"
#include "formula/formula.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TClickablePicture;
class TfBatchTable;
class TfComposition;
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

  // Replaces the text of `box` with the file at `path` when it differs; a
  // large file goes in piece by piece under a progress dialog whose Cancel
  // leaves the box as it was. Throws ponderon::FileError; the box then keeps
  // its text.
  void LoadFileIntoBox(QPlainTextEdit* box, const QString& path);

  // Opens a table of every record of the file at `path`, weighed with the
  // kind, strand type, code kind and options chosen now, and starts it.
  TfBatchTable* OpenBatchTable(const QString& path);

  TfComposition* Composition() const { return fComposition.get(); }
  TfHelp* Help() const { return fHelp.get(); }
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

private:
  // Layout (main_window_layout.cpp).
  void CreateControls();
  void CreateMenu();
  void SetTabOrder();
  void ConnectHandlers();
  void ConnectSequenceBoxKeys(QPlainTextEdit* box, QComboBox* kind, void (TfPonderon::*open)());
  void FitResultBox();

  void FormCreate();

  // Calculate (main_window_calculate.cpp).
  void btCalcClick();
  // The kind of the checked radio button; the protein when neither of the
  // other two is checked.
  ponderon::MoleculeKind SelectedKind() const;
  // Nothing when the user cancelled reading a long box.
  std::optional<ponderon::TBranchResult> RunBranch(ponderon::MoleculeKind kind);
  bool BoxIsEmpty(ponderon::MoleculeKind kind) const;
  bool IsLargeBox(ponderon::MoleculeKind kind) const;

  // Sequence boxes (main_window_loading.cpp).
  struct TSequenceCache {
    bool valid = false;  // the box holds what was loaded, plus empty lines
    std::string joined;  // its joined sequence
  };
  TSequenceCache& CacheOf(QPlainTextEdit* box);
  void WatchSequenceBox(QPlainTextEdit* box);
  // The joined sequence; nothing when the user cancels reading a long box.
  std::optional<std::string> ReadSequenceBox(QPlainTextEdit* box);
  void ShowResult();
  ponderon::TOptions CurrentOptions() const;

  // Small commands (main_window_commands.cpp).
  void btClearClick();
  void imOpenNucleotideClick();
  void imOpenProteinClick();
  void OpenFileIntoBox(QPlainTextEdit* box);
  void ReportFileError(const ponderon::FileError& error);
  void ToggleHelpPage(const char* fileName);
  void edFormulaChange();
  void edNucleotideChange();
  void edProteinChange();
  void BoxChanged(bool empty, QRadioButton* button);
  void mFileExitClick();
  void mOptionsBaseUCClick();
  void mOptionsUracilClick();
  void mOptionsAminoAcidLCClick();
  void mOptionsUncertainClick();
  void mExtrasCompositionClick();
  void mExtrasBatchClick();
  void mHelpNucleotidesClick();
  void mHelpHelpClick();
  void mHelpAboutClick();

  ponderon::MessageSink& Sink() const { return *sink_; }

  QLabel* Label1 = nullptr;
  QRadioButton* rbFormula = nullptr;
  QLineEdit* edFormula = nullptr;
  QRadioButton* rbNucleotide = nullptr;
  QComboBox* cobNucleotide = nullptr;
  QPlainTextEdit* edNucleotide = nullptr;
  TClickablePicture* imOpenNucleotide = nullptr;
  QRadioButton* rbProtein = nullptr;
  QComboBox* cobProtein = nullptr;
  QPlainTextEdit* edProtein = nullptr;
  TClickablePicture* imOpenProtein = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* edPonderon = nullptr;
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
  QAction* mHelpNucleotides = nullptr;
  QAction* mHelpHelp = nullptr;
  QAction* mHelpAbout = nullptr;

  ponderon::TSeparators separators_;
  TSequenceCache nucleotideCache_, proteinCache_;
  bool ownEdit_ = false;  // the window itself changes a sequence box
  std::unique_ptr<ponderon::MessageSink> ownSink_;
  ponderon::MessageSink* sink_ = nullptr;

  // Parentless top-level windows, hidden until a command shows them.
  std::unique_ptr<TfComposition> fComposition;
  std::unique_ptr<TfHelp> fHelp;
};
