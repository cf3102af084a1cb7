// The masses window's plot: the peaks of the pattern shown, the peak
// chosen, and the plot's commands as far as there is a pattern.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "ui/masses_grid.h"
#include "ui/masses_plot.h"
#include "ui/masses_window.h"
#include "ui/utf8_text.h"
#include "ui/window_parts.h"

void TfMasses::CreatePlotControls() {
  plIsotopes = new TMassesPlot;
  plIsotopes->setObjectName("plIsotopes");
  connect(plIsotopes, &TMassesPlot::chosenChanged, this, &TfMasses::ShowChosenPeak);
  connect(plIsotopes, &TMassesPlot::peakActivated, this, &TfMasses::ShowFineStructure);
  stPeak = new QLabel;
  stPeak->setObjectName("stPeak");
  stPeak->setMinimumWidth(1);

  btCopyPattern = WindowButton("Copy &pattern", "btCopyPattern", "Copy pattern");
  btSavePlot = WindowButton("&Save plot\u2026", "btSavePlot", "Save plot");
  connect(btCopyPattern, &QPushButton::clicked, this, &TfMasses::CopyPattern);
  connect(btSavePlot, &QPushButton::clicked, this, &TfMasses::btSavePlotClick);
}

void TfMasses::ShowPattern() {
  const ponderon::TIon* ion = ChosenIon();
  const ponderon::TIsotopePattern* whole = ShownPattern();
  if (whole == nullptr || whole->Peaks.empty()) {
    const std::string& why = !masses_                      ? message_
                             : cobIon->currentIndex() <= 0 ? masses_->patternMessage
                                                           : ionPattern_.message;
    plIsotopes->SetMessage(FromUtf8(why));
    peakTable_ = {};
  } else {
    const ponderon::TIsotopePattern& pattern = fine_ ? *fine_ : *whole;
    const int places = fine_ ? ponderon::kFinePlaces : ponderon::kPatternPlaces;
    std::vector<ponderon::TPlotPeak> peaks = ponderon::PlotPeaks(pattern, ion);
    peakTable_ = ponderon::PeaksGrid(peaks, ion, places, separators_);
    plIsotopes->SetPeaks(std::move(peaks), FromUtf8(ponderon::PeakAxisTitle(ion)), places, separators_);
  }
  FillGrid(grPeaks, peakTable_);
  ShowProfile();
  EnablePlotCommands();
}

void TfMasses::ShowChosenPeak(int index) { stPeak->setText(plIsotopes->PeakText(index)); }

bool TfMasses::HasPattern() const {
  const ponderon::TIsotopePattern* pattern = ShownPattern();
  return pattern != nullptr && !pattern->Peaks.empty();
}

const ponderon::TIsotopePattern* TfMasses::ShownPattern() const {
  if (!masses_) return nullptr;
  if (cobIon->currentIndex() <= 0) return &masses_->pattern;
  return ionPattern_ ? &*ionPattern_.value : nullptr;
}

void TfMasses::EnablePlotCommands() {
  // Without a pattern there is nothing to copy, save or zoom into.
  const bool pattern = !outOfDate_ && HasPattern();
  btCopyPattern->setEnabled(pattern);
  btSavePlot->setEnabled(pattern);
  btFine->setEnabled(pattern && !fine_ && plIsotopes->Chosen() >= 0);
  btWhole->setEnabled(pattern && fine_.has_value());
}
