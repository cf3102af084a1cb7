// The masses window's profile and fine structure: their controls, the
// profile drawn over the peaks and the zoom to one nominal mass and back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ui/masses_grid.h"
#include "ui/masses_plot.h"
#include "ui/masses_window.h"
#include "ui/utf8_text.h"
#include "ui/window_parts.h"

void TfMasses::CreateProfileControls() {
  chProfile = new QCheckBox("Profi&le");
  chProfile->setObjectName("chProfile");
  chProfile->setToolTip("Draws the pattern as an instrument of this resolving power shows it");
  chProfile->setChecked(true);
  connect(chProfile, &QCheckBox::toggled, this, &TfMasses::ShowProfile);
  stResolution = new QLabel("Resol&ving power:");
  stResolution->setObjectName("stResolution");
  edResolution = new QLineEdit;
  edResolution->setObjectName("edResolution");
  edResolution->setAccessibleName("Resolving power");
  edResolution->setToolTip("The resolving power m/Δm at half height, at m/z 400 for an Orbitrap");
  stResolution->setBuddy(edResolution);
  connect(edResolution, &QLineEdit::editingFinished, this, &TfMasses::ShowProfile);
  cobScaling = new QComboBox;
  cobScaling->setObjectName("cobScaling");
  cobScaling->setAccessibleName("How the resolving power changes with m/z");
  cobScaling->addItem("Orbitrap (at m/z 400)");
  cobScaling->addItem("TOF (constant)");
  connect(cobScaling, &QComboBox::currentIndexChanged, this, &TfMasses::ShowProfile);
  stThreshold = new QLabel("&Threshold:");
  stThreshold->setObjectName("stThreshold");
  edThreshold = new QLineEdit(FromUtf8(ponderon::ThresholdText(ponderon::kFineThreshold)));
  edThreshold->setObjectName("edThreshold");
  edThreshold->setAccessibleName("Threshold of the fine structure");
  edThreshold->setToolTip(
      "The fine structure shows the compositions at least this share of the most probable "
      "one; lower it to see rarer ones");
  edThreshold->setMinimumWidth(edThreshold->fontMetrics().horizontalAdvance("0.000001") + 24);
  stThreshold->setBuddy(edThreshold);
  stPeakCap = new QLabel("Peak c&ap:");
  stPeakCap->setObjectName("stPeakCap");
  edPeakCap = new QLineEdit;
  edPeakCap->setObjectName("edPeakCap");
  edPeakCap->setAccessibleName("Most peaks of the fine structure");
  edPeakCap->setToolTip("The most compositions the fine structure may hold");
  edPeakCap->setMinimumWidth(edPeakCap->fontMetrics().horizontalAdvance("10,000,000") + 24);
  stPeakCap->setBuddy(edPeakCap);
  btFine = WindowButton("Fi&ne structure", "btFine", "Fine structure of the chosen peak");
  btWhole = WindowButton("&Whole pattern", "btWhole", "Whole pattern");
  connect(btFine, &QPushButton::clicked, this, [this] { ShowFineStructure(plIsotopes->Chosen()); });
  connect(btWhole, &QPushButton::clicked, this, &TfMasses::ShowWholePattern);
}

void TfMasses::ShowProfile() {
  apexTable_ = {};
  std::string why;
  const std::vector<ponderon::TPlotPeak>& peaks = plIsotopes->Peaks();
  if (!chProfile->isChecked() || peaks.empty()) {
    plIsotopes->SetProfile({}, {});
  } else if (ponderon::TOutcome<ponderon::TProfileView> view = ponderon::ProfileViewAsTyped(
                 peaks, edResolution->text().toStdString(),
                 cobScaling->currentIndex() == 1 ? ponderon::TResolutionScaling::Constant
                                                 : ponderon::TResolutionScaling::Orbitrap,
                 ChosenIon() != nullptr, fine_ ? ponderon::kFinePlaces : ponderon::kPatternPlaces,
                 separators_);
             view) {
    apexTable_ = std::move(view.value->apexes);
    plIsotopes->SetProfile(std::move(view.value->points), FromUtf8(view->caption));
  } else {
    why = view.message;
    plIsotopes->SetProfile({}, {});
  }
  FillGrid(grApexes, apexTable_);
  if (!why.empty()) stPeak->setText(FromUtf8(why));
}

void TfMasses::ShowFineStructure(int index) {
  const ponderon::TIsotopePattern* whole = ShownPattern();
  if (fine_ || whole == nullptr || index < 0 || index >= static_cast<int>(whole->Peaks.size())) return;
  const std::int64_t nucleons = whole->Peaks[static_cast<std::size_t>(index)].Nucleons;
  const ponderon::TIon* ion = ChosenIon();
  ponderon::TOutcome<ponderon::TIsotopePattern> fine = ponderon::FineStructureAsTyped(
      ion ? ion->Formula : ponderon::MeasuredMolecule(*masses_), nucleons, edThreshold->text().toStdString(),
      edPeakCap->text().toStdString(), separators_);
  if (!fine) {
    stPeak->setText(FromUtf8(fine.message));
    return;
  }
  fine_ = std::move(*fine.value);
  ShowPattern();
  plIsotopes->setFocus();
}

void TfMasses::ShowWholePattern() {
  if (!fine_) return;
  fine_.reset();
  ShowPattern();
  plIsotopes->setFocus();
}
