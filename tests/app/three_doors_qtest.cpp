// The same file through the three doors: loaded into the sequence box and
// weighed, weighed in the table of every record, and weighed by the command
// line. Each door gives the same weight or the same message.
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include "support/main_window_under_test.h"
#include "support/test_files.h"
#include "ui/batch_table.h"
#include "ui/batch_table_rules.h"
#include "ui/comp.h"

namespace {

constexpr int kMessageColumn = static_cast<int>(ponderon::TBatchColumn::Message);
constexpr int kWeightColumn = static_cast<int>(ponderon::TBatchColumn::Weight);

QByteArray Utf16(const QString& text) {
  QByteArray bytes("\xFF\xFE");
  for (const QChar c : text) {
    bytes += static_cast<char>(c.unicode() & 0xFF);
    bytes += static_cast<char>(c.unicode() >> 8);
  }
  return bytes;
}

QByteArray Gzip(const QByteArray& text) {
  return QByteArray::fromStdString(ponderon::test::Gzip(text.toStdString()));
}

// A door's answer: the weight shown, or the message given.
QString Answer(const QString& weight, const QString& message) { return weight.isEmpty() ? message : weight; }

}  // namespace

class ThreeDoorsTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  QTemporaryDir files;

  QString write(const QString& name, const QByteArray& bytes) {
    QFile file(files.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
  }

  // The message a sink shows, or the weight in the result box.
  QString boxAnswer() {
    const std::vector<ponderon::Message> messages = takeMessages();
    QString message;
    for (const ponderon::Message& m : messages) message = QString::fromStdString(m.text);
    return Answer(edPonderon()->text(), message);
  }

  QString throughTheBox(const QString& path, bool readBack) {
    try {
      window->LoadFileIntoBox(edProtein(), path);
    } catch (const ponderon::FileError& error) {
      return QString::fromStdString(ponderon::CannotReadMessage(error));
    }
    radio("rbProtein")->setChecked(true);
    if (readBack) {
      // An edit that changes nothing: the box is read back, not the file.
      QTextCursor cursor(edProtein()->document());
      cursor.movePosition(QTextCursor::End);
      cursor.insertText("x");
      cursor.deletePreviousChar();
    }
    calculate();
    return boxAnswer();
  }

  QString throughTheTable(const QString& path) {
    radio("rbProtein")->setChecked(true);
    TfBatchTable* table = window->OpenBatchTable(path);
    QSignalSpy finished(table, &TfBatchTable::Finished);
    if (table->IsRunning() && !finished.wait(10000)) return "the table never finished";
    const QAbstractItemModel* rows = table->findChild<QTableView*>("grBatch")->model();
    QString answer = rows->rowCount() != 1 ? QString("%1 rows").arg(rows->rowCount())
                                           : Answer(rows->index(0, kWeightColumn).data().toString(),
                                                    rows->index(0, kMessageColumn).data().toString());
    // A file the table cannot read at all gives no row: its status says why.
    const QString status = table->findChild<QLabel*>("stStatus")->text();
    if (rows->rowCount() == 0 && status.startsWith("Stopped: ")) answer = status.mid(9).section("; ", 0, 0);
    table->close();
    return answer;
  }

  QString throughTheCommandLine(const QString& path) {
    QProcess cli;
    cli.setWorkingDirectory(PONDERON_SHARE_DIR);
    cli.start(PONDERON_CLI, {"protein", "--no-header", "-f", path});
    if (!cli.waitForFinished(10000)) return "the command line never finished";
    const QStringList columns = QString::fromUtf8(cli.readAllStandardOutput()).trimmed().split('\t');
    QString message = QString::fromUtf8(cli.readAllStandardError()).trimmed();
    // "ponderon-cli: FILE: p1: Invalid ..." names the program, the file and
    // the record first.
    message.remove(QRegularExpression("^ponderon-cli: ([^ ]*: )?(p1: )?(?=Invalid|Nothing)"));
    message.remove(QRegularExpression("^ponderon-cli: "));
    return Answer(columns.size() > 3 ? columns[3] : QString(), message);
  }

private slots:
  void init() { QVERIFY(StartWindow()); }

  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void sameFileSameAnswer_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("answer");
    const QString weight = "358.501";  // MKV
    QTest::newRow("plain") << QByteArray(">p1\nMKV\n") << weight;
    QTest::newRow("a byte-order mark before the header") << QByteArray("\xEF\xBB\xBF>p1\nMKV\n") << weight;
    QTest::newRow("a line separator inside") << QByteArray(">p1\nMK\xE2\x80\xA8V\n") << weight;
    QTest::newRow("a paragraph separator ends the header") << QByteArray(">p1\xE2\x80\xA9MKV") << weight;
    QTest::newRow("gzip") << Gzip(">p1\nMKV\n") << weight;
    QTest::newRow("gzip with a mark and CR LF") << Gzip("\xEF\xBB\xBF>p1\r\nMK\r\nV\r\n") << weight;
    QTest::newRow("blank lines before the header") << QByteArray("\n  \n\r\n>p1\nMKV\n") << weight;
    QTest::newRow("lone CR") << QByteArray(">p1\rMK\rV\r") << weight;
    QTest::newRow("CR LF") << QByteArray(">p1\r\nMK\r\nV\r\n") << weight;
    QTest::newRow("UTF-16") << Utf16(">p1\r\nMKV\r\n") << weight;
    QTest::newRow("no header") << QByteArray("MK\nV") << weight;
    QTest::newRow("a frame mark is a character")
        << QByteArray(">p1\nMK\xEF\xB7\x90V\n")
        << QString::fromUtf8("Invalid character \"\xEF\xB7\x90\" at position 3!");
    QTest::newRow("a bad character after a line separator")
        << QByteArray(">p1\nMK\xE2\x80\xA8*V\n") << QString("Invalid character \"*\" at position 3!");
  }

  void sameFileSameAnswer() {
    QFETCH(QByteArray, file);
    QFETCH(QString, answer);
    const QString path = write("p.fa", file);
    QCOMPARE(throughTheBox(path, false), answer);
    QCOMPARE(throughTheBox(path, true), answer);
    QCOMPARE(throughTheTable(path), answer);
    QCOMPARE(throughTheCommandLine(path), answer);
  }

  // The composition of a record is the same table, as wide, from the main
  // window and from a row of the table of records.
  void theCompositionIsOneTableFromEitherWindow() {
    const QString path = write("p.fa", ">p1\nMKV\n");
    QCOMPARE(throughTheBox(path, false), QString("358.501"));
    action("mExtrasComposition")->trigger();
    TfComposition* composition = window->Composition();
    QVERIFY(composition->isVisible());
    const QSize fromTheMainWindow = composition->size();
    const int labelColumn = composition->findChild<QTableWidget*>("grComposition")->verticalHeader()->width();
    composition->close();

    TfBatchTable* table = window->OpenBatchTable(path);
    QSignalSpy finished(table, &TfBatchTable::Finished);
    if (table->IsRunning()) QVERIFY(finished.wait(10000));
    auto* grid = table->findChild<QTableView*>("grBatch");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(composition->isVisible());
    QCOMPARE(composition->size(), fromTheMainWindow);
    QCOMPARE(composition->findChild<QTableWidget*>("grComposition")->verticalHeader()->width(), labelColumn);
    table->close();
  }

  // A program is no text of molecules: every door says so, naming the file.
  void aBinaryFileIsRefusedByEveryDoor() {
    const QString path = write("program", QByteArray("\x7F"
                                                     "ELF\x02\x01\x01\0\0\0",
                                                     10) +
                                              QByteArray(500, 'M'));
    const QString refused = "Cannot read \"" + path + "\": a binary file, not a text of molecules";
    QCOMPARE(throughTheBox(path, false), refused);
    QCOMPARE(throughTheTable(path), refused);
    QCOMPARE(throughTheCommandLine(path), refused);
  }
};

QTEST_MAIN(ThreeDoorsTest)
#include "three_doors_qtest.moc"
