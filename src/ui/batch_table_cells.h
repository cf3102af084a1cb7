// The table window's columns, read from the one table of columns
// (batch/columns.h): their headers, the text of each cell in the user's
// separators, the rows as a copy and an export take them. Qt-free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/columns.h"
#include "common/number_format.h"
#include "ui/batch_table_figures.h"
#include "ui/batch_table_masses.h"
#include "ui/batch_table_rows.h"

namespace ponderon {

// The window's column of each section is the column of the same number; a
// column without a header in the window stays hidden there.
using TBatchColumn = TColumn;
inline constexpr int kBatchColumnCount = static_cast<int>(kColumnCount);

// "Id", "Length", "Weight", ...; a formula's length counts atoms, and its
// column says so ("Atoms"); the ion columns name `ion` and the charge column
// the pH `pH` ("Charge at pH 7.4"). Empty for a column the window does not
// show.
std::string BatchColumnHeader(TBatchColumn column, MoleculeKind kind, std::string_view ion = {},
                              std::string_view pH = {});
bool IsTableColumn(TBatchColumn column);
bool IsNumberColumn(TBatchColumn column);
bool IsMassesColumn(TBatchColumn column);
// A column the window makes from its rows on demand: a masses or a figure
// column.
bool IsMadeColumn(TBatchColumn column);
// The masses columns hidden until the user shows them, each by its check
// item. The figure columns of a kind are FigureColumns(kind).
std::vector<TBatchColumn> MenuColumns();

// A row's masses and lab figures as the table shows them, when a masses or
// a figure column is shown.
struct TRowMassesView {
  TMassesCell cell;
  std::string_view message;  // why some masses are missing
  TRowFigures figures = {};  // its message aside
  std::string_view figuresMessage = {};
};

// The view of a table row through which every column reads it. With
// `messages`, that holds the text of its messages, of why masses are
// missing and of why figures are left out, which the view shows.
TRowView TableRowView(const TTableRow& row, const TRowMassesView* masses, std::string_view kind,
                      std::string* messages);

// The cell as the table shows it: numbers as the result box writes them,
// empty where a row has none (a failed row has only its message). The
// message of a row whose masses are shown says why any are missing.
std::string BatchCellText(const TTableRow& row, TBatchColumn column, const TSeparators& separators,
                          const TRowMassesView* masses = nullptr);

// A row as a copy or an export takes it: the row, and its masses and
// figures when such a column is shown.
struct TShownRow {
  const TTableRow* row = nullptr;
  TRowMassesView masses;
};

// The rows as tab-separated text with the header row, one line each, in the
// columns shown, numbers in the user's decimal separator without grouping so
// that a spreadsheet of the user's language reads them as numbers; the ion
// columns' headers name `ion`, the charge column's the pH `pH`.
std::string BatchCopyText(const std::vector<TShownRow>& rows, const std::vector<TBatchColumn>& columns,
                          MoleculeKind kind, const TSeparators& separators, std::string_view ion = {},
                          std::string_view pH = {});
// The same with the columns always shown.
std::string BatchCopyText(const std::vector<const TTableRow*>& rows, MoleculeKind kind,
                          const TSeparators& separators);

// The columns of an export: those of every command-line row, the columns
// shown that the window hides until asked, and the message.
TOutputColumns ExportColumns(const std::vector<TBatchColumn>& shown);

}  // namespace ponderon
