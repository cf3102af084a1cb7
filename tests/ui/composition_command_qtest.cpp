// The composition command of the real main window: gated by Calculated, fed
// from the current selection, and showing what BuildComposition makes of it.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "support/composition_grid.h"
#include "support/main_window_under_test.h"
#include "support/widget_test_support.h"
#include "ui/comp.h"

namespace {

using Row = std::vector<std::string>;

}  // namespace

class CompositionCommandTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private:
  TfComposition* composition = nullptr;

  QTableWidget* grid() { return composition->findChild<QTableWidget*>("grComposition"); }
  QString title() { return composition->findChild<QLabel*>("stTitle")->text(); }

  std::vector<Row> cells() {
    std::vector<Row> rows;
    for (int row = 0; row < widget_test::GridRows(grid()); ++row) {
      Row cellsOfRow;
      for (int column = 0; column < 3; ++column)
        cellsOfRow.push_back(widget_test::GridCell(grid(), row, column).toStdString());
      rows.push_back(cellsOfRow);
    }
    return rows;
  }

  // Rows + flag + 3 rows of 25 pixels and 3 pixels besides: the grid's
  // height holds every row at the height of one.
  void expectRowsOneHigh() {
    QCOMPARE(grid()->horizontalHeader()->height(), 25);
    for (int row = 0; row < grid()->rowCount(); ++row) QCOMPARE(grid()->rowHeight(row), 25);
    QCOMPARE(grid()->height(), 25 * widget_test::GridRows(grid()) + 3);
  }

  void calculateFormula(const QString& formula) {
    auto* box = child<QLineEdit>("edFormula");
    child<QRadioButton>("rbFormula")->click();
    box->clear();
    QTest::keyClicks(box, formula);
    QTest::mouseClick(child<QPushButton>("btCalc"), Qt::LeftButton);
  }

  void compositionCommand() { child<QAction>("mExtrasComposition")->trigger(); }

private slots:
  void init() {
    QVERIFY(StartWindow());
    composition = window->Composition();
    QVERIFY(composition != nullptr);
    QVERIFY(!composition->isVisible());
  }

  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void formulaCalculateShowsItsComposition() {
    calculateFormula("H2O");
    QVERIFY(window->Calculated);
    compositionCommand();
    QVERIFY(composition->isVisible());
    QVERIFY(!composition->isModal());
    QCOMPARE(title(), QString("Chemical composition of H2O"));
    const std::vector<Row> expected = {{"", "Count", "Percentage"},
                                       {"Hydrogen (H)", "2", "66.67 %"},
                                       {"Oxygen (O)", "1", "33.33 %"},
                                       {"", "", ""},
                                       {"Total", "3", ""}};
    QCOMPARE(cells(), expected);
    QCOMPARE(grid()->height(), 128);
    expectRowsOneHigh();
    QVERIFY(sink.messages.empty());

    // The same command again: the same content, the window still shown.
    compositionCommand();
    QVERIFY(composition->isVisible());
    QCOMPARE(cells(), expected);
    QCOMPARE(title(), QString("Chemical composition of H2O"));
  }

  // Hyphens are gone from the title, as from InputText.
  void titleShowsTheNormalisedFormula() {
    calculateFormula("CH3-CH2-OH");
    compositionCommand();
    QCOMPARE(title(), QString("Chemical composition of CH3CH2OH"));
    QCOMPARE(cells()[1][0], "Carbon (C)");
    QCOMPARE(cells()[3][0], "Hydrogen (H)");
  }

  void nothingHappensWhileNotCalculated() {
    QVERIFY(!window->Calculated);
    compositionCommand();
    QVERIFY(!composition->isVisible());

    // An edit after Calculate clears the flag: no new content, no showing.
    calculateFormula("H2O");
    compositionCommand();
    QTest::mouseClick(composition->findChild<QPushButton*>("btClose"), Qt::LeftButton);
    QVERIFY(!composition->isVisible());
    QTest::keyClicks(child<QLineEdit>("edFormula"), "2");
    QVERIFY(!window->Calculated);
    compositionCommand();
    QVERIFY(!composition->isVisible());
    QCOMPARE(title(), QString("Chemical composition of H2O"));

    calculateFormula("NaCl");
    QTest::mouseClick(child<QPushButton>("btClear"), Qt::LeftButton);
    QVERIFY(!window->Calculated);
    compositionCommand();
    QVERIFY(!composition->isVisible());
    QCOMPARE(title(), QString("Chemical composition of H2O"));
    QVERIFY(sink.messages.empty());
  }

  // The strand type of now picks the table; the complement is counted too.
  void doubleStrandWithUncertainBase() {
    child<QAction>("mOptionsUncertain")->setChecked(true);
    child<QRadioButton>("rbNucleotide")->click();
    child<QComboBox>("cobNucleotide")->setCurrentText("dsDNA");
    QTest::keyClicks(child<QPlainTextEdit>("edNucleotide"), "acgn");
    QTest::mouseClick(child<QPushButton>("btCalc"), Qt::LeftButton);
    QVERIFY(window->Calculated);
    compositionCommand();
    QCOMPARE(title(), QString("Base composition of DNA sequence"));
    QCOMPARE(cells(), (std::vector<Row>{{"", "Count", "Percentage"},
                                        {"Adenine (a)", "1", "12.50 %"},
                                        {"Cytosine (c)", "2", "25.00 %"},
                                        {"Guanine (g)", "2", "25.00 %"},
                                        {"Thymine (t)", "1", "12.50 %"},
                                        {"Uncertain", "2", "25.00 %"},
                                        {"", "", ""},
                                        {"Total", "8", ""}}));
    QCOMPARE(grid()->height(), 203);
    expectRowsOneHigh();

    // Switched to RNA without a new Calculate: t has no row there.
    child<QComboBox>("cobNucleotide")->setCurrentText("dsRNA");
    QVERIFY(window->Calculated);
    compositionCommand();
    QCOMPARE(title(), QString("Base composition of RNA sequence"));
    QCOMPARE(cells()[4][0], std::string("Unknown (t)"));
    QCOMPARE(cells()[1][0], std::string("Adenine (a)"));
  }

  // The selection of now counts, not that of the last Calculate.
  void anotherKindWithoutCalculateShowsItsEmptyRecord() {
    calculateFormula("H2O");
    child<QRadioButton>("rbProtein")->click();
    compositionCommand();
    QVERIFY(composition->isVisible());
    QCOMPARE(title(), QString("Amino acid composition of protein sequence"));
    QCOMPARE(cells(), (std::vector<Row>{{"", "Count", "Percentage"}, {"", "", ""}, {"Total", "0", ""}}));
    QCOMPARE(grid()->height(), 78);
    expectRowsOneHigh();
  }
};

QTEST_MAIN(CompositionCommandTest)
#include "composition_command_qtest.moc"
