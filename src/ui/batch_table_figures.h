// The lab-figure columns of the table of records: a protein's pI, charge,
// extinction at 280 nm, absorbance of 1 g/L and GRAVY, an oligonucleotide's
// GC content, Tm, extinction at 260 nm and what an A260 unit holds. The
// packed rows keep no chain ends nor nearest-neighbour stacks, so the
// figures come from a second run over the file, made only once a figure
// column is shown: on a thread of its own, with the command line's own
// figures, each row's kept as a few numbers and a shared message. Qt-free.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "batch/batch_run.h"
#include "batch/columns.h"
#include "ui/batch_table_rows.h"

namespace ponderon {

// The figure columns a table of `kind` offers, in their order; none for
// formulas.
std::vector<TColumn> FigureColumns(MoleculeKind kind);
bool IsFigureColumn(TColumn column);

// The pH of the charge column's header: "7", "7.4", "7.25" in the user's
// decimal separator.
std::string ChargePhText(double pH, const std::string& decimal);

// The charge column's pH until the user picks another.
inline constexpr double kTableChargePh = 7.0;

// The settings of the run that gives the figures of a table weighed with
// `settings`: the same reading and weighing, every figure of the kind (the
// net charge at `pH`, the Tm under the default conditions), no record kept
// and no masses.
TBatchSettings FiguresRunSettings(const TBatchSettings& settings, double pH);

// One row's figures as the table keeps them.
struct TFiguresCell {
  static constexpr std::size_t kSlots = 7;  // the most a kind has
  std::array<double, kSlots> values{};      // in the order of FigureColumns
  // 0: not given yet; 1: given, nothing left out; else 2 + the index of why
  // some are left out among the store's messages.
  std::uint32_t state = 0;

  bool Made() const { return state != 0; }
};

class TTableFigures {
public:
  // The figures of the records of `inputs`, read and weighed with
  // `settings`, the charge at `pH`. The run starts at once.
  TTableFigures(std::vector<TBatchInput> inputs, const TBatchSettings& settings, TReferenceTables tables,
                double pH);
  // Cancels the run and waits for its end.
  ~TTableFigures();
  TTableFigures(const TTableFigures&) = delete;
  TTableFigures& operator=(const TTableFigures&) = delete;

  double Ph() const { return pH_; }

  // Takes what the run has given for rows the table holds. A row of the run
  // that is not the table's row of that place (the file changed since)
  // stops it, with a message. `tableEnded`: no more rows come to the table,
  // so the run has nothing more to give once it reaches the last.
  void Take(const TTableRows& rows, bool tableEnded);
  // Waits until every row of `rows` has its figures or the run is over.
  void TakeAll(const TTableRows& rows, bool tableEnded);
  // Every row of `rows` has its figures, or will never have them.
  bool Done(const TTableRows& rows) const { return over_ || (tableEnded_ && cells_.size() >= rows.size()); }
  std::size_t MadeCount() const { return cells_.size(); }

  // Row i's figures as they are, given or not.
  TFiguresCell Peek(std::size_t i) const { return i < cells_.size() ? cells_[i] : TFiguresCell{}; }
  // Why a given row has some figures left out; empty when none are.
  std::string_view Message(const TFiguresCell& cell) const;
  // The row's figures as the columns read them (the message aside).
  TRowFigures Figures(const TFiguresCell& cell) const;
  // Why the figures stopped before the last row: the file could not be
  // read again, or changed. Empty while they have not.
  const std::string& Error() const { return error_; }

  // What the store holds beyond the rows, in bytes.
  std::size_t Bytes() const;

private:
  // A row as the run gave it, until the table takes it.
  struct TGiven {
    TFiguresCell cell;
    std::uint64_t idHash = 0, length = 0;
    bool failed = false;
  };
  void Run(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
           const TReferenceTables& tables);
  void Give(TBatchRow&& row);
  std::uint32_t MessageState(const std::string& message);
  void Stop(const std::string& error);

  double pH_;
  std::vector<TColumn> columns_;
  TBatchProgress progress_;

  mutable std::mutex mutex_;
  // Filled by the run's thread under the lock: the rows given since the
  // window last took them, and every message (a deque, so that what the
  // window reads of one never moves).
  std::vector<TGiven> given_;
  std::deque<std::string> messages_;
  std::string runError_;
  bool runEnded_ = false;
  std::unordered_map<std::string, std::uint32_t> messageStates_;  // the run's thread's own

  // The window's: rows the run gave before the table had them.
  std::deque<TGiven> ahead_;
  bool tableEnded_ = false;
  std::vector<TFiguresCell> cells_;
  std::string error_;
  bool over_ = false;  // no more figures will come
  std::thread thread_;
};

}  // namespace ponderon
