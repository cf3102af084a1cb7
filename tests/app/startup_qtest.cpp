// Creating the main window from a working folder: a data file that cannot
// be read ends the creation, and a table weight that is not finite is never
// shown as a result.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "support/widget_test_support.h"

class StartupTest : public QObject {
  Q_OBJECT

private slots:
  void init() { widget_test::WatchDialogs(); }
  void cleanup() { QVERIFY2(widget_test::SeenDialogs().isEmpty(), qPrintable(widget_test::DescribeSeenDialogs())); }

  void missingDataFileEndsCreation_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("first") << "elements.txt";
    QTest::newRow("last") << "aa.txt";
  }

  void missingDataFileEndsCreation() {
    QFETCH(QString, missing);
    widget_test::TempShare share({missing});
    QVERIFY(share.isValid());
    widget_test::ScopedWorkingDirectory here(share.path());
    try {
      TfPonderon window;
      QFAIL("the window was created without its data file");
    } catch (const ponderon::FileError& error) {
      QCOMPARE(QString::fromStdString(error.fileName()), missing);
      QCOMPARE(ponderon::StartupErrorText(error),
               "Cannot read the data file \"" + missing.toStdString() + "\": No such file or directory.");
    }
  }

  void weightThatIsNotFiniteIsReportedInsteadOfShown_data() {
    QTest::addColumn<QByteArray>("weightText");
    QTest::addColumn<bool>("calculatedBefore");
    QTest::newRow("infinity") << QByteArray("     Inf") << false;
    QTest::newRow("not a number") << QByteArray("     nan") << true;
  }

  void weightThatIsNotFiniteIsReportedInsteadOfShown() {
    QFETCH(QByteArray, weightText);
    QFETCH(bool, calculatedBefore);
    widget_test::TempShare share;
    QVERIFY(share.isValid());
    // Columns: name 1-15, symbol 17-18, weight 24-31.
    QVERIFY(share.Write("elements.txt", "Hydrogen        H       1.008\nBroken          Xx     " + weightText + "\n"));
    widget_test::ScopedWorkingDirectory here(share.path());
    TfPonderon window;
    ponderon::RecordingSink sink;
    window.SetMessageSink(&sink);

    auto* formula = window.findChild<QLineEdit*>("edFormula");
    auto* result = window.findChild<QLineEdit*>("edPonderon");
    formula->setText("H2");
    window.findChild<QPushButton*>("btCalc")->click();
    QCOMPARE(result->text(), QString(window.Separators().decimal == "." ? "2.016" : "2,016"));

    formula->setText("H2Xx");
    window.Calculated = calculatedBefore;
    window.findChild<QPushButton*>("btCalc")->click();
    const ponderon::Message expected{
        ponderon::MessageKind::Error, "Invalid data",
        "The molecular weight cannot be computed: a weight in the data files is not a finite number!"};
    QCOMPARE(sink.messages, std::vector<ponderon::Message>{expected});
    QVERIFY(result->text().isEmpty());
    QCOMPARE(window.Calculated, calculatedBefore);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_qtest.moc"
