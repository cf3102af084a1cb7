// The rules of the table of every record of a file, without any widget: the
// order of a sorted column, the id filter and the file an export writes. Its
// columns, status line and titles have their own headers, included here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/batch_types.h"
#include "batch/output_format.h"
#include "common/number_format.h"
#include "ui/batch_table_cells.h"
#include "ui/batch_table_masses.h"
#include "ui/batch_table_rows.h"
#include "ui/batch_table_status.h"
#include "ui/batch_table_titles.h"

namespace ponderon {

// Whether `a` goes above `b` when the table is sorted on `column`. Numbers
// sort as numbers, ids and formulas in natural order (seq2 before seq10); an
// empty cell goes below every other whether the order is ascending or
// descending. Descending order asks for RowLess(b, a, column, false). The
// masses columns sort on the masses given.
bool RowLess(const TTableRow& a, const TTableRow& b, TBatchColumn column, bool ascending,
             const TMassesCell* massesA = nullptr, const TMassesCell* massesB = nullptr);

// The number that `row` shows in the number column `column`; false for an
// empty cell. The masses columns read `masses`.
bool CellNumber(const TTableRow& row, TBatchColumn column, const TMassesCell* masses, double& value);
// The same for any column, the masses and figure columns reading `made`.
bool MadeCellNumber(const TTableRow& row, TBatchColumn column, const TRowMassesView* made, double& value);
// The natural order of two ids or formulas (seq2 before seq10): below 0 when
// `a` goes first, 0 when neither does.
int NaturalOrder(std::string_view a, std::string_view b);

// Whether the id holds the filter's text, ignoring ASCII case and the blanks
// around the filter; every id holds an empty filter.
bool IdMatches(std::string_view id, const std::string& filter);

// CSV for a name ending in .csv, TSV for .tsv, .tab or .txt, else the
// format of the filter the user chose.
TOutputFormat ExportFormatFor(const std::string& fileName, TOutputFormat chosen);
// "proteome.fasta.gz" gives "proteome-weights.csv".
std::string DefaultExportName(const std::string& fileName, TOutputFormat format);
// "Cannot write \"x.csv\": reason"
std::string CannotWriteMessage(const std::string& name, const std::string& reason);

// In a language whose decimal separator is a comma, spreadsheets read CSV
// with ";" between fields: the export offers that beside the plain CSV.
bool OffersSpreadsheetCsv(const TSeparators& separators);

}  // namespace ponderon
