// Drives the help window directly, with help files written into a temporary
// working directory.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

#include "common/file_error.h"
#include "ui/help.h"

class HelpWindowTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid());
    savedDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
    help = std::make_unique<TfHelp>();
    memo = help->findChild<QPlainTextEdit*>("memoHelp");
    closeButton = help->findChild<QPushButton*>("btClose");
    QVERIFY(memo != nullptr);
    QVERIFY(closeButton != nullptr);
  }

  void cleanup() {
    help.reset();
    QVERIFY(QDir::setCurrent(savedDir));
    workDir.reset();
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

    help->TogglePage("oligo.txt");
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Base codes\n"));

    help->TogglePage("help.txt");
    QVERIFY(!help->isVisible());

    help->TogglePage("help.txt");
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Program help\n"));
  }

  void closeButtonHidesAndKeepsTheText() {
    writeFile("help.txt", "Program help");
    help->TogglePage("help.txt");
    QVERIFY(help->isVisible());

    QTest::mouseClick(closeButton, Qt::LeftButton);
    QVERIFY(!help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Program help"));

    // Closed by the button, the next choice opens it again rather than closing.
    help->TogglePage("help.txt");
    QVERIFY(help->isVisible());
  }

  // Lying behind another window still counts as open: the choice closes it.
  void closesFromBehindAndReopensInFront() {
    writeFile("help.txt", "Program help");
    help->TogglePage("help.txt");
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    help->TogglePage("help.txt");
    QVERIFY(!help->isVisible());
    help->TogglePage("help.txt");
    QVERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(help.get()));
  }

  void rereadsAFileChangedOnDisk() {
    writeFile("oligo.txt", "first text");
    help->TogglePage("oligo.txt");
    help->TogglePage("oligo.txt");

    writeFile("oligo.txt", "second text");
    help->TogglePage("oligo.txt");
    QCOMPARE(memo->toPlainText(), QString("second text"));
  }

  void emptyFileOpensAnEmptyWindow() {
    writeFile("help.txt", "an earlier page");
    help->TogglePage("help.txt");
    help->TogglePage("help.txt");

    writeFile("oligo.txt", "");
    help->TogglePage("oligo.txt");
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString());
  }

  void showsEveryLineEndAsALineAndDecodesUtf8() {
    writeFile("help.txt", "crlf\r\nlf\ncr\rlast 5\xe2\x80\xb2 \xc2\xb5g");
    help->TogglePage("help.txt");
    QCOMPARE(memo->blockCount(), 4);
    QCOMPARE(memo->document()->findBlockByNumber(0).text(), QString("crlf"));
    QCOMPARE(memo->document()->findBlockByNumber(1).text(), QString("lf"));
    QCOMPARE(memo->document()->findBlockByNumber(2).text(), QString("cr"));
    QCOMPARE(memo->document()->findBlockByNumber(3).text(), QString::fromUtf8("last 5\u2032 \u00b5g"));
  }

  void unreadableFile_data() {
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << false << QString("No such file or directory");
    QTest::newRow("a folder of that name") << true << QString("Is a directory");
  }

  // The error names the file; the window stays hidden and empty, and the next
  // choice tries the file again.
  void unreadableFile() {
    QFETCH(bool, asFolder);
    QFETCH(QString, reason);

    writeFile("oligo.txt", "an earlier page");
    help->TogglePage("oligo.txt");
    help->TogglePage("oligo.txt");
    if (asFolder) QVERIFY(QDir().mkdir("help.txt"));

    bool thrown = false;
    try {
      help->TogglePage("help.txt");
    } catch (const ponderon::FileError& error) {
      thrown = true;
      QCOMPARE(QString::fromStdString(error.fileName()), QString("help.txt"));
      QCOMPARE(QString::fromStdString(error.reason()), reason);
      QCOMPARE(QString(error.what()), "help.txt: " + reason);
    }
    QVERIFY(thrown);
    QVERIFY(!help->isVisible());
    QCOMPARE(memo->toPlainText(), QString());

    if (asFolder) QVERIFY(QDir().rmdir("help.txt"));
    writeFile("help.txt", "Program help");
    help->TogglePage("help.txt");
    QVERIFY(help->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Program help"));
  }

  // Long lines wrap at the box's width: nothing scrolls sideways.
  void longLinesWrap() {
    writeFile("help.txt", QByteArray(2000, 'x'));
    help->TogglePage("help.txt");
    QVERIFY(QTest::qWaitForWindowExposed(help.get()));
    QCOMPARE(memo->blockCount(), 1);
    QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
  }

private:
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
  }

  std::unique_ptr<QTemporaryDir> workDir;
  QString savedDir;
  std::unique_ptr<TfHelp> help;
  QPlainTextEdit* memo = nullptr;
  QPushButton* closeButton = nullptr;
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_qtest.moc"
