// The Properties window: the lab figures of the last weighed molecule (pI,
// charge and its curve, extinction, GRAVY; GC content, A260 units and a Tm
// under conditions the user edits), a solution calculator, and for a protein
// or an oligonucleotide the concentration from an absorbance. Shown without
// blocking the main window; greys when the main window's molecule changes.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "properties/molecule_properties.h"
#include "ui/properties_rules.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TChargePlot;

class TfProperties : public QWidget {
  Q_OBJECT
public:
  explicit TfProperties(QWidget* parent = nullptr);

  // Fills the window for `molecule` and shows it, or brings it to the front
  // with its new content.
  void Present(const std::string& title, ponderon::TMoleculeProperties molecule,
               const ponderon::TSeparators& separators);
  void SetOutOfDate();
  bool OutOfDate() const { return outOfDate_; }

  // The figures as Copy gives them.
  QString CopyText() const;
  const std::vector<ponderon::TPropertyRow>& Rows() const { return rows_; }

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateControls();
  QGroupBox* CreateChargeGroup();
  QGroupBox* CreateMeltingGroup();
  QGroupBox* CreateSolutionGroup();
  QGroupBox* CreateAbsorbanceGroup();
  void ShowTitle();
  void ShowFigures();
  void FitFigureRows();
  void ShowCurve();
  void ShowSolution();
  void ShowAbsorbance();
  void CopyFigures();
  void SetContentEnabled(bool enabled);
  ponderon::TPropertiesSettings Settings() const;
  double Extinction() const;

  QLabel* stTitle = nullptr;
  QLabel* stMessage = nullptr;
  QTableWidget* grFigures = nullptr;
  QLabel* stMethod = nullptr;
  QGroupBox* gbCharge = nullptr;
  QComboBox* cobPkSet = nullptr;
  QDoubleSpinBox* edPh = nullptr;
  TChargePlot* plCharge = nullptr;
  QGroupBox* gbMelting = nullptr;
  QDoubleSpinBox* edSodium = nullptr;
  QDoubleSpinBox* edMagnesium = nullptr;
  QDoubleSpinBox* edDntp = nullptr;
  QDoubleSpinBox* edStrand = nullptr;
  QGroupBox* gbSolution = nullptr;
  QLabel* stSolutionWeight = nullptr;
  QComboBox* cobFind = nullptr;
  QLineEdit* edMass = nullptr;
  QComboBox* cobMassUnit = nullptr;
  QLineEdit* edVolume = nullptr;
  QComboBox* cobVolumeUnit = nullptr;
  QLineEdit* edConcentration = nullptr;
  QComboBox* cobConcentrationUnit = nullptr;
  QLabel* stSolution = nullptr;
  QGroupBox* gbAbsorbance = nullptr;
  QLineEdit* edAbsorbance = nullptr;
  QLineEdit* edPath = nullptr;
  QLabel* stExtinctionChoice = nullptr;
  QComboBox* cobExtinction = nullptr;
  QComboBox* cobAbsorbanceUnit = nullptr;
  QLabel* stFromAbsorbance = nullptr;
  QPushButton* btCopy = nullptr;
  QPushButton* btClose = nullptr;

  QString title_;
  ponderon::TSeparators separators_;
  std::optional<ponderon::TMoleculeProperties> molecule_;
  std::vector<ponderon::TPropertyRow> rows_;
  bool outOfDate_ = false;
};
