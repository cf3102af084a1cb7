// What a sequence box takes from a file: no more text than it holds (a file
// past that is refused with a word on where it can go, also when only its
// decompressed text turns out too large), and a load that waits for its input
// can always be cancelled, by the progress dialog or by closing the window;
// what the user clicks in the window during a load is not taken afterwards;
// Clear gives the memory of a large box back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QClipboard>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <fstream>
#include <thread>

#include "app/sequence_box.h"
#include "support/main_window_under_test.h"
#include "support/named_pipe.h"
#include "support/sanitized.h"

namespace {

const char* const kPointer =
    " Extras, \"Weigh every record of a file\u2026\" weighs a file of any size, record by record.";

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Keeps writing `C` into a named pipe, without ever blocking, until stopped:
// a program that never stops writing.
class EndlessWriter {
public:
  explicit EndlessWriter(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NONBLOCK)) {
    thread_ = std::thread([this] {
      const std::string block(1 << 16, 'C');
      while (!stop_) {
        if (::write(fd_, block.data(), block.size()) < 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~EndlessWriter() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  EndlessWriter(const EndlessWriter&) = delete;
  EndlessWriter& operator=(const EndlessWriter&) = delete;

private:
  int fd_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

class BoxLimitTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  QTemporaryDir files;

  TSequenceBox* box() { return static_cast<TSequenceBox*>(edNucleotide()); }
  QString path(const char* name) { return files.filePath(QString::fromLatin1(name)); }
  QString gzip(const char* name, const std::string& text) {
    gzFile file = gzopen(QFile::encodeName(path(name)).constData(), "wb1");
    gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
    gzclose(file);
    return path(name);
  }
  // Runs `work`, and does `meanwhile` once its progress dialog shows.
  void whileProgressShows(const std::function<void()>& work, const std::function<void()>& meanwhile) {
    window->SetProgressDelay(0);
    QTimer poll;
    bool done = false;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* progress = window->findChild<QProgressDialog*>();
      if (done || progress == nullptr || !progress->isVisible()) return;
      done = true;
      meanwhile();
    });
    poll.start(10);
    work();
    QVERIFY2(done, "no progress dialog showed");
  }
  // The box and the state the user sees are as they were before.
  void expectNothingChanged() {
    // Calculate's empty line included.
    QCOMPARE(box()->Text(), QString("gg\n\n"));
    QVERIFY(window->Calculated);
    QVERIFY(window->isVisible());
  }

private slots:
  void init() {
    QVERIFY(StartWindow());
    box()->setPlainText("gg");
    calculate();
    QVERIFY(window->Calculated);
  }
  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  // A file whose size on disk is past the limit is refused before anything
  // is read: a text over 2 GiB is one a box's document cannot hold at all.
  void aFileLargerThanABoxIsRefusedAtOnce() {
    const QString big = path("genome.fa");
    {
      QFile file(big);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.resize(2'300'000'000));  // sparse: no disk is used
    }
    window->LoadFileIntoBox(box(), big);
    QCOMPARE(takeMessages(),
             std::vector{widget_test::Failure(
                 std::string("\"genome.fa\" is 2.3 GB, more than the 300 MB of text a sequence box holds.") +
                 kPointer)});
    expectNothingChanged();
  }

  // A small archive, or a pipe that never ends, is refused once its text
  // crosses the limit.
  void textThatTurnsOutLargerIsRefusedWhenItCrossesTheLimit_data() {
    QTest::addColumn<bool>("pipe");
    QTest::newRow("a gzip of 3 MB of text") << false;
    QTest::newRow("a pipe that never ends") << true;
  }
  void textThatTurnsOutLargerIsRefusedWhenItCrossesTheLimit() {
    QFETCH(bool, pipe);
    window->SetBoxTextLimit(1'000'000);
    ponderon::test::NamedPipe fifo;
    std::optional<EndlessWriter> writer;
    QString file;
    if (pipe) {
      writer.emplace(fifo.path());
      file = QString::fromStdString(fifo.path());
    } else {
      file = gzip("small.fa.gz", ">x\n" + std::string(3'000'000, 'C'));
      QVERIFY(QFileInfo(file).size() < 1'000'000);
    }
    window->LoadFileIntoBox(box(), file);
    const std::string name = QFileInfo(file).fileName().toStdString();
    QCOMPARE(takeMessages(),
             std::vector{widget_test::Failure(
                 "\"" + name + "\" holds more than the 1.0 MB of text a sequence box holds." + kPointer)});
    expectNothingChanged();
  }

  // A paste that would take the box past its limit is not taken; one that
  // fits is, over the selection it replaces.
  void aPastePastTheLimitIsRefused() {
    window->SetBoxTextLimit(10);
    QApplication::clipboard()->setText("acgtacgtac");
    box()->selectAll();  // "gg" and Calculate's two line breaks
    box()->paste();
    QCOMPARE(box()->Text(), QString("acgtacgtac"));
    QVERIFY(takeMessages().empty());
    box()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText("a");
    box()->paste();
    QCOMPARE(
        takeMessages(),
        std::vector{widget_test::Failure(
            std::string("With the text pasted the box would hold 11 bytes, more than the 10 bytes of text a "
                        "sequence box holds.") +
            kPointer)});
    QCOMPARE(box()->Text(), QString("acgtacgtac"));
  }

  // A pipe that brings nothing, whether its writer is there or not (then
  // even opening it waits), is cancelled from the progress dialog.
  void aStalledPipeIsCancelled_data() {
    QTest::addColumn<bool>("writer");
    QTest::newRow("a writer that writes nothing") << true;
    QTest::newRow("no writer at all") << false;
  }
  void aStalledPipeIsCancelled() {
    QFETCH(bool, writer);
    std::optional<ponderon::test::NamedPipe> fifo;
    QString file = path("lonely.fifo");
    if (writer) {
      fifo.emplace();
      file = QString::fromStdString(fifo->path());
    } else {
      QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    }
    whileProgressShows([&] { window->LoadFileIntoBox(box(), file); },
                       [this] { window->findChild<QProgressDialog*>()->cancel(); });
    QVERIFY(takeMessages().empty());
    expectNothingChanged();
  }

  void closingTheWindowCancelsAStalledLoad() {
    ponderon::test::NamedPipe fifo;
    whileProgressShows([&] { window->LoadFileIntoBox(box(), QString::fromStdString(fifo.path())); },
                       [this] { window->close(); });
    QCOMPARE(box()->Text(), QString("gg\n\n"));
    QTRY_VERIFY(!window->isVisible());
  }

  // Before its progress dialog shows, a load keeps the window painting; a
  // click on Clear meanwhile is dropped, not run once the file is in.
  void aClickDuringTheLoadIsNotTakenAfterwards() {
    window->SetProgressDelay(60'000);
    ponderon::test::NamedPipe fifo;
    QTimer::singleShot(50, this, [&] {
      QTest::mouseClick(child<QPushButton>("btClear"), Qt::LeftButton);
      QTest::keyClick(box(), Qt::Key_A);
      fifo.Write("acgt\n");
      fifo.Close();
    });
    window->LoadFileIntoBox(box(), QString::fromStdString(fifo.path()));
    QCOMPARE(box()->Text(), QString("acgt\n"));
    QVERIFY(!window->Calculated);
    calculate();
    QVERIFY(window->InputText == "acgt");
  }

  // A large box weighed and cleared leaves the program about as large as it
  // was before the load.
  void clearGivesTheMemoryOfALargeBoxBack() {
#ifdef PONDERON_SANITIZED
    QSKIP("a sanitizer's allocator keeps freed memory in quarantine");
#endif
    const QString file = path("one-line.fa");
    {
      std::ofstream out(QFile::encodeName(file).toStdString());
      out << ">one line\n" << std::string(60'000'000, 'a') << '\n';
    }
    child<QComboBox>("cobNucleotide")->setCurrentText("dsDNA");
    const long before = ResidentKilobytes();
    window->LoadFileIntoBox(box(), file);
    calculate();
    QVERIFY(ResidentKilobytes() - before > 100'000);
    child<QPushButton>("btClear")->click();
    const long after = ResidentKilobytes();
    QVERIFY2(after - before < 20'000,
             qPrintable(QString("%1 kB more than before the load").arg(after - before)));
  }
};

QTEST_MAIN(BoxLimitTest)
#include "box_limit_qtest.moc"
