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

namespace ponderon {

enum class TBatchColumn { Id, Length, Weight, Uncertain, MinWeight, MaxWeight, Message };
inline constexpr int kBatchColumnCount = 7;

// "Id", "Length", "Weight", "Uncertain", "Min. weight", "Max. weight", "Message".
const char* BatchColumnHeader(TBatchColumn column);
bool IsNumberColumn(TBatchColumn column);

// The cell as the table shows it: numbers as the result box writes them,
// empty where a row has none (a failed row has only its message).
std::string BatchCellText(const TBatchRow& row, TBatchColumn column, const TSeparators& separators);

// Whether `a` goes above `b` when the table is sorted on `column`. Numbers
// sort as numbers and ids in natural order (seq2 before seq10); an empty cell
// goes below every other whether the order is ascending or descending.
// Descending order asks for RowLess(b, a, column, false).
bool RowLess(const TBatchRow& a, const TBatchRow& b, TBatchColumn column, bool ascending);

// Whether the id holds the filter's text, ignoring ASCII case and the blanks
// around the filter; every id holds an empty filter.
bool IdMatches(const std::string& id, const std::string& filter);

// The counts of a run so far, for the status line.
struct TBatchTally {
  std::uint64_t records = 0;
  std::uint64_t failed = 0;
  double totalWeight = 0.0;      // of the rows with a weight
  std::uint64_t incomplete = 0;  // weighed rows with uncertain codes, which no weight includes
  void Add(const TBatchRow& row);
};

// The longest text each column of numbers and ids has held, so that the
// columns can be made wide enough without measuring every row: the longest
// id, and the cells of the largest numbers.
class TBatchWidest {
public:
  void Add(const TBatchRow& row);
  // One text per column but the message column, in the user's separators.
  std::vector<std::string> Texts(const TSeparators& separators) const;

private:
  std::string id_;
  std::uint64_t length_ = 0, uncertain_ = 0;
  double weight_ = 0.0;  // the largest magnitude of the three weights
};

enum class TBatchState { Running, Done, Cancelled, Stopped };

// "20,000 records, total weight 1,234.567, 3 failed", after "Weighing… ",
// "Cancelled: " or "Stopped: <why>; " as the run stands; " (12 shown)" after
// the records when the filter hides some, and " (uncertain codes left out)"
// after the total when some of its weights leave them out.
std::string BatchStatusText(const TBatchTally& tally, TBatchState state, std::uint64_t shown,
                            const TSeparators& separators, const std::string& why = {});

// The window's title: the file's name and the settings that weigh it.
// "proteome.fasta – protein, 1-letter code; allowed: uncertain codes – Molecular Weight Calculator"
std::string BatchWindowTitle(const std::string& fileName, const TBatchSettings& settings);

// The kind column of an export, as the command line names the kind:
// "formula", the strand type, or "protein".
std::string BatchKindName(const TBatchSettings& settings);

// The rows as tab-separated text with the header row, one line each, numbers
// in the user's decimal separator without grouping so that a spreadsheet of
// the user's language reads them as numbers.
std::string BatchCopyText(const std::vector<const TBatchRow*>& rows, const TSeparators& separators);

// CSV for a name ending in .csv, TSV for .tsv, .tab or .txt, else the
// format of the filter the user chose.
TOutputFormat ExportFormatFor(const std::string& fileName, TOutputFormat chosen);
// "proteome.fasta.gz" gives "proteome-weights.csv".
std::string DefaultExportName(const std::string& fileName, TOutputFormat format);
// "Cannot write \"x.csv\": reason"
std::string CannotWriteMessage(const std::string& name, const std::string& reason);

// A row has a composition table when the window would have shown its weight.
bool HasComposition(const TBatchRow& row);
// The composition window's title for a row of the table: in a sequence's
// title the record's id takes the place of "sequence" ("Base composition of
// DNA contig7"); a formula's title holds the formula already.
std::string BatchCompositionTitle(const std::string& title, const TBatchRow& row, MoleculeKind kind);

}  // namespace ponderon
