#include "ui/batch_table_order.h"

#include <cmath>

#include "ui/batch_table_model.h"

using ponderon::TBatchColumn;

namespace {

// How long new rows of a sorted table wait before the table sorts again.
constexpr int kSettleMilliseconds = 2000;
// A table of fewer rows is ordered at once, in a few milliseconds.
constexpr int kOrderedAtOnce = 50'000;

}  // namespace

TBatchSortFilter::TBatchSortFilter(TBatchTableModel* rows, QObject* parent)
    : QAbstractProxyModel(parent), rows_(rows) {
  QAbstractProxyModel::setSourceModel(rows);
  orderer_ = std::make_unique<ponderon::TRowOrderer>(
      rows->Rows(), [this](std::uint64_t number, ponderon::TRowOrder&& order) {
        // Handed to the window's thread; dropped there if this has gone.
        auto made = std::make_shared<ponderon::TRowOrder>(std::move(order));
        QMetaObject::invokeMethod(
            this,
            [this, number, made] {
              if (number != pending_) return;
              pending_ = 0;
              Apply(std::move(*made));
              emit busyChanged(false);
            },
            Qt::QueuedConnection);
      });
  connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex&, int first, int last) { RowsAboutToBeInserted(first, last); });
  connect(rows, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { RowsInserted(first, last); });
  connect(rows, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to) {
            if (rowCount() > 0) emit dataChanged(index(0, from.column()), index(rowCount() - 1, to.column()));
          });
  connect(rows, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &TBatchSortFilter::Reorder);
}

// The ordering thread is stopped before the rows it reads go.
TBatchSortFilter::~TBatchSortFilter() { orderer_.reset(); }

int TBatchSortFilter::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return identity_ ? rows_->rowCount() : static_cast<int>(shownRows_.size());
}

int TBatchSortFilter::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_->columnCount();
}

QModelIndex TBatchSortFilter::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
  return createIndex(row, column);
}

QModelIndex TBatchSortFilter::parent(const QModelIndex&) const { return {}; }

QModelIndex TBatchSortFilter::mapToSource(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid() || proxyIndex.row() >= rowCount()) return {};
  return rows_->index(SourceRowOf(proxyIndex.row()), proxyIndex.column());
}

QModelIndex TBatchSortFilter::mapFromSource(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid()) return {};
  if (identity_) return index(sourceIndex.row(), sourceIndex.column());
  const auto row = static_cast<std::size_t>(sourceIndex.row());
  if (row >= position_.size() || position_[row] == ponderon::kRowNotShown) return {};
  return index(static_cast<int>(position_[row]), sourceIndex.column());
}

bool TBatchSortFilter::Accepts(int sourceRow) const {
  return filter_.empty() || ponderon::IdMatches(rows_->Row(sourceRow).Id(), filter_);
}

void TBatchSortFilter::RowsAboutToBeInserted(int first, int last) {
  if (identity_) beginInsertRows({}, first, last);
}

void TBatchSortFilter::RowsInserted(int first, int last) {
  if (identity_) {
    for (int r = first; r <= last; ++r) shown_.Add(rows_->Row(r));
    endInsertRows();
    return;
  }
  std::vector<std::uint32_t> accepted;
  for (int r = first; r <= last; ++r) {
    if (!Accepts(r)) continue;
    accepted.push_back(static_cast<std::uint32_t>(r));
    shown_.Add(rows_->Row(r));
  }
  position_.resize(static_cast<std::size_t>(last) + 1, ponderon::kRowNotShown);
  if (!accepted.empty()) {
    const int at = static_cast<int>(shownRows_.size());
    beginInsertRows({}, at, at + static_cast<int>(accepted.size()) - 1);
    for (const std::uint32_t r : accepted) {
      position_[r] = static_cast<std::uint32_t>(shownRows_.size());
      shownRows_.push_back(r);
    }
    endInsertRows();
  }
  // New rows come in below the sorted ones until the table sorts again.
  if (column_ >= 0 && !settle_.isActive()) settle_.start();
}

void TBatchSortFilter::SetIdFilter(const QString& text) {
  std::string filter = text.toStdString();
  if (filter == filter_) return;
  filter_ = std::move(filter);
  Request();
}

void TBatchSortFilter::sort(int column, Qt::SortOrder order) {
  column_ = column;
  order_ = order;
  Request();
}

void TBatchSortFilter::Reorder() {
  if (column_ >= 0 || !filter_.empty()) Request();
}

void TBatchSortFilter::Request() {
  settle_.stop();
  ponderon::TRowOrderRequest request;
  request.filter = filter_;
  if (column_ >= 0) request.column = static_cast<TBatchColumn>(column_);
  request.ascending = order_ == Qt::AscendingOrder;
  // What a masses or figure column shows is read here, where its store is
  // filled; masses and figures not made yet sort as empty cells.
  if (request.column && ponderon::IsFigureColumn(*request.column) && rows_->Figures() != nullptr) {
    const auto count = static_cast<std::size_t>(rows_->rowCount());
    request.massNumbers.reserve(count);
    ponderon::TRowMassesView made;
    for (std::size_t i = 0; i < count; ++i) {
      made.figures = rows_->Figures()->Figures(rows_->Figures()->Peek(i));
      double value = NAN;
      if (!ponderon::MadeCellNumber(rows_->Row(static_cast<int>(i)), *request.column, &made, value))
        value = NAN;
      request.massNumbers.push_back(value);
    }
  }
  if (request.column && ponderon::IsMassesColumn(*request.column) && rows_->Masses() != nullptr) {
    const auto count = static_cast<std::size_t>(rows_->rowCount());
    const bool formula = *request.column == TBatchColumn::Formula;
    (formula ? request.formulas.reserve(count) : request.massNumbers.reserve(count));
    for (std::size_t i = 0; i < count; ++i) {
      const ponderon::TMassesCell cell = rows_->Masses()->Peek(i);
      double value = NAN;
      if (formula)
        request.formulas.push_back(cell.Formula());
      else if (!ponderon::CellNumber(rows_->Row(static_cast<int>(i)), *request.column, &cell, value))
        value = NAN;
      if (!formula) request.massNumbers.push_back(value);
    }
  }
  const bool wasBusy = Busy();
  if (rows_->rowCount() < kOrderedAtOnce) {
    orderer_->Cancel();
    pending_ = 0;
    const std::atomic<bool> never{false};
    std::optional<ponderon::TRowOrder> order = ponderon::OrderRows(rows_->Rows().View(), request, never, 1);
    Apply(std::move(*order));
    if (wasBusy) emit busyChanged(false);
    return;
  }
  pending_ = orderer_->Start(std::move(request));
  if (!wasBusy) emit busyChanged(true);
}

void TBatchSortFilter::Apply(ponderon::TRowOrder&& order) {
  // Rows that came in while the order was made go below it.
  for (std::size_t r = order.position.size(); r < static_cast<std::size_t>(rows_->rowCount()); ++r) {
    order.position.push_back(ponderon::kRowNotShown);
    if (!Accepts(static_cast<int>(r))) continue;
    order.position[r] = static_cast<std::uint32_t>(order.rows.size());
    order.rows.push_back(static_cast<std::uint32_t>(r));
    order.tally.Add(rows_->Row(static_cast<int>(r)));
  }
  emit layoutAboutToBeChanged();
  const QModelIndexList before = persistentIndexList();
  std::vector<std::pair<int, int>> sources;  // source row and column of each
  sources.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) sources.emplace_back(SourceRowOf(index.row()), index.column());
  const bool identity = filter_.empty() && column_ < 0;
  identity_ = identity;
  if (identity) {
    std::vector<std::uint32_t>().swap(shownRows_);
    std::vector<std::uint32_t>().swap(position_);
  } else {
    shownRows_ = std::move(order.rows);
    position_ = std::move(order.position);
  }
  shown_ = order.tally;
  QModelIndexList after;
  after.reserve(before.size());
  for (const auto& [row, column] : sources) after.push_back(mapFromSource(rows_->index(row, column)));
  changePersistentIndexList(before, after);
  emit layoutChanged();
}
