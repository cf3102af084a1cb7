// The application object: an error that escapes an event handler is shown
// in an error dialog and the program goes on.
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "app/application.h"
#include "app/main_window.h"
#include "support/widget_test_support.h"
#include "ui/help.h"

namespace {

class Thrower : public QObject {
public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("something failed");
    return QObject::event(event);
  }
};

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

private slots:
  void init() { widget_test::WatchDialogs(); }

  void errorOfAHandlerIsShownAndTheLoopGoesOn() {
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(widget_test::SeenDialogs().size(), 1);
    const widget_test::SeenDialog dialog = widget_test::SeenDialogs().first();
    QCOMPARE(dialog.caption, QString("Error"));
    QCOMPARE(dialog.text, QString("something failed"));
    QCOMPARE(dialog.icon, static_cast<int>(QMessageBox::Critical));
  }

  void unreadableHelpFileIsReportedAndTheWindowWorksOn() {
    widget_test::TempShare share({"help.txt"});
    QVERIFY(share.isValid());
    widget_test::ScopedWorkingDirectory here(share.path());
    TfPonderon window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* help = window.findChild<QAction*>("mHelpHelp");
    QMetaObject::invokeMethod(help, &QAction::trigger, Qt::QueuedConnection);
    QTRY_COMPARE(widget_test::SeenDialogs().size(), 1);
    QCOMPARE(widget_test::SeenDialogs().first().caption, QString("Error"));
    QVERIFY(widget_test::SeenDialogs().first().text.contains("help.txt"));
    QVERIFY(window.Help()->isHidden());

    ponderon::RecordingSink sink;
    window.SetMessageSink(&sink);
    window.findChild<QLineEdit*>("edFormula")->setText("H2O");
    window.findChild<QPushButton*>("btCalc")->click();
    QVERIFY(window.Calculated);
    QVERIFY(window.isVisible());
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "application_qtest.moc"
