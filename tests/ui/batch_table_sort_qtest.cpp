// Sorting the table of every record off the window's thread: ten million
// compact rows are sorted while the event loop goes on turning, the view
// keeps the rows of the last order until the new one is in, a new request
// replaces one that runs, and the selection follows its rows.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <string>

#include "ui/batch_table_model.h"
#include "ui/batch_table_order.h"

using ponderon::TBatchColumn;

namespace {

constexpr int kRows = 10'000'000;

// Row i weighs (7919 i mod kRows) / 10, all different, so the lightest row is
// row 0 and the heaviest the one whose 7919 i mod kRows is kRows - 1.
void AddRows(TBatchTableModel& model, int count) {
  ponderon::TRowPacker packer;
  constexpr int kBatch = 1 << 16;
  for (int start = 0; start < count; start += kBatch) {
    ponderon::TPackedRows packed;
    for (int i = start; i < std::min(count, start + kBatch); ++i) {
      ponderon::TBatchRow row;
      row.id = "r" + std::to_string(i);
      row.length = 1;
      row.weight = row.minWeight = row.maxWeight = static_cast<double>((7919LL * i) % count) / 10.0;
      packed.rows.push_back(packer.Pack(std::move(row)));
    }
    packed.newCodes = packer.TakeNewCodes();
    packed.arena = packer.Arena();
    model.Append(std::move(packed));
  }
}

QString IdAt(const QAbstractItemModel* model, int row) {
  return model->index(row, static_cast<int>(TBatchColumn::Id)).data().toString();
}

}  // namespace

class BatchTableSortTest : public QObject {
  Q_OBJECT

private slots:
  void tenMillionRowsSortWhileTheWindowAnswers() {
    TBatchTableModel model({}, ponderon::MoleculeKind::Protein);
    AddRows(model, kRows);
    TBatchSortFilter proxy(&model);
    QTableView view;
    view.setModel(&proxy);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(proxy.index(5, 0));  // row r5

    QSignalSpy busy(&proxy, &TBatchSortFilter::busyChanged);
    // A sort on the weight replaces one on the id that has just begun.
    proxy.sort(static_cast<int>(TBatchColumn::Id), Qt::DescendingOrder);
    proxy.sort(static_cast<int>(TBatchColumn::Weight), Qt::AscendingOrder);
    // The call came back at once; until the order is in, the view shows the
    // rows as they were.
    QVERIFY(proxy.Busy());
    QCOMPARE(IdAt(&proxy, 0), QString("r0"));
    QCOMPARE(IdAt(&proxy, 1), QString("r1"));

    int turns = 0;
    QTimer turn;
    connect(&turn, &QTimer::timeout, this, [&] { ++turns; });
    turn.start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!proxy.Busy(), 120'000);
    turn.stop();
    QVERIFY2(turns > 0, "the event loop did not turn while the rows were sorted");
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);

    // 7919 is prime to 10^7, so every row weighs differently and row i goes
    // to place 7919 i mod 10^7: row 0 first.
    QCOMPARE(IdAt(&proxy, 0), QString("r0"));
    QCOMPARE(proxy.rowCount(), kRows);
    // The current row is still r5, wherever it went: 7919 x 5 = 39,595.
    QCOMPARE(view.currentIndex().row(), 39'595);
    QCOMPARE(IdAt(&proxy, view.currentIndex().row()), QString("r5"));
    // The heaviest last.
    const QString last = IdAt(&proxy, kRows - 1);
    const long long i = last.mid(1).toLongLong();
    QCOMPARE((7919LL * i) % kRows, static_cast<long long>(kRows - 1));
  }
};

QTEST_MAIN(BatchTableSortTest)
#include "batch_table_sort_qtest.moc"
