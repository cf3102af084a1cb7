// The order in which the table of every record shows its rows: those the id
// filter lets through, sorted on a column as RowLess orders them (rows that
// tie stay in file order), worked out on threads of their own over the
// compact rows, so that sorting ten million rows never holds up the window.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ui/batch_table_rows.h"
#include "ui/batch_table_rules.h"

namespace ponderon {

inline constexpr std::uint32_t kRowNotShown = std::numeric_limits<std::uint32_t>::max();

struct TRowOrderRequest {
  std::string filter = {};                  // the id filter's text
  std::optional<TBatchColumn> column = {};  // nothing: file order
  bool ascending = true;
  // For a masses or figure column, what each row shows in it as made so
  // far: the number (NaN for an empty cell) or the formula.
  std::vector<double> massNumbers = {};
  std::vector<std::string_view> formulas = {};
};

struct TRowOrder {
  std::vector<std::uint32_t> rows;      // the rows shown, in order
  std::vector<std::uint32_t> position;  // each row's place among them, or kRowNotShown
  TBatchTally tally;                    // of the rows shown
};

// The order `request` asks for; nothing once `cancel` is set. The sort runs
// on up to `threads` threads.
std::optional<TRowOrder> OrderRows(const TRowsView& rows, const TRowOrderRequest& request,
                                   const std::atomic<bool>& cancel, unsigned threads);

// Works out orders on a thread of its own, one request at a time: a new
// request cancels the one still running, whose order is never handed on.
class TRowOrderer {
public:
  // `done` runs on the ordering thread with each order made and the number
  // that Start gave its request; it must only hand the order on.
  TRowOrderer(const TTableRows& rows, std::function<void(std::uint64_t, TRowOrder&&)> done);
  // Cancels what runs and waits for it.
  ~TRowOrderer();
  TRowOrderer(const TRowOrderer&) = delete;
  TRowOrderer& operator=(const TRowOrderer&) = delete;

  // Orders the rows the table holds now.
  std::uint64_t Start(TRowOrderRequest request);
  void Cancel();

private:
  struct TJob {
    std::atomic<bool> cancel{false};
    std::atomic<bool> over{false};
    std::thread thread;
  };
  void Reap(bool all);

  const TTableRows& rows_;
  std::function<void(std::uint64_t, TRowOrder&&)> done_;
  std::vector<std::unique_ptr<TJob>> jobs_;  // the last one is the current
  std::uint64_t last_ = 0;
};

}  // namespace ponderon
