// The application object: an error that escapes an event handler is reported
// in an error dialog and the program goes on.
#include <QMessageBox>
#include <QTest>
#include <stdexcept>

#include "app/application.h"
#include "support/main_window_under_test.h"

namespace {

class Thrower : public QObject {
public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("something failed");
    return QObject::event(event);
  }
};

}  // namespace

class ApplicationTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void errorOfAHandlerIsReportedAndTheLoopGoesOn() {
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(sink.messages.size(), std::size_t{1});
    QCOMPARE(takeMessages(), std::vector<ponderon::Message>{widget_test::Failure("something failed")});

    edFormula()->setText("H2O");
    calculate();
    QCOMPARE(edPonderon()->text(), QString("18.015"));
    QVERIFY(window->isVisible());
  }

  // Without a sink of its own, the application shows a real error dialog.
  void ownSinkShowsAnErrorDialog() {
    qobject_cast<TApplication*>(qApp)->SetMessageSink(nullptr);
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(widget_test::SeenDialogs().size(), 1);
    const widget_test::SeenDialog dialog = widget_test::SeenDialogs().first();
    QCOMPARE(dialog.caption, QString("Error"));
    QCOMPARE(dialog.text, QString("something failed"));
    QCOMPARE(dialog.icon, static_cast<int>(QMessageBox::Critical));
    widget_test::WatchDialogs();  // seen as expected
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "application_qtest.moc"
