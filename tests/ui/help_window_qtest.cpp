// The help window and the Help menu of the real main window: the two pages,
// the About box, help files written into the window's working folder, and a
// help file that cannot be read while the program runs on.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>

#include "app/application.h"
#include "support/main_window_under_test.h"
#include "support/widget_test_support.h"
#include "ui/help.h"

namespace {

QString ShippedText(const QString& name) {
  QFile file(QStringLiteral(PONDERON_SHARE_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

class HelpWindowTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private slots:
  // A copy of the shipped files, so that a test may change the help pages.
  void init() {
    share.emplace();
    QVERIFY(share->isValid());
    QVERIFY(StartWindow(share->path()));
    help = window->Help();
    memo = help->findChild<QPlainTextEdit*>("memoHelp");
    closeButton = help->findChild<QPushButton*>("btClose");
    QVERIFY(memo != nullptr);
    QVERIFY(closeButton != nullptr);
  }

  void cleanup() {
    const QString unexpected = StopWindow();
    share.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    QVERIFY2(sink.messages.empty(), "a message was not looked at");
  }

  // Either entry closes an open window; the next choice opens its own page.
  void entriesToggleTheShippedPages() {
    page("mHelpNucleotides");
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(memo->toPlainText(), ShippedText("oligo.txt"));

    page("mHelpHelp");
    QVERIFY(!help->isVisible());

    page("mHelpHelp");
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), ShippedText("help.txt"));
    QVERIFY(memo->toPlainText().contains("Invalid 3-letter code format!"));
  }

  void aboutShowsTheInformationBox() {
    action("mHelpAbout")->trigger();
    const ponderon::Message about{ponderon::MessageKind::Information, "About \"Ponderon\"",
                                  "Calculation of molecular weight and chemical composition of standard "
                                  "molecules, DNA/RNA sequences and proteins.\r\n\r\nVersion 1.0.0"};
    QCOMPARE(takeMessages(), std::vector<ponderon::Message>{about});
  }

  void layout() {
    QCOMPARE(help->objectName(), QString("fHelp"));
    QCOMPARE(help->windowTitle(), QString("Molecular weight calculator"));
    QCOMPARE(help->size(), QSize(1245, 594));
    QCOMPARE(help->minimumSize(), help->maximumSize());
    QCOMPARE(help->pos(), QPoint(202, 148));
    const Qt::WindowFlags flags = help->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!help->isVisible());

    QCOMPARE(memo->geometry(), QRect(12, 10, 1220, 513));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
    QCOMPARE(memo->font().pixelSize(), 15);
    QCOMPARE(memo->font().styleHint(), QFont::TypeWriter);
    QCOMPARE(memo->accessibleName(), QString("Help text"));

    QCOMPARE(closeButton->text(), QString("Close"));
    QCOMPARE(closeButton->geometry(), QRect(1138, 552, 94, 31));
  }

  // One choice opens a page, the next choice of either page closes the window
  // without switching; the choice after that opens the page asked for.
  void togglesBetweenOpenAndClosed() {
    writeFile("oligo.txt", "Base codes\n");
    writeFile("help.txt", "Program help\n");

    page("mHelpNucleotides");
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Base codes\n"));

    page("mHelpHelp");
    QVERIFY(!help->isVisible());

    page("mHelpHelp");
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Program help\n"));
  }

  void closeButtonHidesAndKeepsTheText() {
    writeFile("help.txt", "Program help");
    page("mHelpHelp");
    QVERIFY(help->isVisible());

    QTest::mouseClick(closeButton, Qt::LeftButton);
    QVERIFY(!help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Program help"));

    // Closed by the button, the next choice opens it again rather than closing.
    page("mHelpHelp");
    QVERIFY(help->isVisible());
  }

  // Lying behind another window still counts as open: the choice closes it.
  void closesFromBehindAndReopensInFront() {
    writeFile("help.txt", "Program help");
    page("mHelpHelp");
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    page("mHelpHelp");
    QVERIFY(!help->isVisible());
    page("mHelpHelp");
    QVERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(help));
  }

  void rereadsAFileChangedOnDisk() {
    writeFile("oligo.txt", "first text");
    page("mHelpNucleotides");
    page("mHelpNucleotides");

    writeFile("oligo.txt", "second text");
    page("mHelpNucleotides");
    QCOMPARE(memo->toPlainText(), QString("second text"));
  }

  void emptyFileOpensAnEmptyWindow() {
    writeFile("help.txt", "an earlier page");
    page("mHelpHelp");
    page("mHelpHelp");

    writeFile("oligo.txt", "");
    page("mHelpNucleotides");
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString());
  }

  void showsEveryLineEndAsALineAndDecodesUtf8() {
    writeFile("help.txt", "crlf\r\nlf\ncr\rlast 5\xe2\x80\xb2 \xc2\xb5g");
    page("mHelpHelp");
    QCOMPARE(memo->blockCount(), 4);
    QCOMPARE(memo->document()->findBlockByNumber(0).text(), QString("crlf"));
    QCOMPARE(memo->document()->findBlockByNumber(1).text(), QString("lf"));
    QCOMPARE(memo->document()->findBlockByNumber(2).text(), QString("cr"));
    QCOMPARE(memo->document()->findBlockByNumber(3).text(), QString::fromUtf8("last 5\u2032 \u00b5g"));
  }

  void unreadableFile_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("help.txt missing") << "mHelpHelp"
                                      << "help.txt" << false << "No such file or directory";
    QTest::newRow("oligo.txt missing") << "mHelpNucleotides"
                                       << "oligo.txt" << false << "No such file or directory";
    QTest::newRow("a folder named help.txt") << "mHelpHelp"
                                             << "help.txt" << true << "Is a directory";
  }

  // The error dialog names the file and the reason; the window stays hidden
  // and empty, the program goes on, and the next choice tries the file again.
  void unreadableFile() {
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(bool, asFolder);
    QFETCH(QString, reason);

    writeFile("oligo.txt", "an earlier page");
    page("mHelpNucleotides");
    page("mHelpNucleotides");
    QVERIFY(QFile::remove(file));
    if (asFolder) QVERIFY(QDir().mkdir(file));

    page(qPrintable(item));
    const ponderon::Message error =
        widget_test::Failure(("Cannot read \"" + file + "\": " + reason).toStdString());
    QCOMPARE(takeMessages(), std::vector<ponderon::Message>{error});
    QVERIFY(!help->isVisible());
    QCOMPARE(memo->toPlainText(), QString());

    edFormula()->setText("H2O");
    calculate();
    QCOMPARE(edPonderon()->text(), QString("18.015"));

    if (asFolder) QVERIFY(QDir().rmdir(file));
    writeFile(file, "Written later");
    page(qPrintable(item));
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Written later"));
    QVERIFY(takeMessages().empty());
  }

  // Long lines wrap at the box's width: nothing scrolls sideways.
  void longLinesWrap() {
    writeFile("help.txt", QByteArray(2000, 'x'));
    page("mHelpHelp");
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(memo->blockCount(), 1);
    QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
  }

private:
  void page(const char* item) { action(item)->trigger(); }

  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
  }

  std::optional<widget_test::TempShare> share;
  TfHelp* help = nullptr;
  QPlainTextEdit* memo = nullptr;
  QPushButton* closeButton = nullptr;
};

// The application object of the program itself, so that an error escaping a
// handler is caught as it is for the user.
int main(int argc, char** argv) {
  TApplication app(argc, argv);
  HelpWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "help_window_qtest.moc"
