// End to end on the real main window, offscreen: loads a file into a
// sequence box through the same code as the open-folder picture (without the
// dialog), presses Calculate twice, opens the composition window, and prints
// the wall time of each step and the peak resident memory.
//
// usage: e2e_driver FILE ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters
// Run it with share/ as the working directory.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

#include "app/main_window.h"
#include "ui/comp.h"

namespace {

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Closes message boxes the run raises (an uncertain-code warning, say).
class QuietSink final : public ponderon::MessageSink {
public:
  void Show(const ponderon::Message& message) override {
    std::fprintf(stderr, "message: %s\n", message.text.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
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

  QElapsedTimer total;
  total.start();
  QElapsedTimer step;
  std::vector<double> seconds;
  auto report = [&](const char* what) {
    seconds.push_back(static_cast<double>(step.nsecsElapsed()) / 1e9);
    std::printf("%-28s %9.3f s\n", what, seconds.back());
    std::fflush(stdout);
    step.restart();
  };

  step.start();
  window.LoadFileIntoBox(box, QString::fromLocal8Bit(argv[1]));
  report("load into the box");
  app.processEvents();
  report("first paint");
  auto* calculate = window.findChild<QPushButton*>("btCalc");
  calculate->click();
  report("Calculate");
  const QString weight = window.findChild<QLineEdit*>("edPonderon")->text();
  calculate->click();
  report("Calculate again");
  window.findChild<QAction*>("mExtrasComposition")->trigger();
  app.processEvents();
  report("composition window");

  std::printf("%-28s %9.3f s\n", "load to composition", static_cast<double>(total.nsecsElapsed()) / 1e9);
  std::printf("weight %s, %d lines in the box, peak resident %ld MB\n", qPrintable(weight),
              box->document()->blockCount(), PeakResidentKilobytes() / 1024);
  // One line for scripts: load, paint, Calculate, Calculate again, composition.
  std::printf("summary load=%.3f paint=%.3f calculate=%.3f again=%.3f composition=%.3f peak_mb=%ld\n", seconds[0],
              seconds[1], seconds[2], seconds[3], seconds[4], PeakResidentKilobytes() / 1024);
  return weight.isEmpty() ? 1 : 0;
}
