// The table of every record of a file, driven through the real main window:
// the Extras item and its dialog, the rows and the status line, sorting, the
// id filter, copying (read back from the clipboard), export (read back from
// the file), a row's composition, Cancel on a run that waits for input, and
// the keyboard.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/composition_grid.h"
#include "support/main_window_under_test.h"
#include "ui/batch_table.h"
#include "ui/batch_table_fifo.h"
#include "ui/comp.h"

namespace {

constexpr int kWeight = static_cast<int>(ponderon::TBatchColumn::Weight);

// In aa.txt: M 131.193, K 128.175, V 99.133, A 71.079, W 186.214, G 57.052;
// X may stand for G (the lightest) up to W (the heaviest).
const QByteArray kProteins =
    ">p1 first protein\nMKV\nM\n"  // 489.694
    ">p10\nGGGG\n"                 // 228.208
    ">p2\n" +
    QByteArray(1000, 'W') +  // 186,214.000
    "\n>bad\nMK1V\n"
    ">p3\nAXXA\n";  // 142.158; 256.262 to 514.586

const QString kHeader = "Id\tLength\tWeight\tUncertain\tMin. weight\tMax. weight\tMessage\n";

// What a dialog the test answered showed.
struct Answered {
  QString directory;
  QString file;
  QStringList filters;
};

}  // namespace

class BatchTableWindowTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

private:
  QTemporaryDir scratch;
  QString proteins;
  QPointer<TfBatchTable> table;

  // Answers the next file dialog with `path` (and the filter `filter`, when
  // given) as soon as it is up.
  void answerFileDialog(const QString& path, Answered* seen, const QString& filter = {}) {
    auto* poll = new QTimer(this);
    poll->setInterval(10);
    connect(poll, &QTimer::timeout, this, [=] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      poll->deleteLater();
      poll->stop();
      seen->directory = dialog->directory().absolutePath();
      const QStringList selected = dialog->selectedFiles();
      seen->file = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
      seen->filters = dialog->nameFilters();
      if (!filter.isEmpty()) dialog->selectNameFilter(filter);
      // As a user types the path into the name box and presses Open or Save.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (name == nullptr) qFatal("the file dialog has no name box");
      name->setText(path);
      static_cast<QDialog*>(dialog)->accept();
    });
    poll->start();
  }

  // Extras, "Weigh every record of a file…" on `path`; the table once its
  // run is over.
  TfBatchTable* weighFile(const QString& path) {
    Answered seen;
    answerFileDialog(path, &seen);
    action("mExtrasBatch")->trigger();
    auto* made = window->findChild<TfBatchTable*>("fBatchTable");
    if (made == nullptr) return nullptr;
    table = made;
    if (made->IsRunning()) {
      QSignalSpy finished(made, &TfBatchTable::Finished);
      if (!finished.wait(20000)) return nullptr;
    }
    return made;
  }

  template <typename T>
  T* part(const char* name) {
    T* found = table->findChild<T*>(name);
    if (found == nullptr) qFatal("no part %s", name);
    return found;
  }
  QTableView* grid() { return part<QTableView>("grBatch"); }
  QString status() { return part<QLabel>("stStatus")->text(); }

  QStringList column(int c) {
    QStringList cells;
    const QAbstractItemModel* model = grid()->model();
    for (int r = 0; r < model->rowCount(); ++r) cells << model->index(r, c).data().toString();
    return cells;
  }
  // The cells of a row that the user sees: hidden columns left out.
  QStringList row(int r) {
    QStringList cells;
    const QAbstractItemModel* model = grid()->model();
    for (int c = 0; c < model->columnCount(); ++c)
      if (!grid()->isColumnHidden(c)) cells << model->index(r, c).data().toString();
    return cells;
  }
  void clickHeader(int section) {
    QHeaderView* header = grid()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }
  QPoint cellCentre(int r, int c) { return grid()->visualRect(grid()->model()->index(r, c)).center(); }
  // A double click is a press and release, then a second press that the
  // view sees as a double click.
  void doubleClick(int r, int c) {
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(r, c));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(r, c));
  }

  void proteinWithUncertainCodes() {
    radio("rbProtein")->setChecked(true);
    action("mOptionsUncertain")->setChecked(true);
  }

private slots:
  void initTestCase() {
    QVERIFY(scratch.isValid());
    proteins = scratch.filePath("proteins.fa");
    QFile file(proteins);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kProteins) == kProteins.size());
  }

  void init() { QVERIFY(StartWindow()); }

  void cleanup() {
    if (table != nullptr) table->close();
    table = nullptr;
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void theItemEndsTheExtrasMenuAndTheOthersStay() {
    auto* extras = window->menuBar()->findChild<QMenu*>("mExtras");
    QVERIFY(extras != nullptr);
    QStringList captions;
    for (const QAction* item : extras->actions()) captions << item->text();
    QCOMPARE(captions,
             (QStringList{"&Molecule composition", QString::fromUtf8("Masses and &isotope pattern\u2026"),
                          QString::fromUtf8("&Properties\u2026"),
                          QString::fromUtf8("&Weigh every record of a file\u2026")}));
  }

  void theItemAsksForAFileAtHomeAndWeighsEveryRecord() {
    proteinWithUncertainCodes();
    Answered seen;
    answerFileDialog(proteins, &seen);
    action("mExtrasBatch")->trigger();
    // Not in the working folder, the program's data folder.
    QCOMPARE(seen.directory, QDir::homePath());
    table = window->findChild<TfBatchTable*>("fBatchTable");
    QVERIFY(table != nullptr);
    QVERIFY(table->isVisible());
    QTRY_VERIFY(!table->IsRunning());

    QCOMPARE(table->windowTitle(),
             QString::fromUtf8("proteins.fa \u2013 protein, 1-letter code; allowed: uncertain codes \u2013 "
                               "Molecular Weight Calculator"));
    QCOMPARE(column(0), (QStringList{"p1", "p10", "p2", "bad", "p3"}));
    QCOMPARE(row(0), (QStringList{"p1", "4", "489.694", "0", "489.694", "489.694", ""}));
    QCOMPARE(row(2), (QStringList{"p2", "1,000", "186,214.000", "0", "186,214.000", "186,214.000", ""}));
    QCOMPARE(row(3), (QStringList{"bad", "", "", "", "", "", "Invalid character \"1\" at position 3!"}));
    QCOMPARE(row(4),
             (QStringList{"p3", "4", "142.158", "2", "256.262", "514.586",
                          "Calculation doesn't include molecular weight of 2 uncertain amino acid(s)!"}));
    QCOMPARE(status(), QString("5 records, total weight 187,074.060 (uncertain codes left out), 1 failed"));
    // Read as the main window would have read it, the message is not a dialog.
    QVERIFY(takeMessages().empty());
    QVERIFY(!part<QProgressBar>("pbProgress")->isVisible());
    QVERIFY(!part<QPushButton>("btCancel")->isVisible());
    QVERIFY(part<QPushButton>("btExport")->isEnabled());
  }

  // The next dialog starts where the last table's file was; cancelled, it
  // opens nothing.
  void theNextDialogStartsInTheLastFolderAndCancellingItOpensNothing() {
    QVERIFY(weighFile(proteins) != nullptr);
    table->close();
    QTRY_VERIFY(table == nullptr);
    QString started;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, &started] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        poll->stop();
        started = dialog->directory().absolutePath();
        dialog->reject();
      }
    });
    poll->start(10);
    action("mExtrasBatch")->trigger();
    QCOMPARE(started, scratch.path());
    QVERIFY(window->findChild<TfBatchTable*>("fBatchTable") == nullptr);
    delete poll;
  }

  void columnsSortAsNumbersAndAThirdClickRestoresTheFileOrder() {
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    clickHeader(kWeight);
    QCOMPARE(column(0), (QStringList{"p3", "p10", "p1", "p2", "bad"}));
    clickHeader(kWeight);
    QCOMPARE(column(0), (QStringList{"p2", "p1", "p10", "p3", "bad"}));
    clickHeader(kWeight);
    QCOMPARE(column(0), (QStringList{"p1", "p10", "p2", "bad", "p3"}));
    clickHeader(0);  // Id, in natural order
    QCOMPARE(column(0), (QStringList{"bad", "p1", "p2", "p3", "p10"}));
    // Rows keep their number in the file.
    QCOMPARE(grid()->model()->headerData(4, Qt::Vertical).toString(), QString("2"));

    // The header takes no focus; the context menu sorts on the column of
    // the current cell.
    const auto menuItem = [this](const char* name) {
      for (QAction* item : grid()->actions())
        if (item->objectName() == name) return item;
      qFatal("no menu item %s", name);
    };
    grid()->setCurrentIndex(grid()->model()->index(0, kWeight));
    menuItem("acSortDescending")->trigger();
    QCOMPARE(column(0), (QStringList{"p2", "p1", "p10", "p3", "bad"}));
    menuItem("acSortAscending")->trigger();
    QCOMPARE(column(0), (QStringList{"p3", "p10", "p1", "p2", "bad"}));
    menuItem("acFileOrder")->trigger();
    QCOMPARE(column(0), (QStringList{"p1", "p10", "p2", "bad", "p3"}));
  }

  void theFilterNarrowsByIdAndTheStatusSaysHowMany() {
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    QTest::keyClicks(part<QLineEdit>("edFilter"), "P1");
    QCOMPARE(column(0), (QStringList{"p1", "p10"}));
    // The total is that of the rows shown, and says so.
    QCOMPARE(status(), QString("5 records (2 shown), total weight of those shown 717.902, 1 failed"));
    QTest::keyClicks(part<QLineEdit>("edFilter"), "0");
    QCOMPARE(status(), QString("5 records (1 shown), total weight of those shown 228.208, 1 failed"));
    part<QLineEdit>("edFilter")->clear();
    QCOMPARE(grid()->model()->rowCount(), 5);
  }

  void ctrlCAndTheContextMenuCopyTheSelectedRowsWithTheHeader() {
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    QApplication::clipboard()->clear();
    grid()->setFocus();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(3, 0));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(2, 0));
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    // In file order, numbers without grouping.
    QCOMPARE(QApplication::clipboard()->text(),
             kHeader +
                 "p2\t1000\t186214.000\t0\t186214.000\t186214.000\t\n"
                 "bad\t\t\t\t\t\tInvalid character \"1\" at position 3!\n");

    clickHeader(kWeight);  // copied in the order shown
    grid()->selectAll();
    QAction* copy = nullptr;
    for (QAction* item : grid()->actions())
      if (item->objectName() == "acCopy") copy = item;
    QVERIFY(copy != nullptr);
    QApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             kHeader +
                 "p3\t4\t142.158\t2\t256.262\t514.586\t"
                 "Calculation doesn't include molecular weight of 2 uncertain amino acid(s)!\n"
                 "p10\t4\t228.208\t0\t228.208\t228.208\t\n"
                 "p1\t4\t489.694\t0\t489.694\t489.694\t\n"
                 "p2\t1000\t186214.000\t0\t186214.000\t186214.000\t\n"
                 "bad\t\t\t\t\t\tInvalid character \"1\" at position 3!\n");
  }

  void exportWritesCsvOrTsvOfTheRowsShown() {
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    const QString csv = scratch.filePath("weights.csv");
    Answered seen;
    answerFileDialog(csv, &seen);
    QTest::mouseClick(part<QPushButton>("btExport"), Qt::LeftButton);
    // Beside the file weighed, not in the program's data folder.
    QCOMPARE(seen.directory, scratch.path());
    QCOMPARE(seen.file, QString("proteins-weights.csv"));
    // With a decimal point, spreadsheets read the plain CSV.
    QCOMPARE(seen.filters, (QStringList{"CSV (*.csv)", "TSV (*.tsv)"}));
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()),
             QString("id,kind,length,weight,uncertain,min_weight,max_weight,message\n"
                     "p1,protein,4,489.694,0,489.694,489.694,\n"
                     "p10,protein,4,228.208,0,228.208,228.208,\n"
                     "p2,protein,1000,186214.000,0,186214.000,186214.000,\n"
                     "bad,protein,,,,,,\"Invalid character \"\"1\"\" at position 3!\"\n"
                     "p3,protein,4,142.158,2,256.262,514.586,"
                     "Calculation doesn't include molecular weight of 2 uncertain amino acid(s)!\n"));

    // A name without an extension takes the chosen filter's format.
    QTest::keyClicks(part<QLineEdit>("edFilter"), "p1");
    clickHeader(kWeight);
    clickHeader(kWeight);
    const QString tsv = scratch.filePath("weights");
    answerFileDialog(tsv, &seen, "TSV (*.tsv)");
    QTest::mouseClick(part<QPushButton>("btExport"), Qt::LeftButton);
    QFile second(tsv);
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(second.readAll()),
             QString("id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight\tmessage\n"
                     "p1\tprotein\t4\t489.694\t0\t489.694\t489.694\t\n"
                     "p10\tprotein\t4\t228.208\t0\t228.208\t228.208\t\n"));
  }

  // A file that cannot be read at all is no record: the table stays empty
  // and its status line says why.
  void aFileThatCannotBeReadIsToldAsSuch() {
    radio("rbProtein")->setChecked(true);
    const QString program = scratch.filePath("program");
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x7F"
                          "ELF\x02\x01\x01\0\0\0",
                          10) +
               QByteArray(5000, 'x'));
    file.close();
    QVERIFY(weighFile(program) != nullptr);
    QCOMPARE(grid()->model()->rowCount(), 0);
    QCOMPARE(status(), QString("Stopped: Cannot read \"%1\": a binary file, not a text of molecules; "
                               "0 records, total weight 0.000, 0 failed")
                           .arg(program));
  }

  void anExportThatCannotBeWrittenSaysSo() {
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    QVERIFY(!table->ExportTo(scratch.filePath("missing-folder/w.csv"), ponderon::TOutputFormat::Csv));
    const std::vector<ponderon::Message> messages = takeMessages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(messages[0].caption), QString("Error"));
    QVERIFY2(QString::fromStdString(messages[0].text).startsWith("Cannot write \"w.csv\": "),
             messages[0].text.c_str());
  }

  // An export never destroys what it writes over: a named pipe or a device
  // is refused and stays what it was, and on a full disk the file that was
  // there is kept whole; each time the message says why.
  void anExportNeverDestroysItsTarget_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a named pipe") << "pipe"
                                  << "a named pipe, not a file";
    QTest::newRow("a device") << "/dev/full"
                              << "a device, not a file";
    QTest::newRow("a full disk") << "full/weights.csv"
                                 << "No space left on device";
  }
  void anExportNeverDestroysItsTarget() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    const QString pipe = scratch.filePath("pipe");
    ::unlink(QFile::encodeName(pipe).constData());
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A file system of a few pages, filled up but for the old file.
    const QString full = scratch.filePath("full");
    QDir().mkpath(full);
    const QByteArray fullPath = QFile::encodeName(full);
    const bool mounted =
        target.startsWith("full/") && ::mount("tmpfs", fullPath.constData(), "tmpfs", 0, "size=64k") == 0;
    const auto unmount = qScopeGuard([&] {
      if (mounted) ::umount(fullPath.constData());
    });
    if (target.startsWith("full/")) {
      if (!mounted) QSKIP("mounting a small file system needs root");
      QFile old(scratch.filePath(target));
      QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old\n") == 4);
      old.close();
      QFile filler(full + "/filler");
      QVERIFY(filler.open(QIODevice::WriteOnly));
      while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
      }
    }
    const QString path = target.startsWith('/') ? target : scratch.filePath(target);

    QVERIFY(!table->ExportTo(path, ponderon::TOutputFormat::Csv));
    QCOMPARE(takeMessages(),
             std::vector{widget_test::Failure("Cannot write \"" + QFileInfo(path).fileName().toStdString() +
                                              "\": " + reason.toStdString())});
    QVERIFY(QFileInfo(pipe).isFile() == false);
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(pipe).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    QVERIFY(::stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode));
    if (mounted) {
      QFile old(path);
      QVERIFY(old.open(QIODevice::ReadOnly));
      QCOMPARE(old.readAll(), QByteArray("old\n"));
      QCOMPARE(QDir(full).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "weights.csv"}));
    }
  }

  void aRowOpensItsCompositionAndAFailedRowNone() {
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    TfComposition* composition = window->Composition();
    doubleClick(3, 0);
    QVERIFY(!composition->isVisible());
    doubleClick(0, 2);
    QVERIFY(composition->isVisible());
    QCOMPARE(composition->findChild<QLabel*>("stTitle")->text(),
             QString("Amino acid composition of protein p1"));
    const QTableWidget* cells = composition->findChild<QTableWidget*>("grComposition");
    QStringList shown;
    for (int r = 0; r < widget_test::GridRows(cells); ++r)
      for (int c = 0; c < 3; ++c) shown << widget_test::GridCell(cells, r, c);
    QCOMPARE(shown,
             (QStringList{"", "Count", "Percentage", "Methionine (M)", " 2", "50.00 %", "Lysine (K)", " 1",
                          "25.00 %", "Valine (V)", " 1", "25.00 %", "", "", "", "Total", "4", ""}));
    // The main window's own composition command is still gated by Calculate.
    QVERIFY(!window->Calculated);
  }

  void cancelStopsARunAndKeepsItsRows() {
    ponderon::test::RecordPipe pipe;
    QVERIFY(pipe.isValid());
    radio("rbProtein")->setChecked(true);
    table = window->OpenBatchTable(QString::fromStdString(pipe.path()));
    QVERIFY(table->IsRunning());
    auto* progress = part<QProgressBar>("pbProgress");
    auto* cancel = part<QPushButton>("btCancel");
    QVERIFY(progress->isVisible());
    QVERIFY(cancel->isVisible());
    QVERIFY(!part<QPushButton>("btExport")->isEnabled());
    int written = 0;
    QElapsedTimer waited;
    waited.start();
    while (grid()->model()->rowCount() == 0 && waited.elapsed() < 20000) {
      written = pipe.Feed();
      QTest::qWait(5);
    }
    QVERIFY(grid()->model()->rowCount() > 0);
    QVERIFY(table->IsRunning());
    QVERIFY(status().startsWith(QString::fromUtf8("Weighing\u2026 ")));
    // A pipe has no size: the bar only says that something goes on.
    QCOMPARE(progress->maximum(), 0);

    QSignalSpy finished(table.data(), &TfBatchTable::Finished);
    QTest::mouseClick(cancel, Qt::LeftButton);
    pipe.Close();
    QVERIFY(finished.wait(20000));
    QVERIFY(!table->IsRunning());
    const int rows = grid()->model()->rowCount();
    QVERIFY(rows < written);
    QVERIFY2(status().startsWith("Cancelled: ") && status().contains(" records, "), qPrintable(status()));
    QCOMPARE(column(0).last(), QString("p%1").arg(rows));
    QVERIFY(!progress->isVisible());
    QVERIFY(!cancel->isVisible());
    QVERIFY(part<QPushButton>("btExport")->isEnabled());
  }

  void closingARunningTableStopsItsRunWithoutWaitingForIt() {
    ponderon::test::RecordPipe pipe;
    QVERIFY(pipe.isValid());
    radio("rbProtein")->setChecked(true);
    table = window->OpenBatchTable(QString::fromStdString(pipe.path()));
    // A little at a time until the first rows are in: the run has read its
    // first chunk and waits for the rest of the next.
    int written = 0;
    QElapsedTimer waited;
    waited.start();
    while (grid()->model()->rowCount() == 0 && waited.elapsed() < 20000) {
      written = pipe.Feed(written + 100);
      QTest::qWait(30);
    }
    QVERIFY(grid()->model()->rowCount() > 0);
    QVERIFY(table->IsRunning());
    table->close();
    // The window is out of the way at once, and the run stops although the
    // pipe stays open: the reader does not wait for more input once it is
    // cancelled.
    QVERIFY(!table->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(table == nullptr, 2000);
    pipe.Close();
  }

  void everyControlIsNamedReachedByTabAndEscapeCloses() {
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));
    QCOMPARE(QApplication::focusWidget(), grid());
    const QStringList names{"grBatch", "btExport", "btClose", "edFilter", "grBatch"};
    for (int i = 1; i < names.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), names[i]);
      QVERIFY2(!QApplication::focusWidget()->accessibleName().isEmpty(), qPrintable(names[i]));
    }
    QVERIFY(!part<QProgressBar>("pbProgress")->accessibleName().isEmpty());
    QVERIFY(!part<QPushButton>("btCancel")->accessibleName().isEmpty());

    // Enter on a row opens its composition, as a double click does.
    grid()->setCurrentIndex(grid()->model()->index(0, 0));
    QTest::keyClick(grid(), Qt::Key_Return);
    QVERIFY(window->Composition()->isVisible());
    QCOMPARE(window->Composition()->findChild<QLabel*>("stTitle")->text(),
             QString("Amino acid composition of protein p1"));

    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));
    QTest::keyClick(part<QLineEdit>("edFilter"), Qt::Key_Escape);
    QTRY_VERIFY(table == nullptr);
  }

  void theStatusAndTheHeadersAreShownWhole() {
    proteinWithUncertainCodes();
    QVERIFY(weighFile(proteins) != nullptr);
    const QLabel* label = part<QLabel>("stStatus");
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    const QHeaderView* header = grid()->horizontalHeader();
    for (int c = 0; c + 1 < header->count(); ++c) {
      if (header->isSectionHidden(c)) continue;
      const QString text = grid()->model()->headerData(c, Qt::Horizontal).toString();
      QVERIFY2(header->fontMetrics().horizontalAdvance(text) < header->sectionSize(c), qPrintable(text));
      for (const QString& cell : column(c))
        QVERIFY2(grid()->fontMetrics().horizontalAdvance(cell) < grid()->columnWidth(c), qPrintable(cell));
    }
  }
};

QTEST_MAIN(BatchTableWindowTest)
#include "batch_table_window_qtest.moc"
