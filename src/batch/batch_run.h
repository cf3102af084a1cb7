// A whole run over many inputs: records read in chunks on one thread, joined,
// scanned, counted and weighed on several, and handed back in input order on
// the caller's thread, with progress and cancellation that another thread may
// watch and set. The command line and the window's table both run on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "batch/batch_types.h"

namespace ponderon {

struct TBatchProgress {
  std::atomic<std::uint64_t> bytesRead{0};
  // The size of every file together; 0 while some size is unknown (standard
  // input, a pipe).
  std::atomic<std::uint64_t> bytesTotal{0};
  // Set from any thread: the run stops soon after, at a chunk's end.
  std::atomic<bool> cancel{false};
};

struct TBatchSummary {
  std::uint64_t rows = 0;
  std::uint64_t failed = 0;
  bool cancelled = false;
};

// Called on the thread that runs RunBatch, once per row, in input order.
using TRowHandler = std::function<void(TBatchRow&&)>;
// Called on the same thread whenever a chunk is done (for a progress bar).
using TProgressHandler = std::function<void()>;

// Weighs every input in order. A file that cannot be read gives one failed
// row named after the file, with the message "Cannot read \"name\": reason";
// the inputs after it still run.
TBatchSummary RunBatch(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                       const TReferenceTables& tables, TBatchProgress& progress, const TRowHandler& onRow,
                       const TProgressHandler& onProgress = {});

}  // namespace ponderon
