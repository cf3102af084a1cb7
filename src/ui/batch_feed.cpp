#include "ui/batch_feed.h"

#include <exception>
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
      std::lock_guard lock(mutex_);
      waiting_.push_back(std::move(row));
    });
  } catch (const std::exception& failure) {
    // Out of memory, most likely: the rows so far stay in the table.
    error = failure.what();
    summary.cancelled = progress_.cancel.load();
  }
  std::lock_guard lock(mutex_);
  summary_ = summary;
  error_ = std::move(error);
  ended_ = true;
}

std::vector<TBatchRow> TBatchFeed::Take() {
  std::vector<TBatchRow> rows;
  std::lock_guard lock(mutex_);
  rows.swap(waiting_);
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
