// The composition grid read as the rows the window shows: row 0 is the
// header row and column 0 the label column, which the grid holds as its
// column and row headers.
#pragma once

#include <QTableWidget>

namespace widget_test {

// Rows of the grid, the header row included.
inline int GridRows(const QTableWidget* grid) { return grid->rowCount() + 1; }

// The item of the header cell, label or cell at `row`, `column`; nullptr
// for the corner and for a place without an item.
inline QTableWidgetItem* GridItem(const QTableWidget* grid, int row, int column) {
  if (row == 0) return column == 0 ? nullptr : grid->horizontalHeaderItem(column - 1);
  if (column == 0) return grid->verticalHeaderItem(row - 1);
  return grid->item(row - 1, column - 1);
}

// The text at `row`, `column`: empty for the corner, "<none>" where an item
// is missing.
inline QString GridCell(const QTableWidget* grid, int row, int column) {
  if (row == 0 && column == 0) return QString();
  const QTableWidgetItem* item = GridItem(grid, row, column);
  return item != nullptr ? item->text() : QStringLiteral("<none>");
}

}  // namespace widget_test
