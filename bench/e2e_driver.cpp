// End to end on the real main window, offscreen: loads a file into a
// sequence box through the same code as the open-folder picture (without the
// dialog), presses Calculate twice, opens the composition window, types a key
// and presses Calculate again, then Clear; prints the wall time of each step, the longest
// the event loop waited during the load, and the memory at rest and at its
// peak. At the end it checks that Calculate read exactly the file's sequence.
//
// usage: e2e_driver FILE ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters
// Run it with share/ as the working directory.
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "common/text_input.h"
#include "ui/comp.h"

namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Closes message boxes the run raises (an uncertain-code warning, say).
class QuietSink final : public ponderon::MessageSink {
public:
  void Show(const ponderon::Message& message) override {
    std::fprintf(stderr, "message: %s\n", message.text.c_str());
  }
};

// The sequence of a file as the program must read it, worked out here on its
// own: the first line skipped when it begins with ">", the line ends dropped.
std::string SequenceOfFile(const std::string& bytes) {
  std::size_t start = 0;
  if (!bytes.empty() && bytes[0] == '>') {
    start = bytes.find_first_of("\r\n");
    if (start == std::string::npos) return {};
  }
  std::string sequence;
  sequence.reserve(bytes.size() - start);
  for (std::size_t i = start; i < bytes.size(); ++i)
    if (bytes[i] != '\r' && bytes[i] != '\n') sequence += bytes[i];
  return sequence;
}

// The longest time between two turns of the event loop while it watches.
class LoopWatch {
public:
  LoopWatch() {
    // Not 0: a timer of 0 ms waits while any other event is pending, which
    // the window's painting and input do not.
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.nsecsElapsed());
      clock_.restart();
    });
  }
  void Start() {
    longest_ = 0;
    clock_.start();
    timer_.start();
  }
  double Stop() {
    timer_.stop();
    longest_ = std::max(longest_, clock_.nsecsElapsed());
    return static_cast<double>(longest_) / 1e9;
  }

private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString kind = QString::fromLocal8Bit(argv[2]);
  const bool protein = kind.endsWith("letter") || kind.endsWith("letters");

  TfPonderon window;
  QuietSink sink;
  window.SetMessageSink(&sink);
  window.show();
  app.processEvents();

  auto* box = window.findChild<QPlainTextEdit*>(protein ? "edProtein" : "edNucleotide");
  auto* combo = window.findChild<QComboBox*>(protein ? "cobProtein" : "cobNucleotide");
  combo->setCurrentText(protein ? (kind == "1-letter" ? "1-letter code" : "3-letters code") : kind);
  auto* calculate = window.findChild<QPushButton*>("btCalc");
  app.processEvents();
  const double restMb = ResidentMegabytes();

  QElapsedTimer step;
  std::vector<double> seconds;
  auto report = [&](const char* what) {
    seconds.push_back(static_cast<double>(step.nsecsElapsed()) / 1e9);
    std::printf("%-28s %9.3f s  %6.0f MB, peak %6.0f MB\n", what, seconds.back(), ResidentMegabytes(),
                PeakResidentMegabytes());
    std::fflush(stdout);
    step.restart();
  };

  LoopWatch watch;
  step.start();
  watch.Start();
  window.LoadFileIntoBox(box, path);
  const double loadPause = watch.Stop();
  report("load into the box");
  app.processEvents();
  report("first paint");
  calculate->click();
  report("Calculate");
  const QString weight = window.findChild<QLineEdit*>("edPonderon")->text();
  calculate->click();
  report("Calculate again");
  app.processEvents();
  report("paint after Calculate");
  window.findChild<QAction*>("mExtrasComposition")->trigger();
  app.processEvents();
  report("composition window");
  // A keystroke at the end of the text, through the box's own key handling,
  // and the repaint it causes.
  box->moveCursor(QTextCursor::End);
  const QString letter = protein ? QStringLiteral("A") : QStringLiteral("a");
  QKeyEvent press(QEvent::KeyPress, protein ? Qt::Key_A : Qt::Key_A, Qt::NoModifier, letter);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, letter);
  step.restart();
  QCoreApplication::sendEvent(box, &press);
  QCoreApplication::sendEvent(box, &release);
  app.processEvents();
  report("a key typed");
  calculate->click();
  report("Calculate after the key");
  const double peakMb = PeakResidentMegabytes();

  // The box holds the file, Calculate's empty lines and the key typed at its
  // end. (A double strand appends its complement, three-letter codes fold.)
  std::string bytes = ponderon::ReadText(QFile::encodeName(path).toStdString());
  const bool checked = kind == "ssDNA" || kind == "1-letter";
  const bool exact = !checked || window.InputText == SequenceOfFile(bytes) + letter.toStdString();
  std::printf("weight %s, %d paragraphs in the box, at rest %.0f MB, peak %.0f MB\n", qPrintable(weight),
              box->document()->blockCount(), restMb, peakMb);
  // What Clear gives back.
  const std::size_t fileBytes = bytes.size();
  std::string().swap(bytes);
  step.restart();
  window.findChild<QPushButton*>("btClear")->click();
  app.processEvents();
  report("Clear");
  // One line for scripts.
  std::printf(
      "summary load=%.3f paint=%.3f calculate=%.3f again=%.3f composition=%.3f key=%.3f edited=%.3f "
      "pause=%.3f rest_mb=%.0f peak_mb=%.0f file_mb=%.1f check=%s\n",
      seconds[0], seconds[1], seconds[2], seconds[3], seconds[5], seconds[6], seconds[7], loadPause, restMb,
      peakMb, static_cast<double>(fileBytes) / 1e6,
      !checked ? "-"
      : exact  ? "ok"
               : "FAILED");
  return weight.isEmpty() || !exact ? 1 : 0;
}
