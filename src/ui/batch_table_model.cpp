#include "ui/batch_table_model.h"

#include <QApplication>
#include <QStyle>

using ponderon::TBatchColumn;

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A cell holds a whole message; only its start is ever laid out.
constexpr qsizetype kCellCharsShown = 500;

}  // namespace

TBatchTableModel::TBatchTableModel(ponderon::TSeparators separators, QObject* parent)
    : QAbstractTableModel(parent), separators_(std::move(separators)) {}

int TBatchTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TBatchTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ponderon::kBatchColumnCount;
}

QVariant TBatchTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto column = static_cast<TBatchColumn>(index.column());
  const ponderon::TBatchRow& row = Row(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      const QString text = FromUtf8(ponderon::BatchCellText(row, column, separators_));
      if (role == Qt::ToolTipRole && (text.isEmpty() || ponderon::IsNumberColumn(column))) return {};
      return text.size() > kCellCharsShown ? text.left(kCellCharsShown) + QChar(0x2026) : text;
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ponderon::IsNumberColumn(column) ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DecorationRole:
      // The icon of the dialog the main window would have shown.
      if (column != TBatchColumn::Message || row.messages.empty()) return {};
      return QApplication::style()->standardIcon(row.failed ? QStyle::SP_MessageBoxCritical
                                                            : QStyle::SP_MessageBoxWarning);
    default:
      return {};
  }
}

QVariant TBatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical && role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical)
    return FromUtf8(ponderon::FormatCount(static_cast<std::uint64_t>(section) + 1, separators_.thousands));
  if (section < 0 || section >= ponderon::kBatchColumnCount) return {};
  return QString::fromUtf8(ponderon::BatchColumnHeader(static_cast<TBatchColumn>(section)));
}

void TBatchTableModel::Append(std::vector<ponderon::TBatchRow>&& rows) {
  if (rows.empty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  for (ponderon::TBatchRow& row : rows) {
    tally_.Add(row);
    widest_.Add(row);
    rows_.push_back(std::move(row));
  }
  endInsertRows();
}

TBatchSortFilter::TBatchSortFilter(TBatchTableModel* rows, QObject* parent)
    : QSortFilterProxyModel(parent), rows_(rows) {
  setSourceModel(rows);
}

void TBatchSortFilter::SetIdFilter(const QString& text) {
  std::string filter = text.toStdString();
  if (filter == filter_) return;
  filter_ = std::move(filter);
  invalidateFilter();
}

bool TBatchSortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return ponderon::RowLess(rows_->Row(left.row()), rows_->Row(right.row()),
                           static_cast<TBatchColumn>(left.column()), sortOrder() == Qt::AscendingOrder);
}

bool TBatchSortFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  return filter_.empty() || ponderon::IdMatches(rows_->Row(sourceRow).id, filter_);
}
