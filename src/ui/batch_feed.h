// One batch run on a thread of its own for the window's table: the rows it
// weighs are packed small on that thread as they come and wait here, in
// input order, until the window's thread takes them, so that the window
// never waits for the run and the run never for the window.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_run.h"
#include "ui/batch_table_rows.h"

namespace ponderon {

class TBatchFeed {
public:
  TBatchFeed(std::vector<TBatchInput> inputs, TBatchSettings settings, TReferenceTables tables);
  // Cancels a run that is still going and waits for its end.
  ~TBatchFeed();
  TBatchFeed(const TBatchFeed&) = delete;
  TBatchFeed& operator=(const TBatchFeed&) = delete;

  void Start();
  // The run stops at its next chunk; the rows weighed before stay.
  void Cancel();

  // The rows weighed since the last call, in input order, with the codes
  // their records met first.
  TPackedRows Take();
  // The run is over; a last Take gives the rows that are still waiting.
  bool Ended() const { return ended_.load(); }
  // Once Ended: what the run counted, and why it stopped when that was no
  // end of the input nor a cancel (empty otherwise).
  TBatchSummary Summary() const;
  std::string Error() const;

  std::uint64_t BytesRead() const { return progress_.bytesRead.load(); }
  // 0 while the size is unknown.
  std::uint64_t BytesTotal() const { return progress_.bytesTotal.load(); }

private:
  void Run();

  std::vector<TBatchInput> inputs_;
  TBatchSettings settings_;
  TReferenceTables tables_;
  TBatchProgress progress_;

  TRowPacker packer_;  // used on the run's thread only
  mutable std::mutex mutex_;
  TPackedRows waiting_;
  TBatchSummary summary_;
  std::string error_;
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace ponderon
