// The result in the user's number format: a German desktop writes the
// decimal comma and groups thousands with a point.
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstdlib>

#include "app/main_window.h"
#include "support/widget_test_support.h"

class LocaleTest : public QObject {
  Q_OBJECT

private slots:
  void weightUsesTheSeparatorsReadAtStartUp() {
    widget_test::WatchDialogs();
    TfPonderon window;
    ponderon::RecordingSink sink;
    window.SetMessageSink(&sink);
    QCOMPARE(window.Separators().decimal, std::string(","));
    QCOMPARE(window.Separators().thousands, std::string("."));

    window.findChild<QLineEdit*>("edFormula")->setText("C90H90");
    window.findChild<QPushButton*>("btCalc")->click();
    QVERIFY(sink.messages.empty());
    const QString shown = window.findChild<QLineEdit*>("edPonderon")->text();
    QVERIFY2(QRegularExpression("^1\\.\\d{3},\\d{3}$").match(shown).hasMatch(), qPrintable(shown));
    QCOMPARE(shown.toStdString(), ponderon::FormatWeight(window.ResultWeight, {",", "."}));
    QVERIFY(widget_test::SeenDialogs().isEmpty());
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
