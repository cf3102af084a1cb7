#include "ui/batch_feed.h"

#include <exception>
#include <new>
#include <utility>

namespace ponderon {

TBatchFeed::TBatchFeed(std::vector<TBatchInput> inputs, TBatchSettings settings, TReferenceTables tables)
    : inputs_(std::move(inputs)), settings_(std::move(settings)), tables_(std::move(tables)) {}

TBatchFeed::~TBatchFeed() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

void TBatchFeed::Start() {
  if (!thread_.joinable() && !ended_.load()) thread_ = std::thread([this] { Run(); });
}

void TBatchFeed::Cancel() { progress_.cancel = true; }

void TBatchFeed::Run() {
  TBatchSummary summary;
  std::string error;
  try {
    summary = RunBatch(inputs_, settings_, tables_, progress_, [this](TBatchRow&& row) {
      TTableRow packed = packer_.Pack(std::move(row));
      std::vector<std::string> codes = packer_.TakeNewCodes();
      std::lock_guard lock(mutex_);
      waiting_.rows.push_back(packed);
      for (std::string& code : codes) waiting_.newCodes.push_back(std::move(code));
    });
  } catch (const std::bad_alloc&) {
    // The rows so far stay in the table.
    error = "out of memory";
    summary.cancelled = progress_.cancel.load();
  } catch (const std::exception& failure) {
    error = failure.what();
    summary.cancelled = progress_.cancel.load();
  }
  std::lock_guard lock(mutex_);
  summary_ = summary;
  error_ = std::move(error);
  ended_ = true;
}

TPackedRows TBatchFeed::Take() {
  TPackedRows rows;
  rows.arena = packer_.Arena();
  std::lock_guard lock(mutex_);
  rows.rows.swap(waiting_.rows);
  rows.newCodes.swap(waiting_.newCodes);
  return rows;
}

TBatchSummary TBatchFeed::Summary() const {
  std::lock_guard lock(mutex_);
  return summary_;
}

std::string TBatchFeed::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

}  // namespace ponderon
