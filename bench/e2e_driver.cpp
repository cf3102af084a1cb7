// End to end on the real main window, offscreen: loads a file into a
// sequence box through the same code as the open-folder picture (without the
// dialog), presses Calculate twice, opens the composition window, and prints
// the wall time of each step and the peak resident memory.
//
// usage: e2e_driver FILE ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters
// Run it with share/ as the working directory.
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "common/text_file.h"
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

  QElapsedTimer step;
  std::vector<double> seconds;
  auto report = [&](const char* what) {
    seconds.push_back(static_cast<double>(step.nsecsElapsed()) / 1e9);
    std::printf("%-28s %9.3f s\n", what, seconds.back());
    std::fflush(stdout);
    step.restart();
  };

  step.start();
  const std::size_t fileBytes =
      ponderon::ReadTextFile(QFile::encodeName(QString::fromLocal8Bit(argv[1])).toStdString()).size();
  report("file read alone");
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
  app.processEvents();
  report("paint after Calculate");
  window.findChild<QAction*>("mExtrasComposition")->trigger();
  app.processEvents();
  report("composition window");
  // A keystroke at the end: the box must now be read back line by line.
  QTextCursor cursor(box->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(protein ? QStringLiteral("A") : QStringLiteral("a"));
  report("an edit");
  calculate->click();
  report("Calculate after the edit");

  std::printf("weight %s, %d lines in the box, peak resident %ld MB\n", qPrintable(weight),
              box->document()->blockCount(), PeakResidentKilobytes() / 1024);
  // One line for scripts: load, paint, Calculate, Calculate again, composition.
  std::printf(
      "summary read=%.3f load=%.3f paint=%.3f calculate=%.3f again=%.3f composition=%.3f edited=%.3f "
      "peak_mb=%ld file_mb=%.1f\n",
      seconds[0], seconds[1], seconds[2], seconds[3], seconds[4], seconds[6], seconds[8],
      PeakResidentKilobytes() / 1024, static_cast<double>(fileBytes) / 1e6);
  return weight.isEmpty() ? 1 : 0;
}
