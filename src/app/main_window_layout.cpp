// The controls and the menu of the main window, each at its fixed place in
// a client area of 719 x 592 pixels; nothing is anchored. A control whose
// text needs more room than its design width grows to the right; the window
// fits its screen.
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "app/choice_box.h"
#include "app/clickable_picture.h"
#include "app/main_window.h"
#include "app/main_window_geometry.h"
#include "app/result_box_rules.h"
#include "app/sequence_box.h"
#include "ui/fonts.h"
#include "ui/keys.h"
#include "ui/text_fit.h"
#include "ui/window_fit.h"

static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace {

constexpr int kClientWidth = 719;
constexpr int kClientHeight = 592;
// The result box keeps clear of the left edge of Clear less the gap between
// the two buttons.
constexpr int kResultBoxRightmostEdge = 488 - 24;
// The result box's design width, and the font height of the controls with
// a font of their own.
constexpr int kResultBoxWidth = 132;
constexpr int kFontPixels = 17;
// A line edit keeps 32,767 characters unless told otherwise; a pasted
// formula or type text is taken whole.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

QFont PixelFont(const QFont& base, int pixels, bool bold = false) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(name);
  widget->setGeometry(left, top, width, height);
  return widget;
}

// A caption wider than its place in the user's font grows to the right, where
// every caption has free room, rather than being cut off.
void FitCaption(QWidget* widget) {
  const int needed = widget->sizeHint().width();
  if (needed > widget->width()) widget->resize(needed, widget->height());
}

TSequenceBox* SequenceBox(QWidget* parent, const char* name, int top, const QString& accessibleName) {
  auto* box = Place(new TSequenceBox(parent), name, 70, top, 586, 113);
  box->setFont(MonospaceFont(13));
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setTabChangesFocus(true);
  box->setAccessibleName(accessibleName);
  return box;
}

// Every item shows whole in the box's edit field.
void FitItems(TChoiceBox* box) {
  const int chrome = box->width() - box->TextRoom(box->width());
  const ponderon::TTextFit fit =
      ponderon::FitTextWidth(box->width(), kRightmostEdge - box->x(), box->font().pixelSize(),
                             kSmallestPixels, [box, chrome](int pixels) {
                               const QFontMetrics metrics(PixelFont(box->font(), pixels));
                               int widest = 0;
                               for (int i = 0; i < box->count(); ++i)
                                 widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
                               return widest + chrome;
                             });
  box->resize(fit.width, box->height());
  box->setFont(PixelFont(box->font(), fit.pixelSize));
}

QComboBox* ChoiceBox(QWidget* parent, const char* name, int left, int top, int width,
                     const QStringList& items, const QString& accessibleName) {
  auto* box = Place(new TChoiceBox(parent), name, left, top, width, 31);
  box->lineEdit()->setMaxLength(kNoLengthLimit);
  box->addItems(items);
  box->setCurrentIndex(0);
  box->setFont(PixelFont(box->font(), kFontPixels));
  box->setFocusPolicy(Qt::ClickFocus);
  box->setAccessibleName(accessibleName);
  // The user is in the edit field when the box has the focus.
  box->lineEdit()->setAccessibleName(accessibleName);
  FitItems(box);
  return box;
}

// What a line edit of `width` leaves for its text, one pixel for the cursor
// taken off.
int TextRoom(const QLineEdit* edit, int width) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = QRect(0, 0, width, edit->height());
  option.lineWidth =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  const QMargins text = edit->textMargins();
  return contents.width() - 2 * kLineEditMargin - text.left() - text.right() - 1;
}

TClickablePicture* OpenFolderPicture(QWidget* parent, const char* name, int top,
                                     const QString& accessibleName) {
  auto* picture = Place(new TClickablePicture(parent), name, 664, top, 36, 36);
  picture->setPixmap(QPixmap(":/icons/open_folder.png"));
  picture->setAccessibleName(accessibleName);
  picture->setToolTip(accessibleName);
  return picture;
}

QPushButton* Button(QWidget* parent, const char* name, int left, const QString& caption) {
  auto* button = Place(new QPushButton(caption, parent), name, left, 544, 94, 31);
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setAccessibleName(caption);
  PressOnReturn(button);
  return button;
}

QRadioButton* KindButton(QWidget* parent, const char* name, int top, int width, const QString& caption,
                         const QString& accessibleName) {
  auto* button = Place(new QRadioButton(caption, parent), name, 40, top, width, 27);
  button->setFont(PixelFont(button->font(), kFontPixels));
  button->setAccessibleName(accessibleName);
  FitCaption(button);
  return button;
}

}  // namespace

void TfPonderon::CreateControls() {
  InitResources();
  setWindowTitle("Molecular Weight Calculator");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->resize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  Label1 = Place(new QLabel("Choose molecule", client), "Label1", 20, 24, 134, 23);
  Label1->setFont(PixelFont(Label1->font(), kFontPixels, true));
  FitCaption(Label1);

  rbFormula = KindButton(client, "rbFormula", 64, 318, " Standard molecule (chemical formula)",
                         "Standard molecule (chemical formula)");
  edFormula = Place(new QLineEdit(client), "edFormula", 70, 96, 586, 31);
  edFormula->setFont(PixelFont(edFormula->font(), kFontPixels));
  edFormula->setAccessibleName("Chemical formula");
  edFormula->setMaxLength(kNoLengthLimit);

  rbNucleotide = KindButton(client, "rbNucleotide", 146, 297, " Oligonucleotide (IUP/IUPAC codes)",
                            "Oligonucleotide (IUP/IUPAC codes)");
  cobNucleotide =
      ChoiceBox(client, "cobNucleotide", 568, 144, 88, {"ssDNA", "ssRNA", "dsDNA", "dsRNA"}, "Strand type");
  edNucleotide = SequenceBox(client, "edNucleotide", 192, "Oligonucleotide sequence");
  imOpenNucleotide = OpenFolderPicture(client, "imOpenNucleotide", 269, "Open a DNA/RNA sequence file");

  rbProtein =
      KindButton(client, "rbProtein", 332, 231, " Protein (IUP/IUPAC codes)", "Protein (IUP/IUPAC codes)");
  cobProtein =
      ChoiceBox(client, "cobProtein", 520, 328, 136, {"1-letter code", "3-letters code"}, "Code kind");
  edProtein = SequenceBox(client, "edProtein", 376, "Protein sequence");
  imOpenProtein = OpenFolderPicture(client, "imOpenProtein", 453, "Open a protein sequence file");

  Label2 = Place(new QLabel("Molecular weight", client), "Label2", 32, 512, 140, 23);
  Label2->setFont(PixelFont(Label2->font(), kFontPixels, true));
  FitCaption(Label2);
  edPonderon = Place(new QLineEdit(client), "edPonderon", 40, 544, kResultBoxWidth, 31);
  edPonderon->setReadOnly(true);
  edPonderon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edPonderon->setFont(PixelFont(edPonderon->font(), kFontPixels, true));
  edPonderon->setFocusPolicy(Qt::ClickFocus);
  edPonderon->setAccessibleName("Molecular weight");
  CreateLeftOutNote(client);

  btClear = Button(client, "btClear", 488, "Clear");
  btCalc = Button(client, "btCalc", 606, "Calculate");

  rbGroup = new QButtonGroup(this);
  rbGroup->setObjectName("rbGroup");
  rbGroup->addButton(rbFormula);
  rbGroup->addButton(rbNucleotide);
  rbGroup->addButton(rbProtein);
  // Tab enters the group at its selected button only, as on every desktop;
  // the arrow keys move within it.
  connect(rbGroup, &QButtonGroup::buttonToggled, this, [](QAbstractButton* button, bool checked) {
    button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  });
  rbFormula->setChecked(true);
  rbNucleotide->setFocusPolicy(Qt::ClickFocus);
  rbProtein->setFocusPolicy(Qt::ClickFocus);
}

void TfPonderon::CreateMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("mMenu");
  auto item = [](QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
  };
  auto check = [&item](QMenu* menu, const char* name, const QString& caption, bool checked) {
    QAction* action = item(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
  };

  // Every menu and item has a mnemonic, the underlined letter that Alt (in
  // the menu bar) or the letter alone (in an open menu) chooses; no item has
  // a shortcut key.
  QMenu* mFile = bar->addMenu("&File");
  mFile->setObjectName("mFile");
  mFileExit = item(mFile, "mFileExit", "E&xit");

  QMenu* mOptions = bar->addMenu("&Options");
  mOptions->setObjectName("mOptions");
  const ponderon::TOptions defaults;
  mOptionsBaseUC = check(mOptions, "mOptionsBaseUC", "Allow &uppercase base codes", defaults.BaseUC);
  mOptionsUracil =
      check(mOptions, "mOptionsUracil", "Allow 't' instead of 'u' for uracil in &RNA", defaults.Uracil);
  mOptionsAminoAcidLC =
      check(mOptions, "mOptionsAminoAcidLC", "Allow &lowercase amino acid codes", defaults.AminoAcidLC);
  mOptionsUncertain =
      check(mOptions, "mOptionsUncertain", "Allow un&certain IUP/IUPAC codes", defaults.Uncertain);

  QMenu* mExtras = bar->addMenu("&Extras");
  mExtras->setObjectName("mExtras");
  mExtrasComposition = item(mExtras, "mExtrasComposition", "&Molecule composition");
  mExtrasMasses = item(mExtras, "mExtrasMasses", "Masses and &isotope pattern\u2026");
  mExtrasProperties = item(mExtras, "mExtrasProperties", "&Properties\u2026");
  mExtrasBatch = item(mExtras, "mExtrasBatch", "&Weigh every record of a file\u2026");

  QMenu* mHelp = bar->addMenu("&Help");
  mHelp->setObjectName("mHelp");
  mHelpNucleotides = item(mHelp, "mHelpNucleotides", "&Oligonucleotides");
  mHelpHelp = item(mHelp, "mHelpHelp", "Program &Help");
  mHelpAbout = item(mHelp, "mHelpAbout", "&About");

  move(109, 60);
  resize(kClientWidth, kClientHeight + bar->sizeHint().height());
}

void TfPonderon::SetTabOrder() {
  QWidget* const order[] = {edFormula, edNucleotide, edProtein, cobProtein, cobNucleotide, btCalc,
                            rbFormula, rbNucleotide, rbProtein, btClear,    edPonderon};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfPonderon::ConnectHandlers() {
  connect(btCalc, &QPushButton::clicked, this, &TfPonderon::btCalcClick);
  connect(btClear, &QPushButton::clicked, this, &TfPonderon::btClearClick);
  connect(imOpenNucleotide, &TClickablePicture::clicked, this, &TfPonderon::imOpenNucleotideClick);
  connect(imOpenProtein, &TClickablePicture::clicked, this, &TfPonderon::imOpenProteinClick);
  connect(edFormula, &QLineEdit::textChanged, this, &TfPonderon::edFormulaChange);
  connect(edNucleotide, &QPlainTextEdit::textChanged, this, &TfPonderon::edNucleotideChange);
  connect(edProtein, &QPlainTextEdit::textChanged, this, &TfPonderon::edProteinChange);
  connect(cobNucleotide, &QComboBox::currentTextChanged, this, &TfPonderon::cobNucleotideChange);
  connect(cobProtein, &QComboBox::currentTextChanged, this, &TfPonderon::cobProteinChange);
  connect(rbGroup, &QButtonGroup::buttonToggled, this, &TfPonderon::rbGroupChange);
  // Queued, so that the drop is over before a large file loads.
  connect(
      edNucleotide, &TSequenceBox::fileDropped, this,
      [this](const QString& path) { LoadDroppedFile(edNucleotide, path); }, Qt::QueuedConnection);
  connect(
      edProtein, &TSequenceBox::fileDropped, this,
      [this](const QString& path) { LoadDroppedFile(edProtein, path); }, Qt::QueuedConnection);
  WatchSequenceBox(edNucleotide);
  WatchSequenceBox(edProtein);
  ConnectSequenceBoxKeys(edNucleotide, cobNucleotide, &TfPonderon::imOpenNucleotideClick);
  ConnectSequenceBoxKeys(edProtein, cobProtein, &TfPonderon::imOpenProteinClick);
  connect(mFileExit, &QAction::triggered, this, &TfPonderon::mFileExitClick);
  connect(mOptionsBaseUC, &QAction::triggered, this, &TfPonderon::mOptionsBaseUCClick);
  connect(mOptionsUracil, &QAction::triggered, this, &TfPonderon::mOptionsUracilClick);
  connect(mOptionsAminoAcidLC, &QAction::triggered, this, &TfPonderon::mOptionsAminoAcidLCClick);
  connect(mOptionsUncertain, &QAction::triggered, this, &TfPonderon::mOptionsUncertainClick);
  connect(mExtrasComposition, &QAction::triggered, this, &TfPonderon::mExtrasCompositionClick);
  connect(mExtrasBatch, &QAction::triggered, this, &TfPonderon::mExtrasBatchClick);
  connect(mExtrasMasses, &QAction::triggered, this, &TfPonderon::mExtrasMassesClick);
  connect(mExtrasProperties, &QAction::triggered, this, &TfPonderon::mExtrasPropertiesClick);
  connect(mHelpNucleotides, &QAction::triggered, this, &TfPonderon::mHelpNucleotidesClick);
  connect(mHelpHelp, &QAction::triggered, this, &TfPonderon::mHelpHelpClick);
  connect(mHelpAbout, &QAction::triggered, this, &TfPonderon::mHelpAboutClick);
}

void TfPonderon::ConnectSequenceBoxKeys(QPlainTextEdit* box, QComboBox* kind, void (TfPonderon::*open)()) {
  // The combo boxes and the folder pictures are no tab stops; from the box
  // below them, Alt+Down opens the list of its kind and Ctrl+O its file
  // dialog.
  OnKeys(
      box,
      [](const QKeyEvent& key) { return key.key() == Qt::Key_Down && key.modifiers() == Qt::AltModifier; },
      [kind](const QKeyEvent&) { kind->showPopup(); });
  OnKeys(
      box, [](const QKeyEvent& key) { return key.matches(QKeySequence::Open); },
      [this, open](const QKeyEvent&) { (this->*open)(); });
}

void TfPonderon::FitResultBox() {
  // Wide enough for every weight up to 10^15 in the user's separators.
  std::vector<QString> texts;
  for (const std::string& text : ponderon::WidestWeightTexts(separators_))
    texts.push_back(QString::fromStdString(text));
  const int chrome = kResultBoxWidth - TextRoom(edPonderon, kResultBoxWidth);
  const ponderon::TTextFit fit =
      ponderon::FitTextWidth(kResultBoxWidth, kResultBoxRightmostEdge - edPonderon->x(), kFontPixels,
                             kSmallestPixels, [this, &texts, chrome](int pixels) {
                               const QFontMetrics metrics(PixelFont(edPonderon->font(), pixels, true));
                               int widest = 0;
                               for (const QString& text : texts)
                                 widest = std::max(widest, metrics.horizontalAdvance(text));
                               return widest + chrome;
                             });
  edPonderon->resize(fit.width, edPonderon->height());
  edPonderon->setFont(PixelFont(edPonderon->font(), fit.pixelSize, true));
}

void TfPonderon::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange &&
      (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    QTimer::singleShot(
        0, this, [this] { setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen)); });
}

void TfPonderon::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    FitResultBox();
    FitLeftOutNote();
    const QRect place = FitOnScreen(this, size());
    if (place.size() != size()) resize(place.size());
    move(place.topLeft());
  }
  QMainWindow::showEvent(event);
}
