#include "batch/batch_run.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "batch/record_reader.h"
#include "batch/weighing.h"
#include "common/text_input.h"

namespace ponderon {
namespace {

// Chunks of 512 KiB keep a proteome spread over the workers and, with a
// bounded queue, the memory of a run flat.
constexpr std::size_t kChunkSize = std::size_t{1} << 19;

struct TWork {
  std::uint64_t sequence = 0;
  std::size_t input = 0;
  std::string name;  // the input's name, for ids of unnamed records
  TChunk chunk;
  std::optional<std::string> error;  // the input could not be read (from here on)
};

// What a worker makes of a chunk, in order: rows of records wholly inside it,
// and tallies of records that go on before or after it.
struct TItem {
  std::optional<TBatchRow> row;
  std::unique_ptr<TWeigher> tally;  // a pointer: a weigher is a few kilobytes, a row far less
  bool continued = false;           // the tally goes on with the record left open before
  bool last = false;
  std::string id;
};

struct TDone {
  std::size_t input = 0;
  std::vector<TItem> items;
  std::uint64_t consumed = 0;
  bool inputEnds = false;
};

// A queue with a bound, closed once no more items come.
template <typename T>
class TQueue {
public:
  explicit TQueue(std::size_t bound) : bound_(bound) {}
  bool Push(T item, const std::atomic<bool>& cancel) {
    std::unique_lock lock(mutex_);
    notFull_.wait(lock, [&] { return items_.size() < bound_ || cancel.load(); });
    if (cancel.load()) return false;
    items_.push_back(std::move(item));
    notEmpty_.notify_one();
    return true;
  }
  std::optional<T> Pop() {
    std::unique_lock lock(mutex_);
    notEmpty_.wait(lock, [&] { return !items_.empty() || closed_; });
    if (items_.empty()) return std::nullopt;
    T item = std::move(items_.front());
    items_.pop_front();
    notFull_.notify_one();
    return item;
  }
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    notEmpty_.notify_all();
  }
  void WakeAll() {
    std::lock_guard lock(mutex_);
    notFull_.notify_all();
    notEmpty_.notify_all();
  }

private:
  std::mutex mutex_;
  std::condition_variable notFull_, notEmpty_;
  std::deque<T> items_;
  std::size_t bound_;
  bool closed_ = false;
};

std::string RecordId(const TRecordHead& head, const std::string& name) {
  return head.id.empty() ? name + "#" + std::to_string(head.number) : head.id;
}

// The row of a molecule whose pieces `weigher` has taken.
TBatchRow FinishRow(TWeigher& weigher, const TBatchSettings& settings, const TReferenceTables& tables,
                    std::string id, std::size_t input) {
  RecordingSink sink;
  TWeighing weighing = weigher.Finish(tables.View(), sink);
  return MakeRow(std::move(weighing), settings.kind, std::move(sink.messages), std::move(id), input,
                 settings.keepRecords);
}

TDone Process(TWork& work, const TMoleculeRules& rules, const TBatchSettings& settings,
              const TReferenceTables& tables) {
  TDone done;
  done.input = work.input;
  done.consumed = work.chunk.consumed;
  if (work.error) {
    TBatchRow row;
    row.id = work.name;
    row.input = work.input;
    row.failed = true;
    row.unreadable = true;
    row.messages.push_back({MessageKind::Error, kErrorCaption, *work.error});
    done.items.push_back({std::move(row), nullptr, false, true, {}});
    done.inputEnds = true;
    return done;
  }
  TChunk& chunk = work.chunk;
  done.items.reserve(chunk.pieces.size());
  // Records wholly inside the chunk share one weigher, reset between them.
  TWeigher reused(rules);
  for (const TRecordPiece& piece : chunk.pieces) {
    const bool whole = piece.head != TRecordPiece::kContinued && piece.last;
    std::string id =
        piece.head == TRecordPiece::kContinued ? std::string() : RecordId(chunk.heads[piece.head], work.name);
    char* data = chunk.bytes.data() + piece.begin;
    const std::size_t size = piece.end - piece.begin;
    if (whole) {
      reused.Reset();
      reused.Add(data, size);
      done.items.push_back(
          {FinishRow(reused, settings, tables, std::move(id), work.input), nullptr, false, true, {}});
    } else {
      auto tally = std::make_unique<TWeigher>(rules);
      tally->Add(data, size, !tally->CanMerge());
      done.items.push_back({std::nullopt, std::move(tally), piece.head == TRecordPiece::kContinued,
                            piece.last, std::move(id)});
    }
  }
  return done;
}

// Reads every input into chunks, in order, until done or cancelled.
void ReadInputs(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings, TQueue<TWork>& queue,
                const std::atomic<bool>& cancel) {
  std::uint64_t sequence = 0;
  const bool lines = settings.kind == MoleculeKind::Formula;
  for (std::size_t i = 0; i < inputs.size() && !cancel.load(); ++i) {
    const TBatchInput& input = inputs[i];
    TWork work;
    work.input = i;
    work.name = input.text;
    if (input.source == TBatchInput::Source::Text) {
      work.sequence = sequence++;
      work.chunk.bytes = input.text;
      work.chunk.heads.push_back({input.text, 1});
      work.chunk.pieces.push_back({0, 0, input.text.size(), true});
      if (!queue.Push(std::move(work), cancel)) return;
      continue;
    }
    try {
      TRecordReader reader(std::make_unique<TTextInput>(input.text), input.text, lines, kChunkSize);
      for (;;) {
        TWork next;
        next.input = i;
        next.name = input.text;
        if (!reader.Next(next.chunk)) break;
        next.sequence = sequence++;
        if (!queue.Push(std::move(next), cancel)) return;
        if (cancel.load()) return;
      }
    } catch (const FileError& error) {
      TWork failed;
      failed.input = i;
      failed.name = input.text;
      failed.sequence = sequence++;
      failed.error = CannotReadMessage(input.text, error.reason());
      if (!queue.Push(std::move(failed), cancel)) return;
    }
  }
}

}  // namespace

TBatchSummary RunBatch(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                       const TReferenceTables& tables, TBatchProgress& progress, const TRowHandler& onRow,
                       const TProgressHandler& onProgress) {
  std::uint64_t total = 0;
  bool known = true;
  for (const TBatchInput& input : inputs) {
    if (input.source != TBatchInput::Source::File) continue;
    const auto size = FileSize(input.text);
    known = known && size.has_value();
    total += size.value_or(0);
  }
  progress.bytesTotal = known ? total : 0;
  progress.bytesRead = 0;

  const TMoleculeRules rules = ReadRequest(settings);
  unsigned workers = settings.threads;
  if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);

  TQueue<TWork> work(2 * workers + 2);
  std::mutex doneMutex;
  std::condition_variable doneReady;
  std::map<std::uint64_t, TDone> done;
  std::size_t running = workers;
  // Results wait for the one before them; past this many, a worker holds its
  // result back unless it is the one the rows wait for.
  const std::size_t doneBound = 4 * static_cast<std::size_t>(workers) + 4;
  std::uint64_t wanted = 0;
  std::condition_variable room;

  std::thread reader([&] {
    ReadInputs(inputs, settings, work, progress.cancel);
    work.Close();
  });
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w) {
    pool.emplace_back([&] {
      while (auto item = work.Pop()) {
        TDone result;
        if (!progress.cancel.load()) result = Process(*item, rules, settings, tables);
        std::unique_lock lock(doneMutex);
        room.wait(lock, [&] {
          return done.size() < doneBound || item->sequence == wanted || progress.cancel.load();
        });
        done.emplace(item->sequence, std::move(result));
        doneReady.notify_one();
      }
      std::lock_guard lock(doneMutex);
      --running;
      doneReady.notify_one();
    });
  }

  // In order: the record left open by one chunk goes on in the next.
  TBatchSummary summary;
  std::unique_ptr<TWeigher> open;
  std::string openId;
  std::size_t openInput = 0;
  std::uint64_t finishedBytes = 0;  // bytes of the inputs already read whole
  std::size_t lastInput = 0;
  std::uint64_t lastConsumed = 0;
  const auto emit = [&](TBatchRow&& row) {
    ++summary.rows;
    if (row.failed) ++summary.failed;
    onRow(std::move(row));
  };

  for (std::uint64_t next = 0;; ++next) {
    TDone chunk;
    {
      std::unique_lock lock(doneMutex);
      doneReady.wait(lock, [&] { return done.count(next) != 0 || running == 0; });
      auto found = done.find(next);
      if (found == done.end()) break;
      chunk = std::move(found->second);
      done.erase(found);
      wanted = next + 1;
      room.notify_all();
    }
    if (progress.cancel.load()) break;
    if (chunk.input != lastInput) {
      finishedBytes += lastConsumed;
      lastInput = chunk.input;
      lastConsumed = 0;
    }
    for (TItem& item : chunk.items) {
      if (item.row) {
        emit(std::move(*item.row));
        continue;
      }
      if (item.continued && open) {
        open->Merge(std::move(*item.tally));
      } else {
        open = std::move(item.tally);
        openId = std::move(item.id);
        openInput = chunk.input;
      }
      if (item.last) {
        emit(FinishRow(*open, settings, tables, std::exchange(openId, std::string()), openInput));
        open.reset();
      }
    }
    if (chunk.consumed > lastConsumed) lastConsumed = chunk.consumed;
    progress.bytesRead = finishedBytes + lastConsumed;
    if (onProgress) onProgress();
  }

  summary.cancelled = progress.cancel.load();
  if (summary.cancelled) {
    work.WakeAll();
    std::lock_guard lock(doneMutex);
    room.notify_all();
  }
  reader.join();
  // Workers drain what is queued without weighing it once cancelled.
  for (std::thread& thread : pool) thread.join();
  return summary;
}

}  // namespace ponderon
