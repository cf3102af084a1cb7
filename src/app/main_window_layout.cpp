// The controls and the menu of the main window, each at its fixed place in
// a client area of 719 x 592 pixels; nothing is anchored.
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "app/clickable_picture.h"
#include "app/main_window.h"

static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace {

constexpr int kClientWidth = 719;
constexpr int kClientHeight = 592;
// A line edit keeps 32,767 characters unless told otherwise; a pasted
// formula or type text is taken whole.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

QFont PixelFont(const QFont& base, int pixels, bool bold = false) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// "Consolas" where it exists, else the system's fixed-pitch face.
QFont SequenceFont() {
  QFont font;
  font.setFamilies({"Consolas", QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(13);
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

QPlainTextEdit* SequenceBox(QWidget* parent, const char* name, int top, const QString& accessibleName) {
  auto* box = Place(new QPlainTextEdit(parent), name, 70, top, 586, 113);
  box->setFont(SequenceFont());
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setTabChangesFocus(true);
  box->setAccessibleName(accessibleName);
  return box;
}

QComboBox* ChoiceBox(QWidget* parent, const char* name, int left, int top, int width,
                     const QStringList& items, const QString& accessibleName) {
  auto* box = Place(new QComboBox(parent), name, left, top, width, 31);
  box->setEditable(true);
  box->lineEdit()->setMaxLength(kNoLengthLimit);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(items);
  box->setCurrentIndex(0);
  box->setFont(PixelFont(box->font(), 17));
  box->setFocusPolicy(Qt::ClickFocus);
  box->setAccessibleName(accessibleName);
  return box;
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
  return button;
}

QRadioButton* KindButton(QWidget* parent, const char* name, int top, int width, const QString& caption,
                         const QString& accessibleName) {
  auto* button = Place(new QRadioButton(caption, parent), name, 40, top, width, 27);
  button->setFont(PixelFont(button->font(), 17));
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
  Label1->setFont(PixelFont(Label1->font(), 17, true));
  FitCaption(Label1);

  rbFormula = KindButton(client, "rbFormula", 64, 318, " Standard molecule (chemical formula)",
                         "Standard molecule (chemical formula)");
  edFormula = Place(new QLineEdit(client), "edFormula", 70, 96, 586, 31);
  edFormula->setFont(PixelFont(edFormula->font(), 17));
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
  Label2->setFont(PixelFont(Label2->font(), 17, true));
  FitCaption(Label2);
  edPonderon = Place(new QLineEdit(client), "edPonderon", 40, 544, 132, 31);
  edPonderon->setReadOnly(true);
  edPonderon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edPonderon->setFont(PixelFont(edPonderon->font(), 17, true));
  edPonderon->setFocusPolicy(Qt::ClickFocus);
  edPonderon->setAccessibleName("Molecular weight");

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

  QMenu* mFile = bar->addMenu("File");
  mFile->setObjectName("mFile");
  mFileExit = item(mFile, "mFileExit", "Exit");

  QMenu* mOptions = bar->addMenu("Options");
  mOptions->setObjectName("mOptions");
  const ponderon::TOptions defaults;
  mOptionsBaseUC = check(mOptions, "mOptionsBaseUC", "Allow uppercase base codes", defaults.BaseUC);
  mOptionsUracil =
      check(mOptions, "mOptionsUracil", "Allow 't' instead of 'u' for uracil in RNA", defaults.Uracil);
  mOptionsAminoAcidLC =
      check(mOptions, "mOptionsAminoAcidLC", "Allow lowercase amino acid codes", defaults.AminoAcidLC);
  mOptionsUncertain =
      check(mOptions, "mOptionsUncertain", "Allow uncertain IUP/IUPAC codes", defaults.Uncertain);

  QMenu* mExtras = bar->addMenu("Extras");
  mExtras->setObjectName("mExtras");
  mExtrasComposition = item(mExtras, "mExtrasComposition", "Molecule composition");
  mExtrasBatch = item(mExtras, "mExtrasBatch", "Weigh every record of a file\u2026");

  QMenu* mHelp = bar->addMenu("Help");
  mHelp->setObjectName("mHelp");
  mHelpNucleotides = item(mHelp, "mHelpNucleotides", "Oligonucleotides");
  mHelpHelp = item(mHelp, "mHelpHelp", "Program Help");
  mHelpAbout = item(mHelp, "mHelpAbout", "About");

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
  WatchSequenceBox(edNucleotide);
  WatchSequenceBox(edProtein);
  connect(mFileExit, &QAction::triggered, this, &TfPonderon::mFileExitClick);
  connect(mOptionsBaseUC, &QAction::triggered, this, &TfPonderon::mOptionsBaseUCClick);
  connect(mOptionsUracil, &QAction::triggered, this, &TfPonderon::mOptionsUracilClick);
  connect(mOptionsAminoAcidLC, &QAction::triggered, this, &TfPonderon::mOptionsAminoAcidLCClick);
  connect(mOptionsUncertain, &QAction::triggered, this, &TfPonderon::mOptionsUncertainClick);
  connect(mExtrasComposition, &QAction::triggered, this, &TfPonderon::mExtrasCompositionClick);
  connect(mExtrasBatch, &QAction::triggered, this, &TfPonderon::mExtrasBatchClick);
  connect(mHelpNucleotides, &QAction::triggered, this, &TfPonderon::mHelpNucleotidesClick);
  connect(mHelpHelp, &QAction::triggered, this, &TfPonderon::mHelpHelpClick);
  connect(mHelpAbout, &QAction::triggered, this, &TfPonderon::mHelpAboutClick);
}
