// The masses window: the elemental formula, the masses, the mass fractions
// and the m/z of the ions of the last weighed molecule, and the isotope
// pattern of the chosen ion (or of the molecule) as a plot that zooms to the
// fine structure of one nominal mass. The user may add an ion of their own
// ("M+Na", "2M+H") and type a measured m/z to see its error to each ion.
// Shown without blocking the main window; Ctrl+C copies the table in view,
// Escape closes. When the main window's molecule changes, the window greys
// until the command runs again.
#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/number_format.h"
#include "ui/masses_ions.h"
#include "ui/masses_profile_rules.h"
#include "ui/masses_rules.h"
#include "weighing/molecule_masses.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TMassesPlot;

// How the window weighs its molecule again with other strand ends or
// labelled atoms.
struct TMassesRemeasure {
  std::function<ponderon::TOutcome<ponderon::TMoleculeMasses>(const ponderon::TStrandEnds&,
                                                              const ponderon::TLabelRequest&)>
      weigh;
  bool dna = true;  // an oligonucleotide's kind, whose ends are the default
};

class TfMasses : public QWidget {
  Q_OBJECT
public:
  explicit TfMasses(QWidget* parent = nullptr);

  // Fills the window with `masses` (or the message why there are none) and
  // shows it, or brings it to the front with its new content.
  // The ends and labels start unchosen; `remeasure` applies those chosen.
  void Present(const std::string& title, ponderon::TOutcome<ponderon::TMoleculeMasses> masses,
               const ponderon::TSeparators& separators, TMassesRemeasure remeasure = {});
  // Greys the window: what it shows is no longer the main window's molecule.
  void SetOutOfDate();
  bool OutOfDate() const { return outOfDate_; }

  // Writes the plot as drawn, an SVG file for a path ending in ".svg" and a
  // PNG file otherwise. False, with the reason in the window, on failure.
  bool SavePlot(const QString& path);

  // What each copy gives: the table in view, the peaks of the plot.
  QString VisibleTableText() const;
  QString PatternText() const;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The title is elided anew to the width it gets.
  void resizeEvent(QResizeEvent* event) override;

private:
  // The controls, each part's in its own file, then the layout that holds
  // them.
  void CreateControls();
  void CreateEndsControls();
  void CreateTables();
  void CreateIonControls();
  void CreateProfileControls();
  void CreatePlotControls();
  void LayOutControls();
  void SetTabOrder();
  void ShowTitle();
  void ShowFormula();
  void FillTables();
  void FillIons();
  // The ion typed in the other-ion field, added to the list and chosen.
  void AddOwnIon();
  void ShowErrors();
  // The profile of the peaks in view at the chosen resolving power, and its
  // apexes, or why there is none.
  void ShowProfile();
  // The masses again with the ends and labels chosen; a choice the molecule
  // cannot take says why and keeps the masses shown.
  void Remeasure();
  ponderon::TStrandEnds ChosenEnds() const;
  void FillEnds();
  // The pattern of the chosen ion, or of the molecule when none is chosen.
  void ChooseIon();
  void ShowPattern();
  void ShowChosenPeak(int index);
  void ShowFineStructure(int index);
  void ShowWholePattern();
  void CopyVisibleTable();
  void CopyPattern();
  void CopyFormula();
  void btSavePlotClick();
  void SetContentEnabled(bool enabled);
  bool HasPattern() const;
  // Copy pattern, Save plot and the zoom buttons, as far as there is a
  // pattern to act on.
  void EnablePlotCommands();
  // Where the save dialog starts: the folder last saved into, else home.
  QString PlotFolder() const;
  // The plot as a PNG or SVG file's bytes; empty when it cannot be made.
  QByteArray PlotBytes(bool svg);
  // The chosen ion; null for the molecule itself.
  const ponderon::TIon* ChosenIon() const;
  const ponderon::TIsotopePattern* ShownPattern() const;

  QLabel* stTitle = nullptr;
  QLabel* stFormulaCaption = nullptr;
  QLabel* stFormula = nullptr;
  QPushButton* btCopyFormula = nullptr;
  QLabel* stMessage = nullptr;
  QTabWidget* tabTables = nullptr;
  QTableWidget* grMasses = nullptr;
  QTableWidget* grFractions = nullptr;
  QTableWidget* grCharges = nullptr;
  QTableWidget* grPeaks = nullptr;
  QTableWidget* grErrors = nullptr;
  QLabel* stIon = nullptr;
  QComboBox* cobIon = nullptr;
  QLabel* stOwnIon = nullptr;
  QLineEdit* edOwnIon = nullptr;
  QLabel* stMeasured = nullptr;
  QLineEdit* edMeasured = nullptr;
  QTableWidget* grApexes = nullptr;
  QCheckBox* chProfile = nullptr;
  QLabel* stResolution = nullptr;
  QLineEdit* edResolution = nullptr;
  QComboBox* cobScaling = nullptr;
  QLabel* stThreshold = nullptr;
  QLineEdit* edThreshold = nullptr;
  QLabel* stPeakCap = nullptr;
  QLineEdit* edPeakCap = nullptr;
  QLabel* stFivePrime = nullptr;
  QComboBox* cobFivePrime = nullptr;
  QLabel* stThreePrime = nullptr;
  QComboBox* cobThreePrime = nullptr;
  QLabel* stLabels = nullptr;
  QLineEdit* edLabels = nullptr;
  QComboBox* cobSilac = nullptr;
  TMassesRemeasure remeasure_;
  QPushButton* btFine = nullptr;
  QPushButton* btWhole = nullptr;
  TMassesPlot* plIsotopes = nullptr;
  QLabel* stPeak = nullptr;
  QPushButton* btCopyPattern = nullptr;
  QPushButton* btSavePlot = nullptr;
  QPushButton* btClose = nullptr;

  QString title_;
  ponderon::TSeparators separators_;
  std::optional<ponderon::TMoleculeMasses> masses_;
  std::string message_;  // why there are no masses
  // The fine structure in view, when zoomed in.
  std::optional<ponderon::TIsotopePattern> fine_;
  // The ions offered (the common ones, the ladders, the user's own) and
  // what each gives for the molecule.
  std::vector<ponderon::TAdduct> adducts_;
  std::vector<ponderon::TOutcome<ponderon::TIon>> ions_;
  // The aggregated pattern of the chosen ion's atoms.
  ponderon::TOutcome<ponderon::TIsotopePattern> ionPattern_;
  ponderon::TMassesTable masseTable_, fractionTable_, chargeTable_, peakTable_, errorTable_, apexTable_;
  bool outOfDate_ = false;
  QString lastFolder_;  // the folder a plot was last saved into
};
