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
#include "ui/batch_table_cells.h"
#include "ui/batch_table_masses.h"
#include "ui/batch_table_rows.h"

namespace ponderon {

// Whether `a` goes above `b` when the table is sorted on `column`. Numbers
// sort as numbers, ids and formulas in natural order (seq2 before seq10); an
// empty cell goes below every other whether the order is ascending or
// descending. Descending order asks for RowLess(b, a, column, false). The
// masses columns sort on the masses given.
bool RowLess(const TTableRow& a, const TTableRow& b, TBatchColumn column, bool ascending,
             const TMassesCell* massesA = nullptr, const TMassesCell* massesB = nullptr);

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

// A row has a composition table when the window would have shown its weight.
bool HasComposition(const TTableRow& row);
// The composition window's title for a row of the table: in a sequence's
// title the record's id takes the place of "sequence" ("Base composition of
// DNA contig7"); a formula's title holds the formula already.
std::string BatchCompositionTitle(const std::string& title, std::string_view id, MoleculeKind kind);

}  // namespace ponderon
