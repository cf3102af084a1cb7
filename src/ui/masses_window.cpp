#include "ui/masses_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "common/file_error.h"
#include "common/file_replacement.h"
#include "ui/keys.h"
#include "ui/masses_plot.h"
#include "ui/utf8_text.h"
#include "ui/window_accessible.h"
#include "ui/window_fit.h"
#include "ui/window_parts.h"

namespace {

constexpr int kClientWidth = 1120;
constexpr int kClientHeight = 640;
// The aggregated peaks are a unit apart, the fine structure's a few
// thousandths: their labels need that many decimals.
constexpr int kPatternPlaces = 4;
constexpr int kFinePlaces = 5;

QTableWidget* Grid(const char* name, const QString& accessibleName) {
  auto* grid = new QTableWidget(0, 0);
  grid->setObjectName(name);
  grid->setAccessibleName(accessibleName);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setWordWrap(false);
  grid->verticalHeader()->setVisible(false);
  grid->horizontalHeader()->setSectionsClickable(false);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setTabKeyNavigation(false);
  return grid;
}

// Each cell whole: every column as wide as its widest text.
void FillGrid(QTableWidget* grid, const ponderon::TMassesTable& table) {
  grid->clear();
  grid->setColumnCount(static_cast<int>(table.header.size()));
  grid->setRowCount(static_cast<int>(table.rows.size()));
  QStringList header;
  for (const std::string& text : table.header) header << FromUtf8(text);
  grid->setHorizontalHeaderLabels(header);
  for (int row = 0; row < grid->rowCount(); ++row) {
    const auto& cells = table.rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < grid->columnCount() && column < static_cast<int>(cells.size()); ++column) {
      auto* item = new QTableWidgetItem(FromUtf8(cells[static_cast<std::size_t>(column)]));
      item->setFlags(Qt::ItemIsEnabled);
      // Numbers line up on their decimal places; labels read from the left.
      const bool label = column == 0 && !table.header.empty() && table.header[0].empty();
      item->setTextAlignment((label ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      grid->setItem(row, column, item);
    }
  }
  grid->resizeColumnsToContents();
  grid->resizeRowsToContents();
}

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

void TfMasses::CreateControls() {
  stTitle = TitleLabel();

  stFormulaCaption = new QLabel("Formula:");
  stFormulaCaption->setObjectName("stFormulaCaption");
  stFormula = new QLabel;
  stFormula->setObjectName("stFormula");
  stFormula->setTextFormat(Qt::RichText);
  stFormula->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  stFormula->setMinimumWidth(1);
  btCopyFormula = WindowButton("Copy f&ormula", "btCopyFormula", "Copy formula");
  connect(btCopyFormula, &QPushButton::clicked, this, &TfMasses::CopyFormula);

  stFivePrime = new QLabel("&5' end:");
  stFivePrime->setObjectName("stFivePrime");
  cobFivePrime = new QComboBox;
  cobFivePrime->setObjectName("cobFivePrime");
  cobFivePrime->setAccessibleName("5' end");
  for (const auto end :
       {ponderon::TFivePrime::Hydroxyl, ponderon::TFivePrime::Phosphate, ponderon::TFivePrime::Triphosphate})
    cobFivePrime->addItem(ponderon::EndName(end), static_cast<int>(end));
  stFivePrime->setBuddy(cobFivePrime);
  stThreePrime = new QLabel("&3' end:");
  stThreePrime->setObjectName("stThreePrime");
  cobThreePrime = new QComboBox;
  cobThreePrime->setObjectName("cobThreePrime");
  cobThreePrime->setAccessibleName("3' end");
  for (const auto end : {ponderon::TThreePrime::Hydroxyl, ponderon::TThreePrime::Phosphate})
    cobThreePrime->addItem(ponderon::EndName(end), static_cast<int>(end));
  stThreePrime->setBuddy(cobThreePrime);
  connect(cobFivePrime, &QComboBox::activated, this, &TfMasses::Remeasure);
  connect(cobThreePrime, &QComboBox::activated, this, &TfMasses::Remeasure);

  stLabels = new QLabel("La&bels:");
  stLabels->setObjectName("stLabels");
  edLabels = new QLineEdit;
  edLabels->setObjectName("edLabels");
  edLabels->setAccessibleName("Labelled atoms");
  edLabels->setPlaceholderText("13C6 15N2");
  edLabels->setToolTip(
      "Heavy atoms in place of light ones, such as 13C6 15N2 or 2H3, or the SILAC labels "
      "Lys8, Arg10, Lys6, Arg6 on every lysine or arginine; Enter applies them");
  edLabels->setMinimumWidth(edLabels->fontMetrics().horizontalAdvance("Lys8 Arg10 13C6") + 24);
  stLabels->setBuddy(edLabels);
  connect(edLabels, &QLineEdit::returnPressed, this, &TfMasses::Remeasure);
  cobSilac = new QComboBox;
  cobSilac->setObjectName("cobSilac");
  cobSilac->setAccessibleName("SILAC labels");
  for (const char* preset : {"SILAC\u2026", "Lys8 Arg10", "Lys6 Arg6", "Lys8", "Arg10", "Lys6", "Arg6"})
    cobSilac->addItem(QString::fromUtf8(preset));
  connect(cobSilac, &QComboBox::activated, this, [this](int index) {
    if (index <= 0) return;
    edLabels->setText(cobSilac->itemText(index));
    Remeasure();
  });

  stMessage = new QLabel;
  stMessage->setObjectName("stMessage");
  stMessage->setWordWrap(true);
  stMessage->hide();

  grMasses = Grid("grMasses", "Masses");
  grFractions = Grid("grFractions", "Mass fractions");
  grCharges = Grid("grCharges", "Ions");
  grPeaks = Grid("grPeaks", "Peaks of the isotope pattern");
  grErrors = Grid("grErrors", "Errors of the measured m/z");
  grApexes = Grid("grApexes", "Apexes of the profile");
  tabTables = new QTabWidget;
  tabTables->setObjectName("tabTables");
  tabTables->addTab(grMasses, "&Masses");
  tabTables->addTab(grFractions, "Mass &fractions");
  tabTables->addTab(grCharges, "Ions (m/&z)");
  tabTables->addTab(grPeaks, "Pea&ks");
  tabTables->addTab(grErrors, "m/z e&rror");
  tabTables->addTab(grApexes, "Profile ape&xes");

  stIon = new QLabel("&Ion:");
  stIon->setObjectName("stIon");
  cobIon = new QComboBox;
  cobIon->setObjectName("cobIon");
  cobIon->setAccessibleName("Ion");
  cobIon->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  stIon->setBuddy(cobIon);
  connect(cobIon, &QComboBox::currentIndexChanged, this, &TfMasses::ChooseIon);
  stOwnIon = new QLabel("Ot&her ion:");
  stOwnIon->setObjectName("stOwnIon");
  edOwnIon = new QLineEdit;
  edOwnIon->setObjectName("edOwnIon");
  edOwnIon->setAccessibleName("Other ion");
  edOwnIon->setPlaceholderText("M+Na, 2M+H, M-2H");
  // The example whole, with the frame and the text's margins around it.
  edOwnIon->setMinimumWidth(edOwnIon->fontMetrics().horizontalAdvance(edOwnIon->placeholderText()) + 24);
  edOwnIon->setToolTip("Type an ion such as M+Na, 2M+H or [M+2H]2+ and press Enter to add it to the list");
  stOwnIon->setBuddy(edOwnIon);
  connect(edOwnIon, &QLineEdit::returnPressed, this, &TfMasses::AddOwnIon);
  stMeasured = new QLabel("M&easured m/z:");
  stMeasured->setObjectName("stMeasured");
  edMeasured = new QLineEdit;
  edMeasured->setObjectName("edMeasured");
  edMeasured->setAccessibleName("Measured m/z");
  edMeasured->setToolTip("The error in ppm and mDa to each ion, the nearest first, shows under m/z error");
  stMeasured->setBuddy(edMeasured);
  connect(edMeasured, &QLineEdit::textEdited, this, [this] {
    ShowErrors();
    tabTables->setCurrentWidget(grErrors);
  });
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

  plIsotopes = new TMassesPlot;
  plIsotopes->setObjectName("plIsotopes");
  connect(plIsotopes, &TMassesPlot::chosenChanged, this, &TfMasses::ShowChosenPeak);
  connect(plIsotopes, &TMassesPlot::peakActivated, this, &TfMasses::ShowFineStructure);
  stPeak = new QLabel;
  stPeak->setObjectName("stPeak");
  stPeak->setMinimumWidth(1);

  btCopyPattern = WindowButton("Copy &pattern", "btCopyPattern", "Copy pattern");
  btSavePlot = WindowButton("&Save plot\u2026", "btSavePlot", "Save plot");
  btClose = WindowButton("Close", "btClose", "Close");
  connect(btCopyPattern, &QPushButton::clicked, this, &TfMasses::CopyPattern);
  connect(btSavePlot, &QPushButton::clicked, this, &TfMasses::btSavePlotClick);
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);

  auto* formulaRow = new QHBoxLayout;
  formulaRow->addWidget(stFormulaCaption);
  formulaRow->addWidget(stFormula, 1);
  formulaRow->addWidget(stFivePrime);
  formulaRow->addWidget(cobFivePrime);
  formulaRow->addWidget(stThreePrime);
  formulaRow->addWidget(cobThreePrime);
  formulaRow->addWidget(stLabels);
  formulaRow->addWidget(edLabels);
  formulaRow->addWidget(cobSilac);
  formulaRow->addWidget(btCopyFormula);

  auto* plotControls = new QHBoxLayout;
  plotControls->addWidget(stIon);
  plotControls->addWidget(cobIon);
  plotControls->addWidget(stOwnIon);
  plotControls->addWidget(edOwnIon);
  plotControls->addWidget(stMeasured);
  plotControls->addWidget(edMeasured);
  plotControls->addStretch(1);
  auto* profileControls = new QHBoxLayout;
  profileControls->addWidget(chProfile);
  profileControls->addWidget(stResolution);
  profileControls->addWidget(edResolution);
  profileControls->addWidget(cobScaling);
  profileControls->addStretch(1);
  profileControls->addWidget(stThreshold);
  profileControls->addWidget(edThreshold);
  profileControls->addWidget(stPeakCap);
  profileControls->addWidget(edPeakCap);
  profileControls->addWidget(btFine);
  profileControls->addWidget(btWhole);
  auto* plotButtons = new QHBoxLayout;
  plotButtons->addWidget(stPeak, 1);
  plotButtons->addWidget(btCopyPattern);
  plotButtons->addWidget(btSavePlot);
  auto* plotColumn = new QVBoxLayout;
  plotColumn->addLayout(plotControls);
  plotColumn->addLayout(profileControls);
  plotColumn->addWidget(plIsotopes, 1);
  plotColumn->addLayout(plotButtons);

  // The tables above, the plot below at the window's whole width, as
  // spectra are drawn; the user may move the line between them.
  auto* plotPane = new QWidget;
  plotPane->setObjectName("plotPane");
  plotPane->setLayout(plotColumn);
  plotColumn->setContentsMargins(0, 0, 0, 0);
  auto* body = new QSplitter(Qt::Vertical);
  body->setObjectName("spBody");
  body->setChildrenCollapsible(false);
  body->addWidget(tabTables);
  body->addWidget(plotPane);
  body->setStretchFactor(0, 2);
  body->setStretchFactor(1, 3);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btClose);

  auto* whole = new QVBoxLayout(this);
  whole->addWidget(stTitle);
  whole->addLayout(formulaRow);
  whole->addWidget(stMessage);
  whole->addWidget(body, 1);
  whole->addLayout(bottom);
}

void TfMasses::SetTabOrder() {
  // The formula and its copy come first, then the tables in the order of
  // the layout; the plot before the controls above it, which act on it.
  QWidget* const order[] = {plIsotopes,   cobIon,        edOwnIon,    edMeasured, chProfile,
                            edResolution, cobScaling,    edThreshold, edPeakCap,  btFine,
                            btWhole,      btCopyPattern, btSavePlot,  btClose};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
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

bool TfMasses::HasPattern() const {
  const ponderon::TIsotopePattern* pattern = ShownPattern();
  return pattern != nullptr && !pattern->Peaks.empty();
}

const ponderon::TIon* TfMasses::ChosenIon() const {
  const int index = cobIon->currentIndex() - 1;  // the molecule first
  if (index < 0 || index >= static_cast<int>(ions_.size())) return nullptr;
  const auto& ion = ions_[static_cast<std::size_t>(index)];
  return ion ? &*ion.value : nullptr;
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
  QString caption = "Formula:";
  switch (measured.role) {
    case ponderon::TSpeciesRole::FreeChain:
      caption = "Formula of the free chain:";
      break;
    case ponderon::TSpeciesRole::Duplex:
      caption = "Formula of the duplex:";
      break;
    case ponderon::TSpeciesRole::FirstStrand:
      caption = "Formula of the strand:";
      break;
    default:
      break;
  }
  stFormulaCaption->setText(caption);
  stFormula->setText(FromUtf8(ponderon::FormulaRichText(measured.formula)));
  stFormula->setAccessibleName(FromUtf8(ponderon::HillText(measured.formula)));
  btCopyFormula->setEnabled(true);
}

void TfMasses::FillTables() {
  if (!masses_) {
    masseTable_ = fractionTable_ = chargeTable_ = {};
  } else {
    masseTable_ = ponderon::MassesGrid(*masses_, separators_);
    fractionTable_ = ponderon::FractionsGrid(masses_->Measured(), separators_);
    chargeTable_ = ponderon::IonsGrid(adducts_, ions_, separators_);
  }
  FillGrid(grMasses, masseTable_);
  FillGrid(grFractions, fractionTable_);
  FillGrid(grCharges, chargeTable_);
  // The masses table shows whole, its horizontal scroll bar included; the
  // longer tables scroll.
  const int masses = grMasses->horizontalHeader()->height() + grMasses->verticalHeader()->length() +
                     2 * grMasses->frameWidth() + grMasses->horizontalScrollBar()->sizeHint().height();
  tabTables->setMinimumHeight(tabTables->tabBar()->sizeHint().height() + masses + 8);
}

void TfMasses::FillEnds() {
  const bool oligo = masses_ && masses_->kind == ponderon::MoleculeKind::Nucleotide;
  for (QWidget* part :
       std::initializer_list<QWidget*>{stFivePrime, cobFivePrime, stThreePrime, cobThreePrime})
    part->setVisible(oligo);
  // The kind's own ends first.
  cobFivePrime->setCurrentIndex(
      cobFivePrime->findData(static_cast<int>(ponderon::FivePrimeOf(remeasure_.dna, {}))));
  cobThreePrime->setCurrentIndex(
      cobThreePrime->findData(static_cast<int>(ponderon::ThreePrimeOf(remeasure_.dna, {}))));
  const bool labels = static_cast<bool>(remeasure_.weigh) && masses_.has_value();
  for (QWidget* part : std::initializer_list<QWidget*>{stLabels, edLabels, cobSilac})
    part->setEnabled(labels);
  cobFivePrime->setEnabled(labels);
  cobThreePrime->setEnabled(labels);
}

ponderon::TStrandEnds TfMasses::ChosenEnds() const {
  ponderon::TStrandEnds ends;
  if (!masses_ || masses_->kind != ponderon::MoleculeKind::Nucleotide) return ends;
  const auto five = static_cast<ponderon::TFivePrime>(cobFivePrime->currentData().toInt());
  const auto three = static_cast<ponderon::TThreePrime>(cobThreePrime->currentData().toInt());
  // The kind's own ends stay unchosen, so that its row of end_groups.txt
  // gives them.
  if (five != ponderon::FivePrimeOf(remeasure_.dna, {}) ||
      three != ponderon::ThreePrimeOf(remeasure_.dna, {})) {
    ends.FivePrime = five;
    ends.ThreePrime = three;
  }
  return ends;
}

void TfMasses::Remeasure() {
  if (!remeasure_.weigh || outOfDate_) return;
  const ponderon::TOutcome<ponderon::TLabelRequest> labels =
      ponderon::ParseLabels(edLabels->text().toStdString());
  ponderon::TOutcome<ponderon::TMoleculeMasses> masses =
      labels ? remeasure_.weigh(ChosenEnds(), *labels.value)
             : ponderon::TOutcome<ponderon::TMoleculeMasses>::Failed(labels.message);
  if (!masses) {
    stMessage->setText(FromUtf8(masses.message));
    stMessage->show();
    return;
  }
  stMessage->hide();
  masses_ = std::move(masses.value);
  fine_.reset();
  ShowFormula();
  FillIons();
  FillTables();
  ChooseIon();
}

void TfMasses::FillIons() {
  const int chosen = cobIon->currentIndex();
  ions_.clear();
  if (masses_) {
    const ponderon::TLabelledFormula molecule = ponderon::MeasuredMolecule(*masses_);
    for (const ponderon::TAdduct& adduct : adducts_) ions_.push_back(ponderon::IonOf(molecule, adduct, true));
  }
  const QSignalBlocker quiet(cobIon);
  cobIon->clear();
  cobIon->addItem("M (neutral)");
  for (const ponderon::TAdduct& adduct : adducts_) cobIon->addItem(FromUtf8(adduct.Name));
  cobIon->setCurrentIndex(std::max(chosen, 0));
  errorTable_ = {};
  ShowErrors();
}

void TfMasses::AddOwnIon() {
  const ponderon::TOutcome<ponderon::TAdduct> adduct = ponderon::ParseAdduct(edOwnIon->text().toStdString());
  if (!adduct) {
    stPeak->setText(FromUtf8(adduct.message));
    return;
  }
  const auto same = [&](const ponderon::TAdduct& known) { return known.Name == adduct->Name; };
  const auto index =
      static_cast<std::size_t>(std::find_if(adducts_.begin(), adducts_.end(), same) - adducts_.begin());
  if (index == adducts_.size()) {
    adducts_.push_back(*adduct.value);
    if (masses_)
      ions_.push_back(ponderon::IonOf(ponderon::MeasuredMolecule(*masses_), adducts_.back(), true));
    const QSignalBlocker quiet(cobIon);
    cobIon->addItem(FromUtf8(adduct->Name));
    FillTables();
    ShowErrors();
  }
  {
    const QSignalBlocker quiet(cobIon);
    cobIon->setCurrentIndex(static_cast<int>(index) + 1);
  }
  ChooseIon();
  if (index < ions_.size() && !ions_[index]) stPeak->setText(FromUtf8(ions_[index].message));
}

void TfMasses::ShowErrors() {
  const QString text = edMeasured->text();
  if (text.trimmed().isEmpty() || !masses_) {
    errorTable_ = ponderon::MzErrorsGrid({}, separators_);
  } else {
    const ponderon::TOutcome<double> measured = ponderon::ReadMeasuredMz(text.toStdString(), separators_);
    ponderon::TOutcome<std::vector<ponderon::TMzError>> errors =
        measured ? ponderon::MzErrors(*measured, ponderon::FormedIons(ions_), false)
                 : ponderon::TOutcome<std::vector<ponderon::TMzError>>::Failed(measured.message);
    if (errors) {
      errorTable_ = ponderon::MzErrorsGrid(*errors.value, separators_);
    } else {
      errorTable_ = ponderon::MzErrorsGrid({}, separators_);
      errorTable_.rows.push_back({errors.message, "", "", ""});
    }
  }
  FillGrid(grErrors, errorTable_);
}

void TfMasses::ChooseIon() {
  fine_.reset();
  const ponderon::TIon* ion = ChosenIon();
  if (ion != nullptr)
    ionPattern_ = ponderon::AggregatedPattern(ion->Formula);
  else if (cobIon->currentIndex() > 0 && masses_)
    ionPattern_ = ponderon::TOutcome<ponderon::TIsotopePattern>::Failed(
        ions_[static_cast<std::size_t>(cobIon->currentIndex() - 1)].message);
  else
    ionPattern_ = {};
  ShowPattern();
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
    const int places = fine_ ? kFinePlaces : kPatternPlaces;
    std::vector<ponderon::TPlotPeak> peaks = ponderon::PlotPeaks(pattern, ion);
    peakTable_ = ponderon::PeaksGrid(peaks, ion, places, separators_);
    plIsotopes->SetPeaks(std::move(peaks), FromUtf8(ponderon::PeakAxisTitle(ion)), places, separators_);
  }
  FillGrid(grPeaks, peakTable_);
  ShowProfile();
  EnablePlotCommands();
}

void TfMasses::ShowProfile() {
  apexTable_ = {};
  std::string why;
  const std::vector<ponderon::TPlotPeak>& peaks = plIsotopes->Peaks();
  if (!chProfile->isChecked() || peaks.empty()) {
    plIsotopes->SetProfile({}, {});
  } else if (const ponderon::TOutcome<double> power =
                 ponderon::ReadResolvingPower(edResolution->text().toStdString(), separators_);
             !power) {
    why = power.message;
    plIsotopes->SetProfile({}, {});
  } else {
    const ponderon::TResolution resolution{.Power = *power,
                                           .Scaling = cobScaling->currentIndex() == 1
                                                          ? ponderon::TResolutionScaling::Constant
                                                          : ponderon::TResolutionScaling::Orbitrap};
    ponderon::TOutcome<ponderon::TProfile> profile =
        ponderon::ProfileOf(ponderon::PeakSticks(peaks), resolution);
    if (profile) {
      ponderon::ScaleToHundred(*profile.value);
      apexTable_ = ponderon::ApexesGrid(profile->Apexes, ChosenIon() != nullptr,
                                        fine_ ? kFinePlaces : kPatternPlaces, separators_);
      plIsotopes->SetProfile(std::move(profile.value->Points),
                             FromUtf8(ponderon::ProfileCaption(resolution, separators_)));
    } else {
      why = profile.message;
      plIsotopes->SetProfile({}, {});
    }
  }
  FillGrid(grApexes, apexTable_);
  if (!why.empty()) stPeak->setText(FromUtf8(why));
}

void TfMasses::ShowChosenPeak(int index) { stPeak->setText(plIsotopes->PeakText(index)); }

void TfMasses::ShowFineStructure(int index) {
  const ponderon::TIsotopePattern* whole = ShownPattern();
  if (fine_ || whole == nullptr || index < 0 || index >= static_cast<int>(whole->Peaks.size())) return;
  const std::int64_t nucleons = whole->Peaks[static_cast<std::size_t>(index)].Nucleons;
  const ponderon::TIon* ion = ChosenIon();
  const ponderon::TOutcome<double> threshold =
      ponderon::ReadThreshold(edThreshold->text().toStdString(), separators_);
  const ponderon::TOutcome<std::size_t> cap =
      ponderon::ReadPeakCap(edPeakCap->text().toStdString(), separators_);
  ponderon::TOutcome<ponderon::TIsotopePattern> fine =
      !threshold ? ponderon::TOutcome<ponderon::TIsotopePattern>::Failed(threshold.message)
      : !cap     ? ponderon::TOutcome<ponderon::TIsotopePattern>::Failed(cap.message)
                 : ponderon::NominalFineStructure(ion ? ion->Formula : ponderon::MeasuredMolecule(*masses_),
                                              nucleons, *threshold, *cap);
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

QString TfMasses::VisibleTableText() const {
  const QWidget* shown = tabTables->currentWidget();
  const ponderon::TMassesTable* table = shown == grMasses      ? &masseTable_
                                        : shown == grFractions ? &fractionTable_
                                        : shown == grCharges   ? &chargeTable_
                                        : shown == grErrors    ? &errorTable_
                                        : shown == grApexes    ? &apexTable_
                                                               : &peakTable_;
  return FromUtf8(table->copyText);
}

QString TfMasses::PatternText() const { return FromUtf8(peakTable_.copyText); }

void TfMasses::CopyVisibleTable() {
  if (outOfDate_) return;
  QGuiApplication::clipboard()->setText(VisibleTableText());
}

void TfMasses::CopyPattern() { QGuiApplication::clipboard()->setText(PatternText()); }

void TfMasses::CopyFormula() {
  if (masses_)
    QGuiApplication::clipboard()->setText(FromUtf8(ponderon::HillText(masses_->Measured().formula)));
}

QString TfMasses::PlotFolder() const {
  if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
  return QDir::homePath();
}

void TfMasses::btSavePlotClick() {
  QString filter;
  const QString suggested =
      QDir(PlotFolder()).filePath(FromUtf8(ponderon::PlotFileName(windowTitle().toStdString())) + ".png");
  const QString path = QFileDialog::getSaveFileName(this, "Save plot", suggested,
                                                    "PNG image (*.png);;SVG image (*.svg)", &filter);
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  QString chosen = path;
  if (QFileInfo(path).suffix().isEmpty()) chosen += filter.startsWith("SVG") ? ".svg" : ".png";
  SavePlot(chosen);
}

QByteArray TfMasses::PlotBytes(bool svg) {
  const QSize size = plIsotopes->size();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(windowTitle());
    generator.setDescription(plIsotopes->accessibleDescription());
    QPainter painter;
    if (!painter.begin(&generator)) return {};
    plIsotopes->Draw(painter, size, true);
    if (!painter.end()) return {};
  } else {
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    plIsotopes->Draw(painter, size, true);
    painter.end();
    // The picture names its molecule, as the SVG does.
    image.setText("Title", windowTitle());
    image.setText("Description", plIsotopes->accessibleDescription());
    if (!image.save(&buffer, "PNG")) return {};
  }
  plIsotopes->update();
  return bytes;
}

bool TfMasses::SavePlot(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const QByteArray bytes = PlotBytes(path.endsWith(".svg", Qt::CaseInsensitive));
  try {
    if (bytes.isEmpty()) throw ponderon::FileError(path.toStdString(), "the picture could not be made");
    // Written beside the file and put in its place only when whole.
    ponderon::TFileReplacement file(QFile::encodeName(path).toStdString());
    file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.Commit();
  } catch (const ponderon::FileError& error) {
    stPeak->setText("Could not write " + shown + ": " + FromUtf8(error.reason()));
    return false;
  }
  stPeak->setText("Saved " + shown);
  return true;
}

void TfMasses::showEvent(QShowEvent* event) {
  FitWhenShown(this, event);
  QWidget::showEvent(event);
}

void TfMasses::keyPressEvent(QKeyEvent* event) {
  if (!CloseOnEscape(this, event)) QWidget::keyPressEvent(event);
}
