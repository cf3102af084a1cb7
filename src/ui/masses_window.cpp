// The masses window itself: what it shows on Present, greyed when out of
// date, its title and formula, and the keys and events of the window.
#include "ui/masses_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTabWidget>

#include "ui/keys.h"
#include "ui/masses_plot.h"
#include "ui/utf8_text.h"
#include "ui/window_accessible.h"
#include "ui/window_fit.h"
#include "ui/window_parts.h"

namespace {

constexpr int kClientWidth = 1120;
constexpr int kClientHeight = 640;

}  // namespace

TfMasses::TfMasses(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
  AnnounceSecondaryWindows();
  setObjectName("fMasses");
  setWindowTitle("Masses and isotope pattern");
  CreateControls();
  SetTabOrder();
  resize(kClientWidth, kClientHeight);
  move(140, 80);

  auto* copy = new QAction("&Copy", this);
  copy->setObjectName("acCopy");
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WindowShortcut);
  connect(copy, &QAction::triggered, this, &TfMasses::CopyVisibleTable);
  addAction(copy);
}

void TfMasses::Present(const std::string& title, ponderon::TOutcome<ponderon::TMoleculeMasses> masses,
                       const ponderon::TSeparators& separators, TMassesRemeasure remeasure) {
  separators_ = separators;
  remeasure_ = std::move(remeasure);
  edLabels->clear();
  cobSilac->setCurrentIndex(0);
  masses_ = std::move(masses.value);
  message_ = std::move(masses.message);
  fine_.reset();
  outOfDate_ = false;
  SetContentEnabled(true);

  title_ = FromUtf8(title);
  setWindowTitle(title_);
  ShowTitle();
  ShowFormula();
  FillEnds();
  adducts_ = ponderon::AllAdducts();
  if (edPeakCap->text().isEmpty())
    edPeakCap->setText(
        FromUtf8(ponderon::FormatDecimal(static_cast<double>(ponderon::kMaxFinePeaks), 0, separators_)));
  if (edResolution->text().isEmpty())
    edResolution->setText(
        FromUtf8(ponderon::ResolvingPowerText(ponderon::kDefaultResolvingPower, separators_)));
  FillIons();
  const QSignalBlocker quiet(cobIon);
  cobIon->setCurrentIndex(static_cast<int>(ponderon::FirstIon(
                              masses_ ? masses_->kind : ponderon::MoleculeKind::Formula, adducts_)) +
                          1);
  FillTables();
  ChooseIon();
  // Why a pattern is missing, the plot says in its place.
  stMessage->setText(FromUtf8(message_));
  stMessage->setVisible(!masses_);
  if (!isVisible()) show();
  raise();
  activateWindow();
}

void TfMasses::SetOutOfDate() {
  if (outOfDate_ || !isVisible()) {
    outOfDate_ = true;
    SetContentEnabled(false);
    return;
  }
  outOfDate_ = true;
  SetContentEnabled(false);
  stMessage->setText(
      "The molecule in the main window has changed: Calculate, then choose Extras, Masses and isotope "
      "pattern\u2026 to see its masses.");
  stMessage->show();
}

void TfMasses::SetContentEnabled(bool enabled) {
  for (QWidget* part : std::initializer_list<QWidget*>{
           stFormula, btCopyFormula, cobFivePrime, cobThreePrime, edLabels, cobSilac, tabTables, cobIon,
           edOwnIon, edMeasured, chProfile, edResolution, cobScaling, edThreshold, edPeakCap, btFine, btWhole,
           plIsotopes, stPeak})
    part->setEnabled(enabled);
  EnablePlotCommands();
}

void TfMasses::ShowTitle() { ElideTitle(stTitle, title_, this); }

void TfMasses::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ShowTitle();
}

void TfMasses::ShowFormula() {
  if (!masses_) {
    stFormulaCaption->setText("Formula:");
    stFormula->clear();
    btCopyFormula->setEnabled(false);
    return;
  }
  const ponderon::TSpeciesMasses& measured = masses_->Measured();
  stFormulaCaption->setText(FromUtf8(ponderon::FormulaCaption(measured.role)));
  stFormula->setText(FromUtf8(ponderon::FormulaRichText(measured.formula)));
  stFormula->setAccessibleName(FromUtf8(ponderon::HillText(measured.formula)));
  btCopyFormula->setEnabled(true);
}

void TfMasses::CopyFormula() {
  if (masses_)
    QGuiApplication::clipboard()->setText(FromUtf8(ponderon::HillText(masses_->Measured().formula)));
}

void TfMasses::showEvent(QShowEvent* event) {
  FitWhenShown(this, event);
  QWidget::showEvent(event);
}

void TfMasses::keyPressEvent(QKeyEvent* event) {
  if (!CloseOnEscape(this, event)) QWidget::keyPressEvent(event);
}
