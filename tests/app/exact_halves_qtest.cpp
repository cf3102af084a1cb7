// The result box shows a weight that is an exact half at the fourth decimal
// rounded away from zero, whatever the order of the formula's elements or of
// a sequence's codes: the weight is summed as exact decimals.
#include <QTest>

#include "support/exact_halves.h"
#include "support/main_window_under_test.h"

class ExactHalvesTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  // `shown` with the window's own decimal separator.
  QString inWindowsSeparator(const std::string& shown) {
    return QString::fromStdString(shown).replace('.', QString::fromStdString(window->Separators().decimal));
  }

  void expectNothingElseShown() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

private slots:
  void formulasWithTheShippedTable() {
    QVERIFY(StartWindow());
    for (const ponderon::test::THalfFormula& half : ponderon::test::HalfFormulas(12)) {
      for (const std::vector<ponderon::test::THalfGroup>& order : ponderon::test::EveryOrder(half)) {
        const QString formula = QString::fromStdString(ponderon::test::Written(order));
        edFormula()->setText(formula);
        calculate();
        QVERIFY2(takeMessages().empty(), qPrintable(formula));
        QVERIFY2(edPonderon()->text() == inWindowsSeparator(half.shown),
                 qPrintable(formula + " shows " + edPonderon()->text() + ", not " +
                            QString::fromStdString(half.shown)));
      }
    }
    expectNothingElseShown();
  }

  // tests/fixtures/half_weights: DNA a 313.2105, t 304.2005; amino acids
  // G 57.0515, W 186.2135.
  void sequencesWithFourDecimalTables() {
    QVERIFY(StartWindow(QStringLiteral(PONDERON_FIXTURES_DIR "/half_weights")));
    struct Case {
      bool protein;
      const char* sequence;
      const char* shown;
    };
    const Case cases[] = {
        // a + 2 t - 61.96 = 859.6515
        {false, "att", "859.652"},
        {false, "tat", "859.652"},
        {false, "tta", "859.652"},
        // 3 W + 2 G = 672.7435
        {true, "WGWWG", "672.744"},
        {true, "GGWWW", "672.744"},
        {true, "WWWGG", "672.744"},
    };
    for (const Case& c : cases) {
      (c.protein ? edProtein() : edNucleotide())->setPlainText(QString::fromLatin1(c.sequence));
      radio(c.protein ? "rbProtein" : "rbNucleotide")->setChecked(true);
      calculate();
      QVERIFY2(takeMessages().empty(), c.sequence);
      QVERIFY2(edPonderon()->text() == inWindowsSeparator(c.shown),
               qPrintable(QString::fromLatin1(c.sequence) + " shows " + edPonderon()->text()));
      QVERIFY(window->Calculated);
    }
    expectNothingElseShown();
  }
};

QTEST_MAIN(ExactHalvesTest)
#include "exact_halves_qtest.moc"
