// A whole run over many inputs: records read in chunks on one thread, cut,
// joined, scanned, counted and weighed on several, and handed back in input
// order on the caller's thread, as rows or as the text the workers made of
// them, with progress and cancellation that another thread may watch and set.
// A bounded number of chunks is under way at any time, so that a run's memory
// stays flat whatever the input and the number of threads. The command line
// and the window's table both run on it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_types.h"

namespace ponderon {

struct TBatchProgress {
  std::atomic<std::uint64_t> bytesRead{0};
  // The size of every file together; 0 while some size is unknown (standard
  // input, a pipe).
  std::atomic<std::uint64_t> bytesTotal{0};
  // Set from any thread: the run stops within a fifth of a second, even
  // while it waits for a pipe to bring more.
  std::atomic<bool> cancel{false};
};

// What a run handed on: when it was cancelled, what had been read by then.
struct TBatchSummary {
  std::uint64_t rows = 0;
  std::uint64_t failed = 0;
  std::uint64_t bytesRead = 0;
  bool cancelled = false;
};

// A row that could not be weighed, as its writer told it: the caller
// decides how many are told in full.
struct TFailureLine {
  std::string line;            // the whole message line, with the file and the record
  std::string message;         // the message alone, to count it by
  bool uncertainCode = false;  // a code that only --uncertain weighs stopped it
};

// Rows as text, in input order: what the workers wrote of them.
struct TRowText {
  std::string out;                     // for the rows' output
  std::string err;                     // for their messages
  std::vector<TFailureLine> failures;  // failures told apart from the other messages
  std::uint64_t rows = 0, failed = 0;
  // The writer's own counts of these rows (warnings it sums up instead of
  // writing them, say), for the caller to add up: counted apart on each
  // worker, they cost no wait on one another.
  std::array<std::uint64_t, 8> tallies{};
};

// Called on the thread that runs RunBatch, once per row, in input order.
using TRowHandler = std::function<void(TBatchRow&&)>;
// Called on the same thread whenever a chunk is done (for a progress bar).
using TProgressHandler = std::function<void()>;
// Writes one row into `text`, on the worker that weighed it (several at
// once: it must be safe to call so), or on the caller's thread for a record
// that spans chunks. It counts the row in text.rows and text.failed.
using TRowWriter = std::function<void(TBatchRow&&, TRowText&)>;
// Called on the thread that runs RunBatch with the text of rows in input
// order; false stops the run (a write that failed), as a cancel does.
using TTextHandler = std::function<bool(TRowText&&)>;

// Weighs every input in order. A file that cannot be read gives one failed
// row named after the file, with the message "Cannot read \"name\": reason";
// the inputs after it still run.
TBatchSummary RunBatch(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                       const TReferenceTables& tables, TBatchProgress& progress, const TRowHandler& onRow,
                       const TProgressHandler& onProgress = {});

// The same run for a caller that wants text: the rows are written on the
// workers, and the caller's thread only hands the text on.
TBatchSummary RunBatchText(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                           const TReferenceTables& tables, TBatchProgress& progress, const TRowWriter& write,
                           const TTextHandler& onText, const TProgressHandler& onProgress = {});

}  // namespace ponderon
