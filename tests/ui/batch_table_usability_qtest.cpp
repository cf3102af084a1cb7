// The table window as everyone meets it: tables that open one after another
// cascade, long ids give way to the messages, columns can be sized, the
// context menu opens from Shift+F10 and names the column it sorts, Escape
// closes a menu before it closes the window, screen readers hear a window
// and a named clear button, a formula's length says atoms, a dropped file
// opens a table, and Cancel answers at once while the input stalls.
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <thread>

#include "ui/batch_table.h"
#include "ui/batch_table_fifo.h"
#include "ui/batch_table_under_test.h"

namespace {

constexpr int kMessage = static_cast<int>(ponderon::TBatchColumn::Message);
constexpr int kLength = static_cast<int>(ponderon::TBatchColumn::Length);
constexpr int kWeight = static_cast<int>(ponderon::TBatchColumn::Weight);

// A writer that fills a pipe with records up to a count, then waits until
// it is let go, and ends the input: a source that stalls.
class PausingWriter {
public:
  PausingWriter(ponderon::test::RecordPipe& pipe, int records)
      : thread_([this, &pipe, records] {
          int written = 0;
          while (written < records && !release_.load()) {
            written = pipe.Feed(records);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          written_ = written;
          while (!release_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          pipe.Close();
        }) {}
  ~PausingWriter() {
    Release();
    thread_.join();
  }
  PausingWriter(const PausingWriter&) = delete;
  PausingWriter& operator=(const PausingWriter&) = delete;

  void Release() { release_ = true; }
  int Written() const { return written_.load(); }

private:
  std::atomic<bool> release_{false};
  std::atomic<int> written_{-1};
  std::thread thread_;
};

}  // namespace

class BatchTableUsabilityTest : public QObject, public widget_test::BatchTableUnderTest {
  Q_OBJECT

private:
  static QAction* menuItem(TfBatchTable* table, const char* name) {
    for (QAction* item : grid(table)->actions())
      if (item->objectName() == name) return item;
    qFatal("no menu item %s", name);
  }

private slots:
  void initTestCase() { QVERIFY(scratch.isValid()); }
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = CloseTablesAndStopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void tablesOpenedOneAfterAnotherCascade() {
    radio("rbProtein")->setChecked(true);
    const QString path = writeFile("few.fa", ">a\nMKV\n");
    TfBatchTable* first = weighed(path);
    TfBatchTable* second = weighed(path);
    TfBatchTable* third = weighed(path);
    QVERIFY(first->pos() != second->pos());
    QCOMPARE(second->pos() - first->pos(), QPoint(40, 40));
    QCOMPARE(third->pos() - second->pos(), QPoint(40, 40));
    // A table closed leaves its place to the next.
    third->close();
    QTRY_VERIFY(window->findChildren<TfBatchTable*>().size() == 2);
    QCOMPARE(weighed(path)->pos() - second->pos(), QPoint(40, 40));
  }

  void longIdsGiveWayToTheMessageAndShowWholeInTheirTooltips() {
    radio("rbProtein")->setChecked(true);
    const QString id = "sp|Q9XYZ1|" + QString(140, 'x');
    const QString message = "Invalid character \"1\" at position 3!";
    TfBatchTable* table = weighed(writeFile("long.fa", ">" + id.toLatin1() + "\nMK1V\n>short\nMKV\n"));
    QTableView* view = grid(table);
    const QAbstractItemModel* model = view->model();
    QCOMPARE(model->index(0, kMessage).data().toString(), message);
    // The message is drawn whole beside its icon; the id is cut short.
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize);
    QVERIFY2(view->fontMetrics().horizontalAdvance(message) + icon < view->columnWidth(kMessage),
             qPrintable(QString::number(view->columnWidth(kMessage))));
    QVERIFY(view->fontMetrics().horizontalAdvance(id) > view->columnWidth(0));
    QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), id);
    QCOMPARE(model->index(0, kMessage).data(Qt::ToolTipRole).toString(), message);
    QVERIFY(!model->index(0, kWeight).data(Qt::ToolTipRole).isValid());
  }

  // UniProt ids beside the warning on uncertain codes: both are drawn whole,
  // and when the masses columns come the table scrolls sideways rather than
  // cut either.
  void uniProtIdsAndLongWarningsAreReadWhole() {
    radio("rbProtein")->setChecked(true);
    action("mOptionsUncertain")->setChecked(true);
    QByteArray fasta;
    for (int i = 10; i < 40; ++i)
      fasta += ">sp|P000" + QByteArray::number(i) + "|PROT" + QByteArray::number(i) +
               "_HUMAN Protein of the test OS=Homo sapiens\nMKXXV\n";
    TfBatchTable* table = weighed(writeFile("uniprot.fa", fasta));
    QTableView* view = grid(table);
    const QAbstractItemModel* model = view->model();
    const QString id = model->index(0, 0).data().toString();
    const QString message = model->index(0, kMessage).data().toString();
    QCOMPARE(id, QString("sp|P00010|PROT10_HUMAN"));
    QCOMPARE(message, QString("Calculation doesn't include molecular weight of 2 uncertain amino acid(s)!"));
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const auto expectWhole = [&](const char* when) {
      QVERIFY2(view->fontMetrics().horizontalAdvance(id) + 8 <= view->columnWidth(0), when);
      QVERIFY2(view->fontMetrics().horizontalAdvance(message) + icon + 8 <= view->columnWidth(kMessage),
               when);
    };
    expectWhole("without the masses columns");
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    for (const char* item :
         {"acColumnFormula", "acColumnMonoisotopic", "acColumnAverageMass", "acColumnMostAbundant"})
      menuItem(table, item)->setChecked(true);
    expectWhole("with the masses columns");
    QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 0);
  }

  void theUserSizesAColumnByItsHeaderAndItKeepsThatWidth() {
    radio("rbProtein")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("two.fa", ">p1\nMKV\n>p2\nMK\n"));
    QHeaderView* header = grid(table)->horizontalHeader();
    const int before = header->sectionSize(0);
    const int y = header->height() / 2;
    const QPoint edge(header->sectionViewportPosition(0) + before - 1, y);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, buttons,
                        Qt::NoModifier);
      QApplication::sendEvent(header->viewport(), &event);
    };
    send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
    send(QEvent::MouseMove, edge + QPoint(30, 0), Qt::LeftButton);
    send(QEvent::MouseMove, edge + QPoint(60, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, edge + QPoint(60, 0), Qt::NoButton);
    QCOMPARE(header->sectionSize(0), before + 60);
    // Filtering and sorting leave it as the user made it.
    table->findChild<QLineEdit*>("edFilter")->setText("p");
    menuItem(table, "acSortDescending")->trigger();
    QCOMPARE(header->sectionSize(0), before + 60);
  }

  void shiftF10OpensTheMenuWhoseSortItemsNameTheColumnAndEscapeClosesOnlyTheMenu() {
    radio("rbProtein")->setChecked(true);
    QPointer<TfBatchTable> table = weighed(writeFile("menu.fa", ">p1\nMKV\n>p2\nMK\n"));
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));
    QTableView* view = grid(table);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, kWeight));

    QStringList items;
    bool menuShown = false;
    QTimer::singleShot(50, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      menuShown = true;
      for (const QAction* item : menu->actions())
        if (!item->isSeparator()) items << item->text();
      QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menuShown);
    // The masses columns' check items and the lab figures' submenu too,
    // which the header's menu holds for the mouse.
    QCOMPARE(items,
             (QStringList{"&Copy", "Select a&ll", "Sort by Weight, &ascending", "Sort by Weight, &descending",
                          "&File order", "Molecule c&omposition", "Fo&rmula", "Mo&noisotopic mass",
                          "A&verage mass (formula)", "Most a&bundant mass", "&Ion m/z (monoisotopic)",
                          "Ion m/z (mos&t abundant)", "Ion of the m/z col&umns", "Lab fi&gures"}));
    // The Escape that closed the menu leaves the table open.
    QTest::qWait(50);
    QVERIFY(table != nullptr && table->isVisible());
    // The items follow the current column.
    view->setCurrentIndex(view->model()->index(0, 0));
    QCOMPARE(menuItem(table, "acSortAscending")->text(), QString("Sort by Id, &ascending"));
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(table == nullptr);
  }

  void screenReadersHearAWindowAndANamedClearButton() {
    radio("rbProtein")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("a11y.fa", ">p1\nMKV\n"));
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(table);
    QVERIFY(seen != nullptr);
    QCOMPARE(seen->role(), QAccessible::Window);
    auto* filter = table->findChild<QLineEdit*>("edFilter");
    filter->setText("p");
    QStringList names;
    for (const QToolButton* button : filter->findChildren<QToolButton*>()) names << button->accessibleName();
    QCOMPARE(names, QStringList{"Clear the filter"});
  }

  void aFormulaTableCountsAtoms() {
    radio("rbFormula")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("formulas.txt", "H2O\nCuSO4(H2O)5\n"));
    const QAbstractItemModel* model = grid(table)->model();
    QCOMPARE(model->headerData(kLength, Qt::Horizontal).toString(), QString("Atoms"));
    QCOMPARE(model->index(1, kLength).data().toString(), QString("21"));
  }

  void aFileDroppedOnATableOpensATableOfIt() {
    radio("rbProtein")->setChecked(true);
    TfBatchTable* table = weighed(writeFile("first.fa", ">p1\nMKV\n"));
    const QString dropped = writeFile("dropped.fa", ">d1\nMK\n>d2\nMKVM\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    const QPoint at = table->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table, &drop);
    QTRY_COMPARE(window->findChildren<TfBatchTable*>().size(), 2);
    TfBatchTable* made = nullptr;
    for (TfBatchTable* t : window->findChildren<TfBatchTable*>())
      if (t != table) made = t;
    QVERIFY(made->windowTitle().startsWith("dropped.fa "));
    QTRY_COMPARE(grid(made)->model()->rowCount(), 2);

    // Text that is no file is not taken.
    QMimeData words;
    words.setText("MKV");
    QDragEnterEvent refused(at, Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    refused.ignore();
    QApplication::sendEvent(table, &refused);
    QVERIFY(!refused.isAccepted());
  }

  void cancelAnswersAtOnceWhileTheInputStalls() {
    ponderon::test::RecordPipe pipe;
    QVERIFY(pipe.isValid());
    radio("rbProtein")->setChecked(true);
    // More than two of the run's chunks, then nothing for as long as the
    // test wants.
    PausingWriter writer(pipe, 3000);
    QPointer<TfBatchTable> table = window->OpenBatchTable(QString::fromStdString(pipe.path()));
    QTableView* view = grid(table);
    QTRY_VERIFY_WITH_TIMEOUT(writer.Written() == 3000, 20000);
    // Rows come in while the writer waits.
    QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount() > 0, 20000);
    QVERIFY(table->IsRunning());
    QSignalSpy finished(table.data(), &TfBatchTable::Finished);

    QTest::mouseClick(table->findChild<QPushButton*>("btCancel"), Qt::LeftButton);
    // At once, with the reader still waiting for the pipe.
    QVERIFY(!table->IsRunning());
    const int rows = view->model()->rowCount();
    QVERIFY(rows > 0 && rows < 3000);
    const QString status = table->findChild<QLabel*>("stStatus")->text();
    QVERIFY2(status.startsWith(QString("Cancelled: %L1 records, ").arg(rows)), qPrintable(status));
    QVERIFY(!table->findChild<QPushButton*>("btCancel")->isVisible());
    QVERIFY(!table->findChild<QProgressBar*>("pbProgress")->isVisible());
    QVERIFY(table->findChild<QPushButton*>("btExport")->isEnabled());
    QCOMPARE(finished.count(), 0);

    // What the run reads after the Cancel never reaches the table.
    writer.Release();
    QVERIFY(finished.wait(20000));
    QCOMPARE(view->model()->rowCount(), rows);
    QCOMPARE(table->findChild<QLabel*>("stStatus")->text(), status);
  }
};

QTEST_MAIN(BatchTableUsabilityTest)
#include "batch_table_usability_qtest.moc"
