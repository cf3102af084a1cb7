// End to end on the real main window, offscreen: opens the table of every
// record of a file as Extras, "Weigh every record of a file…" does (without
// the dialog), waits until the last row is in the table and painted, and
// prints the wall time and the resident memory.
//
// usage: batch_table_driver FILE formula|ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters
// Run it with share/ as the working directory.
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <cstdio>

#include "app/main_window.h"
#include "ui/batch_table.h"

namespace {

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE formula|ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString kind = QString::fromLocal8Bit(argv[2]);
  const bool protein = kind.endsWith("letter") || kind.endsWith("letters");

  TfPonderon window;
  window.show();
  app.processEvents();
  const char* button = kind == "formula" ? "rbFormula" : protein ? "rbProtein" : "rbNucleotide";
  window.findChild<QRadioButton*>(button)->setChecked(true);
  if (kind != "formula")
    window.findChild<QComboBox*>(protein ? "cobProtein" : "cobNucleotide")
        ->setCurrentText(protein ? (kind == "1-letter" ? "1-letter code" : "3-letters code") : kind);
  const long before = PeakResidentKilobytes();

  QElapsedTimer clock;
  clock.start();
  TfBatchTable* table = window.OpenBatchTable(QString::fromLocal8Bit(argv[1]));
  QEventLoop loop;
  QObject::connect(table, &TfBatchTable::Finished, &loop, &QEventLoop::quit);
  loop.exec();
  const double filled = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  table->repaint();
  const double painted = static_cast<double>(clock.nsecsElapsed()) / 1e9;

  const int rows = table->findChild<QTableView*>("grBatch")->model()->rowCount();
  std::printf("%s\n", qPrintable(table->findChild<QLabel*>("stStatus")->text()));
  // peak: the whole process at its highest; window: the main window alone,
  // before the table; resident: the process with the table filled.
  std::printf("summary rows=%d filled=%.3f painted=%.3f peak_mb=%ld window_mb=%ld resident_mb=%ld\n", rows,
              filled, painted, PeakResidentKilobytes() / 1024, before / 1024, ResidentKilobytes() / 1024);
  return rows > 0 ? 0 : 1;
}
