// The Help menu of the real main window: the two pages, the About box and a
// help file that cannot be read while the program runs on.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "support/widget_test_support.h"
#include "ui/help.h"

namespace {

QString FileText(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

class HelpMenuTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    shareDir = QDir::currentPath();
    mainWindow = std::make_unique<TfPonderon>();
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    help = mainWindow->Help();
    QVERIFY(help != nullptr);
    memo = help->findChild<QPlainTextEdit*>("memoHelp");
    QVERIFY(memo != nullptr);
    widget_test::WatchDialogs();
  }

  void cleanup() {
    mainWindow.reset();
    QVERIFY(QDir::setCurrent(shareDir));
  }

  // Either entry closes an open window; the next choice opens its own page.
  void entriesToggleTheShippedPages() {
    action("mHelpNucleotides")->trigger();
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(memo->toPlainText(), FileText("oligo.txt"));

    action("mHelpHelp")->trigger();
    QVERIFY(!help->isVisible());

    action("mHelpHelp")->trigger();
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), FileText("help.txt"));
    QVERIFY(memo->toPlainText().contains("Invalid 3-letter code format!"));
    QVERIFY(widget_test::SeenDialogs().isEmpty());
  }

  void aboutShowsTheInformationBox() {
    action("mHelpAbout")->trigger();
    const QList<widget_test::SeenDialog> seen = widget_test::SeenDialogs();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].caption, QString("About \"Ponderon\""));
    QCOMPARE(seen[0].icon, static_cast<int>(QMessageBox::Information));
    QCOMPARE(seen[0].text,
             QString("Calculation of molecular weight and chemical composition of standard "
                     "molecules, DNA/RNA sequences and proteins.\r\n\r\nVersion 1.0 (build 1.0.0)"));
  }

  // A missing page is reported in an error dialog; the program goes on and
  // the next choice reads the file again.
  void missingPageIsReportedAndTheProgramGoesOn() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(QDir::setCurrent(empty.path()));

    QMetaObject::invokeMethod(action("mHelpHelp"), &QAction::trigger, Qt::QueuedConnection);
    QTRY_COMPARE(widget_test::SeenDialogs().size(), 1);
    const widget_test::SeenDialog error = widget_test::SeenDialogs().at(0);
    QCOMPARE(error.icon, static_cast<int>(QMessageBox::Critical));
    QCOMPARE(error.text, QString("help.txt: No such file or directory"));
    QVERIFY(!help->isVisible());
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(mainWindow->isVisible());

    QFile page("help.txt");
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("Written later");
    page.close();
    QMetaObject::invokeMethod(action("mHelpHelp"), &QAction::trigger, Qt::QueuedConnection);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Written later"));
    QCOMPARE(widget_test::SeenDialogs().size(), 1);
  }

private:
  QAction* action(const char* name) {
    QAction* found = mainWindow->findChild<QAction*>(name);
    if (found == nullptr) qFatal("no action %s", name);
    return found;
  }

  QString shareDir;
  std::unique_ptr<TfPonderon> mainWindow;
  TfHelp* help = nullptr;
  QPlainTextEdit* memo = nullptr;
};

// The application object of the program itself, so that an error escaping a
// handler is caught as it is for the user.
int main(int argc, char** argv) {
  TApplication app(argc, argv);
  HelpMenuTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "help_menu_qtest.moc"
