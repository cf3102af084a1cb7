#include "ui/batch_table_cells.h"

#include <algorithm>
#include <cmath>

#include "ui/masses_rules.h"
#include "ui/table_text.h"

namespace ponderon {

std::string BatchColumnHeader(TBatchColumn column, MoleculeKind kind, std::string_view ion,
                              std::string_view pH) {
  if (column == TBatchColumn::Length && kind == MoleculeKind::Formula) return "Atoms";
  const char* header = ColumnEntry(column).header;
  if (header == nullptr) return {};
  if (column == TBatchColumn::ChargeAtPh && !pH.empty()) return std::string(header) + " " + std::string(pH);
  // The ion columns' "Ion m/z (...)" names the ion they show.
  constexpr std::string_view kIon = "Ion";
  const bool ionColumn = column == TBatchColumn::IonMz || column == TBatchColumn::IonMostAbundantMz;
  if (ionColumn && !ion.empty()) return std::string(ion) + (header + kIon.size());
  return header;
}

bool IsTableColumn(TBatchColumn column) { return ColumnEntry(column).header != nullptr; }

bool IsNumberColumn(TBatchColumn column) {
  const TValue value = ColumnEntry(column).value;
  return value == TValue::Count || value == TValue::Weight || value == TValue::Decimal;
}

bool IsMassesColumn(TBatchColumn column) {
  return IsTableColumn(column) && ColumnEntry(column).source == TColumnSource::Masses;
}

bool IsMadeColumn(TBatchColumn column) {
  return IsTableColumn(column) && ColumnEntry(column).source != TColumnSource::Row;
}

std::vector<TBatchColumn> MenuColumns() {
  std::vector<TBatchColumn> columns;
  for (const TColumnEntry& entry : AllColumns())
    if (entry.header != nullptr && entry.menuItem != nullptr && entry.source != TColumnSource::Figures)
      columns.push_back(entry.column);
  return columns;
}

TRowView TableRowView(const TTableRow& row, const TRowMassesView* masses, std::string_view kind,
                      std::string* messages) {
  TRowView view;
  view.id = row.Id();
  view.kind = kind;
  CopyRowNumbers(row, view);
  if (masses != nullptr) {
    view.formula = masses->cell.Formula();
    CopyMasses(masses->cell, view);
    view.ionMz = masses->cell.ionMz;
    view.ionMostAbundantMz = masses->cell.ionMostAbundantMz;
    CopyFigures(masses->figures, view);
  }
  if (messages == nullptr) return view;
  *messages = row.HasMessages() ? RowMessagesText(row) : std::string();
  if (masses != nullptr)
    for (const std::string_view said : {masses->message, masses->figuresMessage}) {
      if (said.empty()) continue;
      if (!messages->empty()) *messages += "; ";
      *messages += said;
    }
  view.messages = *messages;
  return view;
}

std::string BatchCellText(const TTableRow& row, TBatchColumn column, const TSeparators& separators,
                          const TRowMassesView* masses) {
  const TColumnEntry& entry = ColumnEntry(column);
  std::string messages;
  const bool withMessages = column == TColumn::Message;
  const TCell cell = ReadCell(entry, TableRowView(row, masses, {}, withMessages ? &messages : nullptr));
  if (cell.empty) return {};
  switch (entry.value) {
    case TValue::Text:
      return std::string(cell.text);
    case TValue::Count:
      return FormatCount(cell.count, separators.thousands);
    case TValue::Weight:
      return FormatWeight(cell.number, separators);
    case TValue::Decimal:
      return FormatDecimal(cell.number, entry.places, separators);
    case TValue::Lines:
      break;
  }
  return {};
}

std::string BatchCopyText(const std::vector<TShownRow>& rows, const std::vector<TBatchColumn>& columns,
                          MoleculeKind kind, const TSeparators& separators, std::string_view ion,
                          std::string_view pH) {
  const TSeparators plain{separators.decimal, ""};
  const bool masses = std::any_of(columns.begin(), columns.end(), IsMadeColumn);
  std::vector<std::string> cells;
  cells.reserve(columns.size());
  for (const TBatchColumn column : columns) cells.emplace_back(BatchColumnHeader(column, kind, ion, pH));
  std::string text;
  AppendTabSeparatedLine(cells, text);
  for (const TShownRow& shown : rows) {
    for (std::size_t c = 0; c < columns.size(); ++c)
      cells[c] = BatchCellText(*shown.row, columns[c], plain, masses ? &shown.masses : nullptr);
    AppendTabSeparatedLine(cells, text);
  }
  return text;
}

std::string BatchCopyText(const std::vector<const TTableRow*>& rows, MoleculeKind kind,
                          const TSeparators& separators) {
  std::vector<TBatchColumn> columns;
  for (const TColumnEntry& entry : AllColumns())
    if (entry.header != nullptr && entry.menuItem == nullptr) columns.push_back(entry.column);
  std::vector<TShownRow> shown;
  shown.reserve(rows.size());
  for (const TTableRow* row : rows) shown.push_back({row, {}});
  return BatchCopyText(shown, columns, kind, separators);
}

TOutputColumns ExportColumns(const std::vector<TBatchColumn>& shown) {
  TOutputColumns columns;
  for (const TBatchColumn column : shown)
    if (IsTableColumn(column)) columns.Add(column);
  columns.Add(TColumn::Message);
  return columns;
}

}  // namespace ponderon
