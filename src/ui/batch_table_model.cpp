#include "ui/batch_table_model.h"

#include <QApplication>
#include <QStyle>

#include "ui/utf8_text.h"

using ponderon::TBatchColumn;

namespace {

// A cell holds a whole message; only its start is ever laid out.
constexpr qsizetype kCellCharsShown = 500;

}  // namespace

TBatchTableModel::TBatchTableModel(ponderon::TSeparators separators, ponderon::MoleculeKind kind,
                                   QObject* parent)
    : QAbstractTableModel(parent),
      separators_(std::move(separators)),
      kind_(kind),
      ion_(ponderon::DefaultTableIon(kind)) {}

int TBatchTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TBatchTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ponderon::kBatchColumnCount;
}

QVariant TBatchTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto column = static_cast<TBatchColumn>(index.column());
  const ponderon::TTableRow& row = Row(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      // Ids and messages may be cut short in their cells: the tip has them
      // whole.
      if (role == Qt::ToolTipRole && ponderon::IsNumberColumn(column)) return {};
      const bool masses =
          massesShown_ && (ponderon::IsMassesColumn(column) || column == TBatchColumn::Message);
      const std::optional<ponderon::TRowMassesView> view = masses ? MassesOf(index.row()) : std::nullopt;
      const QString text =
          FromUtf8(ponderon::BatchCellText(row, column, separators_, view ? &*view : nullptr));
      if (role == Qt::ToolTipRole && text.isEmpty()) return {};
      return text.size() > kCellCharsShown ? text.left(kCellCharsShown) + QChar(0x2026) : text;
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ponderon::IsNumberColumn(column) ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DecorationRole:
      // The icon of the dialog the main window would have shown.
      if (column != TBatchColumn::Message || !row.HasMessages()) return {};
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
  const auto column = static_cast<TBatchColumn>(section);
  return FromUtf8(ponderon::BatchColumnHeader(column, kind_, ion_.Name));
}

void TBatchTableModel::Append(ponderon::TPackedRows&& rows) {
  if (rows.rows.empty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(rows.rows.size()) - 1);
  for (const ponderon::TTableRow& row : rows.rows) {
    tally_.Add(row);
    widest_.Add(row);
  }
  rows_.Append(std::move(rows));
  endInsertRows();
}

void TBatchTableModel::ShowMasses(bool shown, const ponderon::TBatchSettings& settings,
                                  const ponderon::TReferenceTables& tables) {
  if (shown && masses_ == nullptr)
    masses_ = std::make_unique<ponderon::TTableMasses>(settings, tables, ".", ion_);
  if (shown == massesShown_) return;
  massesShown_ = shown;
  // The messages say why masses are missing only while some are shown.
  const int message = static_cast<int>(TBatchColumn::Message);
  if (rowCount() > 0) emit dataChanged(index(0, message), index(rowCount() - 1, message));
}

void TBatchTableModel::ChooseIon(const ponderon::TAdduct& ion, const ponderon::TBatchSettings& settings,
                                 const ponderon::TReferenceTables& tables) {
  ion_ = ion;
  emit headerDataChanged(Qt::Horizontal, static_cast<int>(TBatchColumn::IonMz),
                         static_cast<int>(TBatchColumn::IonMostAbundantMz));
  if (masses_ == nullptr) return;
  masses_ = std::make_unique<ponderon::TTableMasses>(settings, tables, ".", ion_);
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

std::optional<ponderon::TRowMassesView> TBatchTableModel::MassesOf(int row) const {
  if (!massesShown_ || masses_ == nullptr || row < 0 || row >= rowCount()) return std::nullopt;
  ponderon::TRowMassesView view;
  view.cell = masses_->Of(static_cast<std::size_t>(row), rows_);
  view.message = masses_->Message(view.cell);
  return view;
}
