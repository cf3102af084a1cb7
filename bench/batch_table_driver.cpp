// End to end on the real main window, offscreen: opens the table of every
// record of a file as Extras, "Weigh every record of a file…" does (without
// the dialog), waits until the last row is in the table and painted, closes
// it, and prints the wall time and the resident memory: at rest before the
// table, at the process's peak, with the table full and after it closed.
//
// With --masses it also shows the four masses columns once the table is full,
// waits until every row has them, and prints what they took and cost a row.
// With --figures it does the same with every lab-figure column of the kind,
// whose figures come from a second run over the file.
//
// With --sort it sorts the full table by weight, from its header, before it
// closes it, and prints how long the order took to come.
//
// usage: batch_table_driver FILE formula|ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters [--masses] [--figures]
//        [--sort]
// Run it with share/ as the working directory.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "ui/batch_table.h"
#include "ui/batch_table_figures.h"

namespace {

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the program's allocations hold, in use, whatever the heap keeps.
long HeapInUseKilobytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  bool masses = false, figures = false, sorted = false, unknown = argc < 3;
  for (int i = 3; i < argc; ++i) {
    const std::string_view option = argv[i];
    masses = masses || option == "--masses";
    figures = figures || option == "--figures";
    sorted = sorted || option == "--sort";
    unknown = unknown || (option != "--masses" && option != "--figures" && option != "--sort");
  }
  if (unknown) {
    std::fprintf(stderr,
                 "usage: %s FILE formula|ssDNA|dsDNA|ssRNA|dsRNA|1-letter|3-letters [--masses] [--figures] "
                 "[--sort]\n",
                 argv[0]);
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
  app.processEvents();
  const long rest = ResidentKilobytes();
  const long restHeap = HeapInUseKilobytes();

  QElapsedTimer clock;
  clock.start();
  TfBatchTable* table = window.OpenBatchTable(QString::fromLocal8Bit(argv[1]));
  QEventLoop loop;
  QObject::connect(table, &TfBatchTable::Finished, &loop, &QEventLoop::quit);
  loop.exec();
  const double filled = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  table->repaint();
  const double painted = static_cast<double>(clock.nsecsElapsed()) / 1e9;

  const QAbstractItemModel* model = table->findChild<QTableView*>("grBatch")->model();
  const int rows = model->rowCount();
  std::printf("%s\n", qPrintable(table->findChild<QLabel*>("stStatus")->text()));
  const long full = ResidentKilobytes();
  const long fullHeap = HeapInUseKilobytes();
  // The ids' own bytes, which the memory figure allows beside each row.
  double idBytes = 0;
  for (int r = 0; r < rows; ++r)
    idBytes += static_cast<double>(model->index(r, 0).data().toString().toUtf8().size());
  if (rows > 0) idBytes /= rows;

  // Shows the columns of `items` once the table is full, and waits until the
  // status line no longer says that `coming` are being made.
  const auto showAndWait = [&](const char* what, std::vector<QString> items, const char* coming) {
    QElapsedTimer made;
    made.start();
    for (const QString& name : items) table->findChild<QAction*>(name)->setChecked(true);
    const QLabel* status = table->findChild<QLabel*>("stStatus");
    while (status->text().contains(coming)) app.processEvents(QEventLoop::AllEvents, 50);
    const double seconds = static_cast<double>(made.nsecsElapsed()) / 1e9;
    const long shown = ResidentKilobytes();
    std::printf("%s rows=%d made=%.3f shown_mb=%ld %s_per_row=%.0f\n", what, rows, seconds, shown / 1024,
                what, static_cast<double>(shown - full) * 1024.0 / rows);
  };
  if (masses && rows > 0)
    showAndWait("masses",
                {"acColumnFormula", "acColumnMonoisotopic", "acColumnAverageMass", "acColumnMostAbundant"},
                "masses of");
  if (figures && rows > 0) {
    std::vector<QString> items;
    for (const ponderon::TColumn column : ponderon::FigureColumns(
             protein ? ponderon::MoleculeKind::Protein : ponderon::MoleculeKind::Nucleotide))
      items.push_back(ponderon::ColumnEntry(column).actionName);
    showAndWait("figures", items, "lab figures of");
  }

  if (sorted && rows > 0) {
    // By weight, from the header as a user sorts, waiting for the order.
    QElapsedTimer sorting;
    sorting.start();
    auto* view = table->findChild<QTableView*>("grBatch");
    view->sortByColumn(2, Qt::DescendingOrder);
    const QLabel* status = table->findChild<QLabel*>("stStatus");
    while (status->text().startsWith("Sorting")) app.processEvents(QEventLoop::AllEvents, 20);
    std::printf("sort rows=%d sorted=%.3f sorted_mb=%ld\n", rows,
                static_cast<double>(sorting.nsecsElapsed()) / 1e9, ResidentKilobytes() / 1024);
  }

  QPointer<TfBatchTable> closing = table;
  table->close();
  for (int i = 0; i < 100 && closing != nullptr; ++i) {
    app.processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  app.processEvents();
  const long closed = ResidentKilobytes();
  const long closedHeap = HeapInUseKilobytes();

  // rest: the main window alone, before the table; peak: the whole process
  // at its highest; full: with the table filled; closed: after the table
  // closed. per_row: bytes a row above rest with the table full. heap: what
  // the allocations in use hold at rest, full and closed. id_bytes: the mean
  // length of an id.
  const double perRow = rows > 0 ? static_cast<double>(full - rest) * 1024.0 / rows : 0.0;
  std::printf(
      "summary rows=%d filled=%.3f painted=%.3f rest_mb=%ld peak_mb=%ld full_mb=%ld closed_mb=%ld "
      "per_row=%.0f id_bytes=%.0f heap_mb=%ld/%ld/%ld\n",
      rows, filled, painted, rest / 1024, PeakResidentKilobytes() / 1024, full / 1024, closed / 1024, perRow,
      idBytes, restHeap / 1024, fullHeap / 1024, closedHeap / 1024);
  return rows > 0 ? 0 : 1;
}
