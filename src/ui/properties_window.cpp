#include "ui/properties_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>

#include "ui/keys.h"
#include "ui/properties_plot.h"
#include "ui/utf8_text.h"
#include "ui/window_accessible.h"
#include "ui/window_fit.h"
#include "ui/window_parts.h"

namespace {

constexpr int kClientWidth = 1080;
constexpr int kClientHeight = 620;
constexpr int kCurvePoints = 281;  // every 0.05 pH

QDoubleSpinBox* Spin(const char* name, const QString& accessibleName, double low, double high, double value,
                     int decimals, const QString& suffix) {
  auto* spin = new QDoubleSpinBox;
  spin->setObjectName(name);
  spin->setAccessibleName(accessibleName);
  spin->setRange(low, high);
  spin->setDecimals(decimals);
  spin->setValue(value);
  spin->setSuffix(suffix);
  spin->setKeyboardTracking(true);
  return spin;
}

QComboBox* Combo(const char* name, const QString& accessibleName, const QStringList& items, int current = 0) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setAccessibleName(accessibleName);
  combo->addItems(items);
  combo->setCurrentIndex(current);
  return combo;
}

QLineEdit* Edit(const char* name, const QString& accessibleName) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setAccessibleName(accessibleName);
  edit->setMaxLength(40);
  return edit;
}

QLabel* Note(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QStringList UnitNames(auto first, int count) {
  QStringList names;
  for (int i = 0; i < count; ++i)
    names << FromUtf8(ponderon::UnitName(static_cast<decltype(first)>(static_cast<int>(first) + i)));
  return names;
}

}  // namespace

TfProperties::TfProperties(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
  AnnounceSecondaryWindows();
  setObjectName("fProperties");
  setWindowTitle("Properties");
  CreateControls();
  resize(kClientWidth, kClientHeight);
  move(160, 60);

  auto* copy = new QAction("&Copy", this);
  copy->setObjectName("acCopy");
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WindowShortcut);
  connect(copy, &QAction::triggered, this, [this] {
    // Ctrl+C in a box of the calculator copies from the box.
    if (qobject_cast<QLineEdit*>(focusWidget()) || qobject_cast<QDoubleSpinBox*>(focusWidget())) return;
    CopyFigures();
  });
  addAction(copy);
}

void TfProperties::CreateControls() {
  stTitle = TitleLabel();
  stMessage = Note("stMessage");
  stMessage->hide();

  grFigures = new QTableWidget(0, 2);
  grFigures->setObjectName("grFigures");
  grFigures->setAccessibleName("Figures");
  grFigures->setHorizontalHeaderLabels({"Figure", "Value"});
  grFigures->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grFigures->setSelectionMode(QAbstractItemView::NoSelection);
  // A note that names many codes wraps in its cell.
  grFigures->setWordWrap(true);
  grFigures->verticalHeader()->setVisible(false);
  grFigures->horizontalHeader()->setSectionsClickable(false);
  grFigures->horizontalHeader()->setStretchLastSection(true);
  grFigures->setTabKeyNavigation(false);
  // The value column stretches with the table: its rows follow its width.
  grFigures->viewport()->installEventFilter(this);

  plCharge = new TChargePlot;
  plCharge->setObjectName("plCharge");
  btCopy = WindowButton("&Copy figures", "btCopy", "Copy figures");
  btClose = WindowButton("Close", "btClose", "Close");
  connect(btCopy, &QPushButton::clicked, this, &TfProperties::CopyFigures);
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);

  stMethod = Note("stMethod");
  auto* left = new QVBoxLayout;
  left->addWidget(grFigures);
  left->addWidget(stMethod);
  left->addWidget(CreateChargeGroup());
  left->addWidget(CreateMeltingGroup());
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(plCharge, 1);
  right->addWidget(CreateSolutionGroup());
  right->addWidget(CreateAbsorbanceGroup());
  right->addStretch(0);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 5);
  body->addLayout(right, 6);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btCopy);
  bottom->addWidget(btClose);

  auto* whole = new QVBoxLayout(this);
  whole->addWidget(stTitle);
  whole->addWidget(stMessage);
  whole->addLayout(body, 1);
  whole->addLayout(bottom);
}

QGroupBox* TfProperties::CreateChargeGroup() {
  gbCharge = new QGroupBox("Charge");
  gbCharge->setObjectName("gbCharge");
  cobPkSet = Combo("cobPkSet", "pK set", {"Bjellqvist", "EMBOSS"});
  edPh = Spin("edPh", "pH of the net charge", 0.0, 14.0, 7.0, 2, QString());
  edPh->setSingleStep(0.1);
  auto* form = new QFormLayout(gbCharge);
  form->addRow("&pK set:", cobPkSet);
  form->addRow("Net charge at p&H:", edPh);
  connect(cobPkSet, &QComboBox::currentIndexChanged, this, [this] {
    ShowFigures();
    ShowCurve();
  });
  connect(edPh, &QDoubleSpinBox::valueChanged, this, [this] { ShowFigures(); });
  return gbCharge;
}

QGroupBox* TfProperties::CreateMeltingGroup() {
  gbMelting = new QGroupBox("Melting conditions");
  gbMelting->setObjectName("gbMelting");
  const ponderon::TMeltingConditions defaults;
  edSodium = Spin("edSodium", "Na+ concentration in mM", 0.0, 5000.0, defaults.sodiumMm, 1, " mM");
  edMagnesium = Spin("edMagnesium", "Mg2+ concentration in mM", 0.0, 1000.0, defaults.magnesiumMm, 2, " mM");
  edDntp = Spin("edDntp", "dNTP concentration in mM", 0.0, 1000.0, defaults.dntpMm, 2, " mM");
  edStrand = Spin("edStrand", "Strand concentration in nM", 0.001, 1e9, defaults.strandNm, 3, " nM");
  auto* form = new QFormLayout(gbMelting);
  form->addRow("&Na\u207a:", edSodium);
  form->addRow("&Mg\u00b2\u207a:", edMagnesium);
  form->addRow("&dNTPs:", edDntp);
  form->addRow("&Strand:", edStrand);
  for (QDoubleSpinBox* spin : {edSodium, edMagnesium, edDntp, edStrand})
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { ShowFigures(); });
  return gbMelting;
}

QGroupBox* TfProperties::CreateSolutionGroup() {
  gbSolution = new QGroupBox("Solution");
  gbSolution->setObjectName("gbSolution");
  stSolutionWeight = Note("stSolutionWeight");
  cobFind = Combo("cobFind", "Find", {"Mass", "Volume", "Concentration"});
  edMass = Edit("edMass", "Mass");
  edVolume = Edit("edVolume", "Volume");
  edConcentration = Edit("edConcentration", "Concentration");
  cobMassUnit = Combo("cobMassUnit", "Mass unit", UnitNames(ponderon::MassUnit::g, 4), 1);
  cobVolumeUnit = Combo("cobVolumeUnit", "Volume unit", UnitNames(ponderon::VolumeUnit::L, 3), 1);
  cobConcentrationUnit =
      Combo("cobConcentrationUnit", "Concentration unit", UnitNames(ponderon::ConcentrationUnit::M, 5), 1);
  stSolution = Note("stSolution");

  auto* grid = new QGridLayout(gbSolution);
  grid->addWidget(stSolutionWeight, 0, 0, 1, 3);
  auto* find = new QLabel("&Find:");
  find->setBuddy(cobFind);
  grid->addWidget(find, 1, 0);
  grid->addWidget(cobFind, 1, 1);
  const std::pair<const char*, std::pair<QLineEdit*, QComboBox*>> fields[] = {
      {"M&ass:", {edMass, cobMassUnit}},
      {"&Volume:", {edVolume, cobVolumeUnit}},
      {"C&oncentration:", {edConcentration, cobConcentrationUnit}}};
  int row = 2;
  for (const auto& [caption, widgets] : fields) {
    auto* label = new QLabel(caption);
    label->setBuddy(widgets.first);
    grid->addWidget(label, row, 0);
    grid->addWidget(widgets.first, row, 1);
    grid->addWidget(widgets.second, row, 2);
    connect(widgets.first, &QLineEdit::textEdited, this, &TfProperties::ShowSolution);
    connect(widgets.second, &QComboBox::currentIndexChanged, this, &TfProperties::ShowSolution);
    ++row;
  }
  grid->addWidget(stSolution, row, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  connect(cobFind, &QComboBox::currentIndexChanged, this, &TfProperties::ShowSolution);
  return gbSolution;
}

QGroupBox* TfProperties::CreateAbsorbanceGroup() {
  gbAbsorbance = new QGroupBox("Concentration from absorbance");
  gbAbsorbance->setObjectName("gbAbsorbance");
  edAbsorbance = Edit("edAbsorbance", "Absorbance");
  edPath = Edit("edPath", "Path length in cm");
  edPath->setText("1");
  stExtinctionChoice = new QLabel("&Extinction:");
  cobExtinction = Combo("cobExtinction", "Extinction coefficient", {"cysteines reduced", "all as cystines"});
  stExtinctionChoice->setBuddy(cobExtinction);
  cobAbsorbanceUnit = Combo("cobAbsorbanceUnit", "Unit of the concentration",
                            UnitNames(ponderon::ConcentrationUnit::M, 5), 2);  // uM
  stFromAbsorbance = Note("stFromAbsorbance");

  auto* grid = new QGridLayout(gbAbsorbance);
  auto* a = new QLabel("A&bsorbance:");
  a->setBuddy(edAbsorbance);
  auto* l = new QLabel("&Path (cm):");
  l->setBuddy(edPath);
  auto* u = new QLabel("&Unit:");
  u->setBuddy(cobAbsorbanceUnit);
  grid->addWidget(a, 0, 0);
  grid->addWidget(edAbsorbance, 0, 1);
  grid->addWidget(l, 0, 2);
  grid->addWidget(edPath, 0, 3);
  grid->addWidget(stExtinctionChoice, 1, 0);
  grid->addWidget(cobExtinction, 1, 1);
  grid->addWidget(u, 1, 2);
  grid->addWidget(cobAbsorbanceUnit, 1, 3);
  grid->addWidget(stFromAbsorbance, 2, 0, 1, 4);
  for (QLineEdit* edit : {edAbsorbance, edPath})
    connect(edit, &QLineEdit::textEdited, this, &TfProperties::ShowAbsorbance);
  for (QComboBox* combo : {cobExtinction, cobAbsorbanceUnit})
    connect(combo, &QComboBox::currentIndexChanged, this, &TfProperties::ShowAbsorbance);
  return gbAbsorbance;
}

void TfProperties::Present(const std::string& title, ponderon::TMoleculeProperties molecule,
                           const ponderon::TSeparators& separators) {
  separators_ = separators;
  molecule_ = std::move(molecule);
  outOfDate_ = false;
  SetContentEnabled(true);
  stMessage->hide();
  title_ = FromUtf8(title);
  setWindowTitle(title_);
  ShowTitle();

  const bool protein = molecule_->protein.has_value();
  const bool oligo = molecule_->oligo.has_value();
  gbCharge->setVisible(protein);
  plCharge->setVisible(protein);
  gbMelting->setVisible(oligo);
  gbAbsorbance->setVisible(protein || oligo);
  stExtinctionChoice->setVisible(protein);
  cobExtinction->setVisible(protein);
  stSolutionWeight->setText("Weight from the last Calculate: " +
                            FromUtf8(ponderon::FormatWeight(molecule_->weight, separators_)) + " g/mol");
  ShowFigures();
  ShowCurve();
  ShowSolution();
  ShowAbsorbance();
  if (!isVisible()) show();
  raise();
  activateWindow();
}

void TfProperties::SetOutOfDate() {
  outOfDate_ = true;
  SetContentEnabled(false);
  stMessage->setText(
      "The molecule in the main window has changed: Calculate, then choose Extras, Properties\u2026 to see "
      "its "
      "figures.");
  stMessage->setVisible(isVisible());
}

void TfProperties::SetContentEnabled(bool enabled) {
  for (QWidget* part : std::initializer_list<QWidget*>{grFigures, gbCharge, plCharge, gbMelting, gbSolution,
                                                       gbAbsorbance, btCopy})
    part->setEnabled(enabled);
}

ponderon::TPropertiesSettings TfProperties::Settings() const {
  ponderon::TPropertiesSettings s;
  s.pkSet = cobPkSet->currentIndex() == 1 ? ponderon::PkSetKind::Emboss : ponderon::PkSetKind::Bjellqvist;
  s.pH = edPh->value();
  s.melting = {edSodium->value(), edMagnesium->value(), edDntp->value(), edStrand->value()};
  return s;
}

void TfProperties::ShowTitle() { ElideTitle(stTitle, title_, this); }

void TfProperties::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ShowTitle();
  FitFigureRows();
}

bool TfProperties::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grFigures->viewport() && event->type() == QEvent::Resize) FitFigureRows();
  return QWidget::eventFilter(watched, event);
}

void TfProperties::FitFigureRows() {
  // The value column takes the width the labels leave, so the rows are
  // measured at that width: as tall as its text wrapped there.
  const int margin = grFigures->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grFigures) + 1;
  const QFontMetrics metrics = grFigures->fontMetrics();
  const int room = std::max(1, grFigures->columnWidth(1) - 2 * margin);
  grFigures->resizeRowsToContents();
  for (int row = 0; row < grFigures->rowCount(); ++row) {
    const QTableWidgetItem* item = grFigures->item(row, 1);
    if (item == nullptr) continue;
    const int wrapped =
        metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, item->text()).height();
    const int padding = grFigures->rowHeight(row) - metrics.height();
    grFigures->setRowHeight(row, std::max(grFigures->rowHeight(row), wrapped + std::max(padding, 0)));
  }
  // Every row shows, and nothing below them.
  grFigures->setFixedHeight(grFigures->horizontalHeader()->height() + grFigures->verticalHeader()->length() +
                            2 * grFigures->frameWidth());
}

void TfProperties::ShowFigures() {
  if (!molecule_) return;
  rows_ = ponderon::PropertyRows(*molecule_, Settings(), separators_);
  grFigures->setRowCount(static_cast<int>(rows_.size()));
  for (int row = 0; row < grFigures->rowCount(); ++row) {
    const ponderon::TPropertyRow& r = rows_[static_cast<std::size_t>(row)];
    auto* label = new QTableWidgetItem(FromUtf8(r.label));
    auto* value = new QTableWidgetItem(FromUtf8(r.value));
    label->setFlags(Qt::ItemIsEnabled);
    value->setFlags(Qt::ItemIsEnabled);
    if (!r.known) value->setForeground(palette().color(QPalette::PlaceholderText));
    grFigures->setItem(row, 0, label);
    grFigures->setItem(row, 1, value);
  }
  grFigures->resizeColumnToContents(0);
  FitFigureRows();
  stMethod->setText(FromUtf8(ponderon::MethodText(*molecule_, Settings())));
}

void TfProperties::ShowCurve() {
  if (!molecule_ || !molecule_->protein) return;
  const ponderon::TPropertiesSettings s = Settings();
  const ponderon::TProteinFigures f =
      ponderon::ProteinFigures(*molecule_->protein, {s.pkSet, s.pH, molecule_->chainMass});
  if (!f.isoelectricPoint.Known() && f.charge.note.rfind("Not given: uncertain", 0) == 0) {
    plCharge->SetCurve({}, std::nullopt, separators_);
    return;
  }
  plCharge->SetCurve(ponderon::ChargeCurve(*molecule_->protein, s.pkSet, kCurvePoints),
                     f.isoelectricPoint.value, separators_);
}

void TfProperties::ShowSolution() {
  if (!molecule_) return;
  const auto find = static_cast<ponderon::SolvedFor>(cobFind->currentIndex());
  QLineEdit* const fields[] = {edMass, edVolume, edConcentration};
  for (int i = 0; i < 3; ++i) {
    fields[i]->setReadOnly(i == static_cast<int>(find));
    if (i == static_cast<int>(find)) fields[i]->clear();
  }
  ponderon::TSolutionForm form;
  form.find = find;
  form.mass = edMass->text().toStdString();
  form.volume = edVolume->text().toStdString();
  form.concentration = edConcentration->text().toStdString();
  form.massUnit = static_cast<ponderon::MassUnit>(cobMassUnit->currentIndex());
  form.volumeUnit = static_cast<ponderon::VolumeUnit>(cobVolumeUnit->currentIndex());
  form.concentrationUnit = static_cast<ponderon::ConcentrationUnit>(cobConcentrationUnit->currentIndex());
  const ponderon::TFormAnswer answer = ponderon::AnswerSolution(form, molecule_->weight, separators_);
  fields[static_cast<int>(find)]->setText(FromUtf8(answer.text));
  stSolution->setText(FromUtf8(answer.message));
}

double TfProperties::Extinction() const {
  if (!molecule_) return 0.0;
  if (molecule_->protein) {
    const ponderon::TProteinFigures f = ponderon::ProteinFigures(*molecule_->protein, {});
    const ponderon::TFigure& e =
        cobExtinction->currentIndex() == 1 ? f.extinction280Cystines : f.extinction280;
    return e.value.value_or(0.0);
  }
  if (molecule_->oligo)
    return ponderon::Extinction260(*molecule_->oligo, molecule_->acid, molecule_->doubleStrand)
        .value.value_or(0.0);
  return 0.0;
}

void TfProperties::ShowAbsorbance() {
  if (!molecule_ || !(molecule_->protein || molecule_->oligo)) return;
  const ponderon::TFormAnswer answer = ponderon::AnswerAbsorbance(
      edAbsorbance->text().toStdString(), edPath->text().toStdString(), Extinction(),
      molecule_->protein ? molecule_->chainMass.value_or(0.0) : molecule_->weight,
      static_cast<ponderon::ConcentrationUnit>(cobAbsorbanceUnit->currentIndex()), separators_);
  stFromAbsorbance->setText(answer.ok ? "Concentration: " + FromUtf8(answer.text) : FromUtf8(answer.message));
}

QString TfProperties::CopyText() const {
  return FromUtf8(ponderon::PropertiesCopyText(title_.toStdString(), rows_));
}

void TfProperties::CopyFigures() {
  if (outOfDate_ || !molecule_) return;
  QGuiApplication::clipboard()->setText(CopyText());
}

void TfProperties::showEvent(QShowEvent* event) {
  FitWhenShown(this, event);
  QWidget::showEvent(event);
}

void TfProperties::keyPressEvent(QKeyEvent* event) {
  if (!CloseOnEscape(this, event)) QWidget::keyPressEvent(event);
}
