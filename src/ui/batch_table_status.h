// The status line of the table of every record of a file: the counts of
// the run so far, the widest text of each column, and the line itself.
// Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "ui/batch_table_cells.h"
#include "ui/batch_table_rows.h"

namespace ponderon {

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

// "; masses of 12,345 of 2,300,000 rows", while the masses of a shown column
// are still being made; empty once they all are.
std::string MassesProgressText(std::size_t made, std::size_t rows, const TSeparators& separators);

// "; lab figures of 12,345 of 2,300,000 rows" while the figures of a shown
// column still come; "; " and why when they stopped before the last row;
// empty once every row has them.
std::string FiguresProgressText(const TTableFigures& figures, const TTableRows& rows,
                                const TSeparators& separators);

}  // namespace ponderon
