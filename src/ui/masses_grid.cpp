#include "ui/masses_grid.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

#include "ui/utf8_text.h"

QTableWidget* Grid(const char* name, const QString& accessibleName) {
  auto* grid = new QTableWidget(0, 0);
  grid->setObjectName(name);
  grid->setAccessibleName(accessibleName);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setWordWrap(false);
  grid->verticalHeader()->setVisible(false);
  grid->horizontalHeader()->setSectionsClickable(false);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setTabKeyNavigation(false);
  return grid;
}

void FillGrid(QTableWidget* grid, const ponderon::TMassesTable& table) {
  grid->clear();
  grid->setColumnCount(static_cast<int>(table.header.size()));
  grid->setRowCount(static_cast<int>(table.rows.size()));
  QStringList header;
  for (const std::string& text : table.header) header << FromUtf8(text);
  grid->setHorizontalHeaderLabels(header);
  for (int row = 0; row < grid->rowCount(); ++row) {
    const auto& cells = table.rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < grid->columnCount() && column < static_cast<int>(cells.size()); ++column) {
      auto* item = new QTableWidgetItem(FromUtf8(cells[static_cast<std::size_t>(column)]));
      item->setFlags(Qt::ItemIsEnabled);
      // Numbers line up on their decimal places; labels read from the left.
      const bool label = column == 0 && !table.header.empty() && table.header[0].empty();
      item->setTextAlignment((label ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      grid->setItem(row, column, item);
    }
  }
  grid->resizeColumnsToContents();
  grid->resizeRowsToContents();
}
