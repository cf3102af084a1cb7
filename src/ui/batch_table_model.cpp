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
      // whole. A figure left out has an empty cell, and why as its tip.
      const bool figure = figuresShown_ && ponderon::IsFigureColumn(column);
      if (role == Qt::ToolTipRole && ponderon::IsNumberColumn(column) && !figure) return {};
      const bool message = column == TBatchColumn::Message;
      const bool masses = (massesShown_ && (ponderon::IsMassesColumn(column) || message)) ||
                          (figuresShown_ && (figure || message));
      const std::optional<ponderon::TRowMassesView> view = masses ? MassesOf(index.row()) : std::nullopt;
      const QString text =
          FromUtf8(ponderon::BatchCellText(row, column, separators_, view ? &*view : nullptr));
      if (role == Qt::ToolTipRole && figure)
        return text.isEmpty() && view && !view->figuresMessage.empty() ? FromUtf8(view->figuresMessage)
                                                                       : QVariant();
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
  return FromUtf8(ponderon::BatchColumnHeader(column, kind_, ion_.Name, ChargePhText()));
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
  const bool masses = massesShown_ && masses_ != nullptr, figures = figuresShown_ && figures_ != nullptr;
  if ((!masses && !figures) || row < 0 || row >= rowCount()) return std::nullopt;
  ponderon::TRowMassesView view;
  const auto at = static_cast<std::size_t>(row);
  if (masses) {
    view.cell = masses_->Of(at, rows_);
    view.message = masses_->Message(view.cell);
  }
  if (figures) {
    const ponderon::TFiguresCell cell = figures_->Peek(at);
    view.figures = figures_->Figures(cell);
    view.figuresMessage = figures_->Message(cell);
  }
  return view;
}

void TBatchTableModel::ShowFigures(bool shown, const std::vector<ponderon::TBatchInput>& inputs,
                                   const ponderon::TBatchSettings& settings,
                                   const ponderon::TReferenceTables& tables) {
  if (shown && figures_ == nullptr)
    figures_ = std::make_unique<ponderon::TTableFigures>(inputs, settings, tables, chargePh_);
  if (shown == figuresShown_) return;
  figuresShown_ = shown;
  // The messages say why figures are left out only while some are shown.
  const int message = static_cast<int>(TBatchColumn::Message);
  if (rowCount() > 0) emit dataChanged(index(0, message), index(rowCount() - 1, message));
}

std::string TBatchTableModel::ChargePhText() const {
  return ponderon::ChargePhText(chargePh_, separators_.decimal);
}

void TBatchTableModel::ChooseChargePh(double pH, const std::vector<ponderon::TBatchInput>& inputs,
                                      const ponderon::TBatchSettings& settings,
                                      const ponderon::TReferenceTables& tables) {
  chargePh_ = pH;
  const int charge = static_cast<int>(TBatchColumn::ChargeAtPh);
  emit headerDataChanged(Qt::Horizontal, charge, charge);
  if (figures_ == nullptr) return;
  // The run that gave the others goes first.
  figures_.reset();
  figures_ = std::make_unique<ponderon::TTableFigures>(inputs, settings, tables, chargePh_);
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TBatchTableModel::TakeFigures(bool tableEnded) {
  if (figures_ == nullptr) return;
  const std::size_t before = figures_->MadeCount();
  figures_->Take(rows_, tableEnded);
  const std::size_t after = figures_->MadeCount();
  if (!figuresShown_ || after == before) return;
  const auto first = static_cast<int>(before), last = static_cast<int>(after) - 1;
  const std::vector<TBatchColumn> columns = ponderon::FigureColumns(kind_);
  if (!columns.empty())
    emit dataChanged(index(first, static_cast<int>(columns.front())),
                     index(last, static_cast<int>(columns.back())));
  const int message = static_cast<int>(TBatchColumn::Message);
  emit dataChanged(index(first, message), index(last, message));
}
