// The result in the user's number format: a German desktop writes the
// decimal comma and groups thousands with a point.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <cstdlib>

#include "support/main_window_under_test.h"

class LocaleTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void weightUsesTheSeparatorsReadAtStartUp() {
    QCOMPARE(window->Separators().decimal, std::string(","));
    QCOMPARE(window->Separators().thousands, std::string("."));
    edFormula()->setText("C90H90");
    calculate();
    QVERIFY(takeMessages().empty());
    // 90 x 12.011 + 90 x 1.008
    QCOMPARE(edPonderon()->text(), QString("1.171,710"));
  }

  // Ten tryptophans (186.214) and X, any of the twenty: glycine (57.052) at
  // the lightest, tryptophan at the heaviest.
  void theNoteOnUncertainCodesUsesThemToo() {
    window->findChild<QAction*>("mOptionsUncertain")->trigger();
    edProtein()->setPlainText("WWWWWWWWWWX");
    calculate();
    QCOMPARE(takeMessages().size(), std::size_t{1});
    QCOMPARE(edPonderon()->text(), QString("1.862,140"));
    QCOMPARE(child<QLabel>("stLeftOut")->text(),
             QString("1 uncertain code left out of this weight\nThe molecule weighs 1.919,192 to 2.048,354"));
  }
};

int main(int argc, char** argv) {
  // Qt reads the locale from the environment and has its own locale data, so
  // this works whether or not the system has the German locale installed.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  QApplication app(argc, argv);
  LocaleTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "locale_qtest.moc"
