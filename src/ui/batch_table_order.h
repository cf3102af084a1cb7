// The table's rows as the view shows them: those the id filter lets through,
// sorted on a column or in file order. The order is worked out off the
// window's thread (batch_table_sort.h) and put in place once it is made; the
// rows shown meanwhile stay as they were, and the proxy says it is busy.
#pragma once

#include <QAbstractProxyModel>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/batch_table_rules.h"
#include "ui/batch_table_sort.h"

class TBatchTableModel;

class TBatchSortFilter : public QAbstractProxyModel {
  Q_OBJECT
public:
  explicit TBatchSortFilter(TBatchTableModel* rows, QObject* parent = nullptr);
  ~TBatchSortFilter() override;

  void SetIdFilter(const QString& text);
  // The tally of the rows the filter lets through.
  const ponderon::TBatchTally& ShownTally() const { return shown_; }
  // The column asked for (-1: file order) and its direction.
  int SortColumn() const { return column_; }
  Qt::SortOrder SortOrder() const { return order_; }
  // Orders the rows again as last asked: what a sorted column shows changed.
  void Reorder();
  // An order is being worked out.
  bool Busy() const { return pending_ != 0; }

  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;

signals:
  void busyChanged(bool busy);

private:
  void Request();
  void Apply(ponderon::TRowOrder&& order);
  void RowsAboutToBeInserted(int first, int last);
  void RowsInserted(int first, int last);
  bool Accepts(int sourceRow) const;
  int SourceRowOf(int row) const {
    return identity_ ? row : static_cast<int>(shownRows_[static_cast<std::size_t>(row)]);
  }

  TBatchTableModel* rows_;
  std::string filter_;
  int column_ = -1;
  Qt::SortOrder order_ = Qt::AscendingOrder;
  ponderon::TBatchTally shown_;
  // Every row in file order: no vectors. Else the rows shown in order, and
  // each row's place among them.
  bool identity_ = true;
  std::vector<std::uint32_t> shownRows_, position_;
  std::unique_ptr<ponderon::TRowOrderer> orderer_;
  std::uint64_t pending_ = 0;  // the request whose order is awaited
  // A sorted table is ordered again a while after new rows come in.
  QTimer settle_;
};
