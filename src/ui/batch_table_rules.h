// What the table of every record of a file shows, without any widget: the
// columns and the text of each cell in the user's separators, the order of
// a sorted column, the id filter, the status line, the window's title, the
// text a copy puts on the clipboard and the file an export writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/batch_types.h"
#include "batch/output_format.h"
#include "common/number_format.h"
#include "ui/batch_table_masses.h"
#include "ui/batch_table_rows.h"

namespace ponderon {

// The masses columns come before the message, which stays the last; they
// are hidden until the user shows them.
enum class TBatchColumn {
  Id,
  Length,
  Weight,
  Uncertain,
  MinWeight,
  MaxWeight,
  Formula,
  Monoisotopic,
  AverageMass,
  MostAbundant,
  Message
};
inline constexpr int kBatchColumnCount = 11;
inline constexpr TBatchColumn kMassesColumns[] = {TBatchColumn::Formula, TBatchColumn::Monoisotopic,
                                                  TBatchColumn::AverageMass, TBatchColumn::MostAbundant};

// "Id", "Length", "Weight", "Uncertain", "Min. weight", "Max. weight",
// "Formula", "Monoisotopic mass", "Average mass (formula)", "Most abundant
// mass", "Message"; a formula's length counts atoms, and its column says so.
const char* BatchColumnHeader(TBatchColumn column, MoleculeKind kind);
bool IsNumberColumn(TBatchColumn column);
bool IsMassesColumn(TBatchColumn column);

// A row's masses as the table shows them, when a masses column is shown.
struct TRowMassesView {
  TMassesCell cell;
  std::string_view message;  // why some are missing
};

// The cell as the table shows it: numbers as the result box writes them
// (exact masses with six decimals), empty where a row has none (a failed row
// has only its message). The message of a row whose masses are shown says
// why any are missing.
std::string BatchCellText(const TTableRow& row, TBatchColumn column, const TSeparators& separators,
                          const TRowMassesView* masses = nullptr);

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
// The natural order of two ids or formulas (seq2 before seq10): below 0 when
// `a` goes first, 0 when neither does.
int NaturalOrder(std::string_view a, std::string_view b);

// Whether the id holds the filter's text, ignoring ASCII case and the blanks
// around the filter; every id holds an empty filter.
bool IdMatches(std::string_view id, const std::string& filter);

// The counts of a run so far, for the status line.
struct TBatchTally {
  std::uint64_t records = 0;
  std::uint64_t failed = 0;
  double totalWeight = 0.0;      // of the rows with a weight
  std::uint64_t incomplete = 0;  // weighed rows with uncertain codes, which no weight includes
  void Add(const TTableRow& row);
};

// The longest text each column of numbers and ids has held, so that the
// columns can be made wide enough without measuring every row: the longest
// id, and the cells of the largest numbers.
class TBatchWidest {
public:
  void Add(const TTableRow& row);
  // One text per column, in the user's separators.
  std::vector<std::string> Texts(const TSeparators& separators) const;

private:
  std::string id_;
  std::string message_;
  // A list of messages already measured: rows that fail alike share theirs.
  const unsigned char* lastMessages_ = nullptr;
  std::uint64_t length_ = 0, uncertain_ = 0;
  double weight_ = 0.0;  // the largest magnitude of the three weights
};

enum class TBatchState { Running, Done, Cancelled, Stopped };

// "20,000 records, total weight 1,234.567, 3 failed", after "Weighing… ",
// "Cancelled: " or "Stopped: <why>; " as the run stands. When the filter
// hides some rows, " (12 shown)" follows the records and the total is that
// of the rows shown ("total weight of those shown"); " (uncertain codes
// left out)" follows the total when some of its weights leave them out.
std::string BatchStatusText(const TBatchTally& all, const TBatchTally& shown, TBatchState state,
                            const TSeparators& separators, const std::string& why = {});

// The window's title: the file's name and the settings that weigh it.
// "proteome.fasta – protein, 1-letter code; allowed: uncertain codes – Molecular Weight Calculator"
std::string BatchWindowTitle(const std::string& fileName, const TBatchSettings& settings);

// The kind column of an export, as the command line names the kind:
// "formula", the strand type, or "protein".
std::string BatchKindName(const TBatchSettings& settings);

// A row as a copy or an export takes it: the row, and its masses when a
// masses column is shown.
struct TShownRow {
  const TTableRow* row = nullptr;
  TRowMassesView masses;
};

// The rows as tab-separated text with the header row, one line each, in the
// columns shown, numbers in the user's decimal separator without grouping so
// that a spreadsheet of the user's language reads them as numbers.
std::string BatchCopyText(const std::vector<TShownRow>& rows, const std::vector<TBatchColumn>& columns,
                          MoleculeKind kind, const TSeparators& separators);
// The same with every column but the masses.
std::string BatchCopyText(const std::vector<const TTableRow*>& rows, MoleculeKind kind,
                          const TSeparators& separators);

// The export's masses columns for the masses columns shown.
TOutputColumns ExportColumns(const std::vector<TBatchColumn>& shown);

// "; masses of 12,345 of 2,300,000 rows", while the masses of a shown column
// are still being made; empty once they all are.
std::string MassesProgressText(std::size_t made, std::size_t rows, const TSeparators& separators);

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
// The columns of the plain CSV export, ";" between them, numbers with the
// user's decimal separator and without grouping; a field holding ";", a
// quote or a line break is quoted. The header, then one line per row.
// With `masses`, the masses columns it asks for come before the message.
std::string SpreadsheetCsvHeader(const TOutputColumns& masses = {});
void AppendSpreadsheetCsv(const TTableRow& row, const std::string& kindName, const std::string& decimal,
                          std::string& out, const TOutputColumns& masses = {},
                          const TRowMassesView* rowMasses = nullptr);

// A row has a composition table when the window would have shown its weight.
bool HasComposition(const TTableRow& row);
// The composition window's title for a row of the table: in a sequence's
// title the record's id takes the place of "sequence" ("Base composition of
// DNA contig7"); a formula's title holds the formula already.
std::string BatchCompositionTitle(const std::string& title, std::string_view id, MoleculeKind kind);

}  // namespace ponderon
