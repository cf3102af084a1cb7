// The main window driven as a user drives it: layout, the change handling,
// Calculate for the three kinds, Clear, loading files, the menu commands.
#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "support/main_window_under_test.h"
#include "support/widget_test_support.h"
#include "ui/comp.h"
#include "ui/help.h"

using ponderon::Message;
using widget_test::InvalidData;

class MainWindowTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private slots:
  void init() { QVERIFY(StartWindow()); }

  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void startsWithTablesReadAndNothingCalculated() {
    QVERIFY(!window->ElementTable.empty());
    QVERIFY(!window->DnaTable.empty());
    QVERIFY(!window->RnaTable.empty());
    QVERIFY(!window->AminoAcidTable.empty());
    QVERIFY(!window->Calculated);
    QCOMPARE(window->Molecule.Count, 0);
    QCOMPARE(window->Nucleotide.Count, 0);
    QCOMPARE(window->Protein.Count, 0);
    QCOMPARE(window->ResultWeight, 0.0);
    QVERIFY(window->InputText.empty());
    QVERIFY(window->Composition()->isHidden());
    QVERIFY(window->Help()->isHidden());
  }

  void windowAndControlsAreLaidOutAsDesigned() {
    QCOMPARE(window->windowTitle(), QString("Molecular Weight Calculator"));
    QCOMPARE(window->pos(), QPoint(109, 60));
    QCOMPARE(window->centralWidget()->size(), QSize(719, 592));
    QCOMPARE(window->height(), 592 + window->menuBar()->height());
    QCOMPARE(window->menuBar()->objectName(), QString("mMenu"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Its border makes it larger, but a maximise, which a window manager may
    // offer whatever the hints say, is undone: nothing in it is anchored.
    QVERIFY(window->maximumSize().width() > window->width());
    const QSize designed = window->size();
    window->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!(window->windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(window->size(), designed);

    const struct {
      const char* name;
      QRect place;
    } places[] = {
        {"edFormula", {70, 96, 586, 31}},         {"edNucleotide", {70, 192, 586, 113}},
        {"imOpenNucleotide", {664, 269, 36, 36}}, {"edProtein", {70, 376, 586, 113}},
        {"imOpenProtein", {664, 453, 36, 36}},    {"btClear", {488, 544, 94, 31}},
        {"btCalc", {606, 544, 94, 31}},
    };
    for (const auto& p : places) QCOMPARE(child<QWidget>(p.name)->geometry(), p.place);
    // The combo boxes and the result box grow to the right for their texts.
    const struct {
      const char* name;
      QRect place;
    } growing[] = {
        {"cobNucleotide", {568, 144, 88, 31}},
        {"cobProtein", {520, 328, 136, 31}},
        {"edPonderon", {40, 544, 132, 31}},
    };
    for (const auto& g : growing) {
      const QRect place = child<QWidget>(g.name)->geometry();
      QCOMPARE(place.topLeft(), g.place.topLeft());
      QCOMPARE(place.height(), g.place.height());
      QVERIFY(place.width() >= g.place.width());
    }
    // Captions keep their place and may only grow to the right.
    const struct {
      const char* name;
      QRect place;
      QString caption;
    } captions[] = {
        {"Label1", {20, 24, 134, 23}, "Choose molecule"},
        {"rbFormula", {40, 64, 318, 27}, " Standard molecule (chemical formula)"},
        {"rbNucleotide", {40, 146, 297, 27}, " Oligonucleotide (IUP/IUPAC codes)"},
        {"rbProtein", {40, 332, 231, 27}, " Protein (IUP/IUPAC codes)"},
        {"Label2", {32, 512, 140, 23}, "Molecular weight"},
    };
    for (const auto& c : captions) {
      QWidget* widget = child<QWidget>(c.name);
      QCOMPARE(widget->pos(), c.place.topLeft());
      QCOMPARE(widget->height(), c.place.height());
      QVERIFY(widget->width() >= c.place.width());
      const QString caption = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                            : qobject_cast<QRadioButton*>(widget)->text();
      QCOMPARE(caption, c.caption);
      QCOMPARE(widget->font().pixelSize(), 17);
    }
    QVERIFY(child<QLabel>("Label1")->font().bold());
    QVERIFY(child<QLabel>("Label1")->accessibleName().isEmpty());
  }

  void controlsHaveTheirSettings() {
    QVERIFY(radio("rbFormula")->isChecked());
    QCOMPARE(radio("rbFormula")->group(), radio("rbProtein")->group());
    QVERIFY(radio("rbFormula")->group()->exclusive());

    QComboBox* strands = child<QComboBox>("cobNucleotide");
    QVERIFY(strands->isEditable());
    QCOMPARE(strands->currentText(), QString("ssDNA"));
    QStringList items;
    for (int i = 0; i < strands->count(); ++i) items << strands->itemText(i);
    QCOMPARE(items, QStringList({"ssDNA", "ssRNA", "dsDNA", "dsRNA"}));
    QComboBox* codes = child<QComboBox>("cobProtein");
    QCOMPARE(codes->currentText(), QString("1-letter code"));
    QCOMPARE(codes->count(), 2);
    QCOMPARE(codes->itemText(1), QString("3-letters code"));

    for (QPlainTextEdit* box : {edNucleotide(), edProtein()}) {
      QCOMPARE(box->lineWrapMode(), QPlainTextEdit::NoWrap);
      QVERIFY(box->tabChangesFocus());
      QCOMPARE(box->font().pixelSize(), 13);
      const QFontMetrics metrics(box->font());
      QCOMPARE(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W'));
    }
    QVERIFY(edPonderon()->isReadOnly());
    QVERIFY(edPonderon()->alignment().testFlag(Qt::AlignRight));
    QVERIFY(edPonderon()->font().bold());
    QVERIFY(edPonderon()->text().isEmpty());

    for (const char* name : {"btCalc", "btClear"}) {
      auto* button = child<QPushButton>(name);
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
    }
    QVERIFY(!child<QLabel>("imOpenNucleotide")->pixmap().isNull());
    QCOMPARE(child<QLabel>("imOpenProtein")->pixmap().size(), QSize(36, 36));

    const struct {
      const char* name;
      const char* accessible;
    } names[] = {
        {"edFormula", "Chemical formula"},
        {"edNucleotide", "Oligonucleotide sequence"},
        {"edProtein", "Protein sequence"},
        {"edPonderon", "Molecular weight"},
        {"imOpenNucleotide", "Open a DNA/RNA sequence file"},
        {"imOpenProtein", "Open a protein sequence file"},
        {"btCalc", "Calculate"},
        {"btClear", "Clear"},
        {"rbNucleotide", "Oligonucleotide (IUP/IUPAC codes)"},
    };
    // What a screen reader announces.
    for (const auto& n : names) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child<QWidget>(n.name));
      QVERIFY(accessible != nullptr);
      QCOMPARE(accessible->text(QAccessible::Name), QString(n.accessible));
    }
  }

  void menuHasItsItemsAndCheckMarks() {
    const struct {
      const char* name;
      const char* caption;
      bool checkable;
      bool checked;
    } items[] = {
        {"mFileExit", "E&xit", false, false},
        {"mOptionsBaseUC", "Allow &uppercase base codes", true, true},
        {"mOptionsUracil", "Allow 't' instead of 'u' for uracil in &RNA", true, false},
        {"mOptionsAminoAcidLC", "Allow &lowercase amino acid codes", true, false},
        {"mOptionsUncertain", "Allow un&certain IUP/IUPAC codes", true, false},
        {"mExtrasComposition", "&Molecule composition", false, false},
        {"mHelpNucleotides", "&Oligonucleotides", false, false},
        {"mHelpHelp", "Program &Help", false, false},
        {"mHelpAbout", "&About", false, false},
    };
    for (const auto& item : items) {
      QAction* a = action(item.name);
      QCOMPARE(a->text(), QString(item.caption));
      QCOMPARE(a->isCheckable(), item.checkable);
      QCOMPARE(a->isChecked(), item.checked);
      QVERIFY(a->shortcut().isEmpty());
    }
    QStringList menus;
    for (QAction* a : window->menuBar()->actions()) menus << a->text();
    // The captions with their mnemonics, the letters after "&".
    QCOMPARE(menus, QStringList({"&File", "&Options", "&Extras", "&Help"}));
  }

  // Tab enters the radio group at its selected button, as on every desktop.
  void tabVisitsTheTabStopsInOrder() {
    radio("rbNucleotide")->setChecked(true);
    edFormula()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edFormula()));
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"edNucleotide", "edProtein", "btCalc", "rbNucleotide", "btClear",
                                   "edFormula", "edNucleotide", "edProtein"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("btClear"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("rbNucleotide"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("btCalc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("rbProtein"));
    QVERIFY(radio("rbProtein")->isChecked());

    // The whole chain, tab stops or not.
    const QStringList order = {"edFormula",     "edNucleotide", "edProtein", "cobProtein",
                               "cobNucleotide", "btCalc",       "rbFormula", "rbNucleotide",
                               "rbProtein",     "btClear",      "edPonderon"};
    QStringList chain;
    QWidget* widget = edFormula();
    do {
      if (order.contains(widget->objectName()) && !chain.contains(widget->objectName()))
        chain << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != edFormula());
    QCOMPARE(chain, order);
    for (const char* name : {"cobNucleotide", "cobProtein", "edPonderon"})
      QVERIFY(!(child<QWidget>(name)->focusPolicy() & Qt::TabFocus));
  }

  void optionsFlipOnlyTheirOwnMark() {
    window->Calculated = true;
    action("mOptionsUracil")->trigger();
    QVERIFY(action("mOptionsUracil")->isChecked());
    QVERIFY(action("mOptionsBaseUC")->isChecked());
    QVERIFY(!action("mOptionsUncertain")->isChecked());
    action("mOptionsBaseUC")->trigger();
    QVERIFY(!action("mOptionsBaseUC")->isChecked());
    QVERIFY(window->Calculated);
  }

  void changingABoxSelectsItsKindAndClearsCalculated() {
    radio("rbProtein")->setChecked(true);
    window->Calculated = true;
    QTest::keyClicks(edFormula(), "H");
    QVERIFY(radio("rbFormula")->isChecked());
    QVERIFY(!window->Calculated);

    window->Calculated = true;
    edNucleotide()->setPlainText("a");
    QVERIFY(radio("rbNucleotide")->isChecked());
    QVERIFY(!window->Calculated);

    // Emptying a box clears the flag but selects nothing.
    window->Calculated = true;
    edFormula()->clear();
    QVERIFY(radio("rbNucleotide")->isChecked());
    QVERIFY(!window->Calculated);
  }

  // The widget tests run in the C locale: "." and "," as separators. The
  // weights are those of the shipped tables.
  void formulaWeightIsShownFormatted() {
    QTest::keyClicks(edFormula(), "CH3-CH2-OH");
    calculate();
    QVERIFY(takeMessages().empty());
    // 2 x 12.011 + 15.999 + 6 x 1.008
    QCOMPARE(edPonderon()->text(), QString("46.069"));
    QVERIFY(window->Calculated);
    QCOMPARE(window->InputText, std::string("CH3CH2OH"));
  }

  void emptyBoxIsReportedForTheSelectedKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("formula") << "rbFormula"
                             << "Please, enter a molecule!";
    QTest::newRow("nucleotide") << "rbNucleotide"
                                << "Please, enter a nucleotide or select a DNA/RNA file!";
    QTest::newRow("protein") << "rbProtein"
                             << "Please, enter a protein or select a protein file!";
  }

  void emptyBoxIsReportedForTheSelectedKind() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // The other boxes hold something; only the selected one counts.
    edFormula()->setText("H2O");
    edNucleotide()->setPlainText("acgt");
    edProtein()->setPlainText("MKVM");
    if (kind == "rbFormula") edFormula()->clear();
    if (kind == "rbNucleotide") edNucleotide()->clear();
    if (kind == "rbProtein") edProtein()->clear();
    radio(qPrintable(kind))->setChecked(true);
    window->Calculated = true;
    calculate();
    QCOMPARE(takeMessages(), std::vector<Message>{InvalidData(message.toStdString())});
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(window->Calculated);
  }

  // A box of blanks or line breaks is not empty: its branch runs. A formula
  // keeps its blanks and reports the first; a sequence loses them and weighs
  // nothing, silently.
  void blanksAndLineBreaksMakeABoxNotEmpty() {
    edFormula()->setText("  ");
    calculate();
    QCOMPARE(takeMessages(), std::vector<Message>{InvalidData("Invalid character \" \" at position 1!")});
    QCOMPARE(window->InputText, std::string("  "));

    for (QPlainTextEdit* box : {edNucleotide(), edProtein()}) {
      box->setPlainText("\n \n");
      calculate();
      QCOMPARE(takeMessages(), std::vector<Message>{});
      QVERIFY(edPonderon()->text().isEmpty());
      QVERIFY(window->InputText.empty());
      QVERIFY(!window->Calculated);
    }
    QCOMPARE(window->Nucleotide.Count, 0);
    QCOMPARE(window->Protein.Count, 0);
  }

  void invalidCharacterIsReportedAtItsNormalisedPosition_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << "H2 O"
                           << "Invalid character \" \" at position 3!";
    QTest::newRow("after a hyphen") << "C-H3 O"
                                    << "Invalid character \" \" at position 4!";
    QTest::newRow("letter after hyphen") << "C-H4x*"
                                         << "Invalid character \"*\" at position 5!";
  }

  void invalidCharacterIsReportedAtItsNormalisedPosition() {
    QFETCH(QString, formula);
    QFETCH(QString, message);
    edFormula()->setText("H2O");
    calculate();
    QVERIFY(window->Calculated);
    edFormula()->setText(formula);
    window->Calculated = true;  // a formula Calculate that fails leaves it as it was
    calculate();
    QCOMPARE(takeMessages(), std::vector<Message>{InvalidData(message.toStdString())});
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(window->Calculated);
  }

  void sequenceBoxGrowsByALineAtEachCalculate() {
    radio("rbNucleotide")->setChecked(true);
    edNucleotide()->setPlainText("acgt");
    QSignalSpy changes(edNucleotide(), &QPlainTextEdit::textChanged);
    calculate();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(edNucleotide()->toPlainText(), QString("acgt\n\n"));
    const QString first = edPonderon()->text();
    QVERIFY(!first.isEmpty());
    calculate();
    QCOMPARE(changes.count(), 2);
    QCOMPARE(edNucleotide()->toPlainText(), QString("acgt\n\n\n"));
    QCOMPARE(edPonderon()->text(), first);
    QVERIFY(takeMessages().empty());
  }

  void nucleotideHeaderIsSkippedAndBlanksRemoved() {
    edNucleotide()->setPlainText(">seq1 test\nac gt\n");
    QVERIFY(radio("rbNucleotide")->isChecked());
    calculate();
    QVERIFY(takeMessages().empty());
    // 313.21 + 289.18 + 329.21 + 304.2 - 61.96
    QCOMPARE(edPonderon()->text(), QString("1,173.840"));
    QCOMPARE(window->InputText, std::string("acgt"));
    QVERIFY(window->Calculated);
  }

  void headerMarkInALaterLineIsAnInvalidCharacter() {
    edNucleotide()->setPlainText("ACGT\n>x");
    window->Calculated = true;
    calculate();
    QCOMPARE(takeMessages(), std::vector<Message>{InvalidData("Invalid character \">\" at position 5!")});
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(!window->Calculated);  // reading the box changed it
  }

  void tabInASequenceIsReportedAtItsJoinedPosition() {
    edNucleotide()->setPlainText("ac\n g\tt");
    calculate();
    QCOMPARE(takeMessages(), std::vector<Message>{InvalidData("Invalid character \"\t\" at position 4!")});
  }

  void proteinWeightIsShown() {
    edProtein()->setPlainText("MKVM");
    calculate();
    QCOMPARE(takeMessages(), std::vector<Message>{});
    // 2 x 131.193 + 128.175 + 99.133
    QCOMPARE(edPonderon()->text(), QString("489.694"));
    QVERIFY(window->Calculated);
  }

  void clearEmptiesTheFourBoxesOnly() {
    edFormula()->setText("H2O");
    edProtein()->setPlainText("MKVM");
    edNucleotide()->setPlainText("acgt");
    radio("rbFormula")->setChecked(true);
    calculate();
    QVERIFY(window->Calculated);
    child<QComboBox>("cobProtein")->setCurrentIndex(1);
    action("mOptionsUncertain")->trigger();
    const std::string input = window->InputText;
    const double weight = window->ResultWeight;

    child<QPushButton>("btClear")->click();
    QVERIFY(edFormula()->text().isEmpty());
    QVERIFY(edNucleotide()->toPlainText().isEmpty());
    QVERIFY(edProtein()->toPlainText().isEmpty());
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(!window->Calculated);
    QVERIFY(radio("rbFormula")->isChecked());
    QCOMPARE(child<QComboBox>("cobProtein")->currentText(), QString("3-letters code"));
    QVERIFY(action("mOptionsUncertain")->isChecked());
    QCOMPARE(window->InputText, input);
    QCOMPARE(window->ResultWeight, weight);
    QCOMPARE(window->Molecule.Count, 2);

    action("mExtrasComposition")->trigger();
    QVERIFY(window->Composition()->isHidden());
  }

  void loadingAFileSelectsItsKind() {
    QTemporaryDir folder;
    QFile file(folder.filePath("protein.fasta"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(">sp|x\r\nMK\r\nVM\rA\n");
    file.close();

    edFormula()->setText("H2O");
    calculate();
    QVERIFY(window->Calculated);
    window->LoadFileIntoBox(edProtein(), file.fileName());
    QCOMPARE(edProtein()->toPlainText(), QString(">sp|x\nMK\nVM\nA\n"));
    QVERIFY(radio("rbProtein")->isChecked());
    QVERIFY(!window->Calculated);

    // The same text again is no change.
    window->Calculated = true;
    QSignalSpy changes(edProtein(), &QPlainTextEdit::textChanged);
    window->LoadFileIntoBox(edProtein(), file.fileName());
    QCOMPARE(changes.count(), 0);
    QVERIFY(window->Calculated);
  }

  void missingFileKeepsTheBoxText() {
    edProtein()->setPlainText("MKVM");
    window->Calculated = true;
    const QString missing = QDir::temp().filePath("ponderon-no-such-file.fasta");
    try {
      window->LoadFileIntoBox(edProtein(), missing);
      QFAIL("no error for a missing file");
    } catch (const ponderon::FileError& error) {
      QCOMPARE(QString::fromStdString(error.fileName()), missing);
      QCOMPARE(error.reason(), std::string("No such file or directory"));
    }
    QCOMPARE(edProtein()->toPlainText(), QString("MKVM"));
    QVERIFY(window->Calculated);
  }

  void compositionRunsOnlyAfterAShownWeight() {
    edFormula()->setText("H2O");
    action("mExtrasComposition")->trigger();
    QVERIFY(window->Composition()->isHidden());
    calculate();
    action("mExtrasComposition")->trigger();
    QVERIFY(window->Composition()->isVisible());
    window->Composition()->close();
  }

  void helpItemsToggleTheHelpWindow() {
    action("mHelpHelp")->trigger();
    QVERIFY(window->Help()->isVisible());
    action("mHelpNucleotides")->trigger();
    QVERIFY(window->Help()->isHidden());
    action("mHelpNucleotides")->trigger();
    QVERIFY(window->Help()->isVisible());
  }

  void exitClosesTheWindowAndTheOthers() {
    action("mHelpHelp")->trigger();
    action("mFileExit")->trigger();
    QVERIFY(!window->isVisible());
    QVERIFY(window->Help()->isHidden());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
