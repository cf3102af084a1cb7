#include "batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "batch/record_reader.h"
#include "common/text_input.h"
#include "weighing/weighing.h"

namespace ponderon {
namespace {

// Chunks of 256 KiB keep a proteome spread over the workers; a bounded number
// of them under way keeps the memory of a run flat (a chunk of tiny records
// costs about four times its size while it is weighed and written).
constexpr std::size_t kChunkSize = std::size_t{1} << 18;
// A chunk is never smaller than this, however many lines its records write.
constexpr std::size_t kSmallestChunk = std::size_t{1} << 14;
// The most workers that have a chunk each at one time.
constexpr unsigned kMostBusyWorkers = 16;
// A pipe that brings records slowly: what came is handed on after this long.
constexpr int kHandOverMs = 200;
// How often a wait looks at the cancel flag.
constexpr auto kCancelSlice = std::chrono::milliseconds(50);

struct TWork {
  std::uint64_t sequence = 0;
  std::size_t input = 0;
  std::string name;    // the input's name, for ids of unnamed records
  bool typed = false;  // a molecule typed as text: its id is the text, even an empty one
  TChunk chunk;
  std::optional<std::string> error;  // the input could not be read (from here on)
};

// What a worker makes of a chunk, in order: rows of records wholly inside it
// (as text when the caller wants text), and tallies of records that go on
// before or after it.
struct TItem {
  std::optional<TBatchRow> row;
  std::uint64_t number = 0;  // for a row or tally whose record has no id: its number in the chunk
  std::optional<TRowText> text;
  std::unique_ptr<TWeigher> tally;  // a pointer: a weigher is a few kilobytes, a row far less
  bool continued = false;           // the tally goes on with the record left open before
  bool last = false;
  std::string id;
  bool idCut = false;
};

struct TDone {
  std::size_t input = 0;
  std::vector<TItem> items;
  std::uint64_t consumed = 0;
  std::uint64_t records = 0;  // records that start in the chunk
};

// A queue closed once no more items come.
template <typename T>
class TQueue {
public:
  void Push(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
    notEmpty_.notify_one();
  }
  std::optional<T> Pop() {
    std::unique_lock lock(mutex_);
    notEmpty_.wait(lock, [&] { return !items_.empty() || closed_; });
    if (items_.empty()) return std::nullopt;
    T item = std::move(items_.front());
    items_.pop_front();
    return item;
  }
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    notEmpty_.notify_all();
  }

private:
  std::mutex mutex_;
  std::condition_variable notEmpty_;
  std::deque<T> items_;
  bool closed_ = false;
};

// Chunks under way, from the read to the caller's hands: the reader takes a
// place before it reads a chunk, the caller gives it back once it has the
// chunk's rows.
class TPlaces {
public:
  explicit TPlaces(std::size_t count) : free_(count) {}
  bool Take(const std::atomic<bool>& cancel) {
    std::unique_lock lock(mutex_);
    while (free_ == 0) {
      if (cancel.load()) return false;
      freed_.wait_for(lock, kCancelSlice);
    }
    --free_;
    return !cancel.load();
  }
  void Give() {
    std::lock_guard lock(mutex_);
    ++free_;
    freed_.notify_one();
  }

private:
  std::mutex mutex_;
  std::condition_variable freed_;
  std::size_t free_;
};

// The byte buffers of chunks, handed back by the workers for the reader to
// fill again: the same few blocks serve the whole run, with no page to
// fault in or give back per chunk.
class TBuffers {
public:
  std::string Take() {
    std::lock_guard lock(mutex_);
    if (free_.empty()) return {};
    std::string buffer = std::move(free_.back());
    free_.pop_back();
    return buffer;
  }
  void Give(std::string buffer) {
    buffer.clear();
    std::lock_guard lock(mutex_);
    free_.push_back(std::move(buffer));
  }

private:
  std::mutex mutex_;
  std::vector<std::string> free_;
};

// The rows of one chunk come to the caller in whatever form it wants them.
struct TRowForm {
  const TRowWriter* write = nullptr;  // text written on the workers, or rows
};

// What every row of a run is finished with.
struct TRowContext {
  const TMoleculeRules& rules;
  const TBatchSettings& settings;
  const TWeighingTables& tables;  // made once for the run's rules
  const TRowMassesMaker* masses;  // null when no masses are asked for
};

TBatchRow FinishRow(TWeigher& weigher, const TRowContext& context, std::string id, bool idCut,
                    std::size_t input) {
  RecordingSink sink;
  if (idCut) sink.Warning(IdCutMessage());
  TWeighing weighing = weigher.Finish(context.tables, sink);
  // The masses come from the record's counts here, so that no row carries
  // its record on to the writer for them.
  std::shared_ptr<const TRowMasses> masses;
  if (context.masses != nullptr && !weighing.failed && weighing.length > 0)
    masses = std::make_shared<const TRowMasses>(context.masses->Make(weighing.record, weighing.firstStrand));
  const bool keepStrand = context.settings.keepRecords && context.rules.kind == MoleculeKind::Nucleotide &&
                          context.rules.strand.doubleStrand && !weighing.failed;
  TNucleotide firstStrand = keepStrand ? std::move(weighing.firstStrand) : TNucleotide{};
  TBatchRow row = MakeRow(std::move(weighing), context.settings.kind, std::move(sink.messages), std::move(id),
                          input, context.settings.keepRecords);
  row.masses = std::move(masses);
  if (keepStrand) row.firstStrand = std::move(firstStrand);
  return row;
}

// Hands a finished row to the chunk's items: written into the text that the
// items end with, or kept as a row.
void AddRow(TBatchRow&& row, const TRowForm& form, std::vector<TItem>& items) {
  if (form.write == nullptr) {
    items.push_back({});
    items.back().row = std::move(row);
    return;
  }
  if (items.empty() || !items.back().text) {
    items.push_back({});
    items.back().text.emplace();
  }
  (*form.write)(std::move(row), *items.back().text);
}

TDone Process(TWork& work, const TRowContext& context, const TRowForm& form) {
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
    AddRow(std::move(row), form, done.items);
    return done;
  }
  TChunk& chunk = work.chunk;
  FinishChunk(chunk);
  done.records = chunk.heads.size();
  done.items.reserve(form.write != nullptr ? 4 : chunk.pieces.size());
  // Records wholly inside the chunk share one weigher, reset between them.
  TWeigher reused(context.rules);
  for (const TRecordPiece& piece : chunk.pieces) {
    const bool whole = piece.head != TRecordPiece::kContinued && piece.last;
    TRecordHead* head = piece.head == TRecordPiece::kContinued ? nullptr : &chunk.heads[piece.head];
    char* data = chunk.bytes.data() + piece.begin;
    const std::size_t size = piece.end - piece.begin;
    if (whole) {
      reused.Reset();
      reused.Add(data, size);
      // A record's id goes with its row: the chunk needs it no more.
      const bool named = !head->id.empty() || work.typed;
      TBatchRow row = FinishRow(reused, context, std::move(head->id), head->idCut, work.input);
      if (named) {
        AddRow(std::move(row), form, done.items);
        continue;
      }
      // Its id is its number in the input, which the caller knows.
      done.items.push_back({});
      done.items.back().row = std::move(row);
      done.items.back().number = head->number;
    } else {
      auto tally = std::make_unique<TWeigher>(context.rules);
      tally->Add(data, size, !tally->CanMerge());
      done.items.push_back({});
      TItem& item = done.items.back();
      item.tally = std::move(tally);
      item.continued = head == nullptr;
      item.last = piece.last;
      if (head != nullptr) {
        item.id = head->id;
        item.idCut = head->idCut;
        item.number = head->id.empty() ? head->number : 0;
      }
    }
  }
  return done;
}

struct TReadContext {
  const std::vector<TBatchInput>& inputs;
  const TBatchSettings& settings;
  TQueue<TWork>& queue;
  TPlaces& places;
  TBuffers& buffers;
  const std::atomic<bool>& cancel;
};

// Reads every input into chunks, in order, until done or cancelled.
void ReadInputs(const TReadContext& context) {
  std::uint64_t sequence = 0;
  const bool lines = context.settings.kind == MoleculeKind::Formula;
  const TTextRules rules{
      .cancel = &context.cancel, .handOverMilliseconds = kHandOverMs, .readSize = context.settings.readSize};
  for (std::size_t i = 0; i < context.inputs.size() && !context.cancel.load(); ++i) {
    const TBatchInput& input = context.inputs[i];
    TWork work;
    work.input = i;
    work.name = input.text;
    if (!context.places.Take(context.cancel)) return;
    if (input.source == TBatchInput::Source::Text) {
      work.sequence = sequence++;
      work.typed = true;
      work.chunk.bytes = input.text;
      work.chunk.heads.push_back({input.text, 1, false});
      work.chunk.pieces.push_back({0, 0, input.text.size(), true});
      context.queue.Push(std::move(work));
      continue;
    }
    try {
      const std::size_t chunkSize =
          context.settings.chunkSize != 0
              ? context.settings.chunkSize
              : std::max(kChunkSize / std::max<std::size_t>(context.settings.rowLines, 1), kSmallestChunk);
      TRecordReader reader(std::make_unique<TTextInput>(input.text, rules), input.text, lines, chunkSize);
      bool placed = true;  // a place is taken for the next chunk
      for (;;) {
        if (!placed && !context.places.Take(context.cancel)) return;
        TWork next;
        next.input = i;
        next.name = input.text;
        next.chunk.bytes = context.buffers.Take();
        if (!reader.Next(next.chunk)) break;
        next.sequence = sequence++;
        context.queue.Push(std::move(next));
        placed = false;
      }
      if (placed) context.places.Give();
    } catch (const TReadCancelled&) {
      return;
    } catch (const FileError& error) {
      TWork failed;
      failed.input = i;
      failed.name = input.text;
      failed.sequence = sequence++;
      failed.error = CannotReadMessage(input.text, error.reason());
      context.queue.Push(std::move(failed));
    }
  }
}

std::string NumberedId(const std::string& name, std::uint64_t number) {
  return name + "#" + std::to_string(number);
}

// Runs the inputs; rows come to `onRow` or, written on the workers, to
// `onText`.
TBatchSummary Run(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                  const TReferenceTables& tables, TBatchProgress& progress, const TRowForm& form,
                  const TRowHandler& onRow, const TTextHandler& onText, const TProgressHandler& onProgress) {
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

  TMoleculeRules rules = ReadRequest(settings);
  // Gene callers and translators end a protein with the stop, "*".
  rules.stopAtEnd = settings.kind == MoleculeKind::Protein;
  const TWeighingTables prepared(rules, tables.View());
  std::optional<TRowMassesMaker> masses;
  if (settings.masses.Any()) masses.emplace(rules, tables, settings.masses);
  const TRowContext context{rules, settings, prepared, masses ? &*masses : nullptr};
  unsigned workers = settings.threads;
  if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  // One chunk for each worker, and a few read ahead or waiting for the one
  // before them; past sixteen workers no more chunks are under way, so that
  // the memory stays flat however many threads are asked for, and no more
  // workers start than could ever hold a chunk at once.
  const unsigned chunksUnderWay = std::min(workers, kMostBusyWorkers) + 4;
  workers = std::min(workers, chunksUnderWay);

  TQueue<TWork> work;
  TPlaces places(chunksUnderWay);
  TBuffers buffers;
  std::mutex doneMutex;
  std::condition_variable doneReady;
  std::map<std::uint64_t, TDone> done;
  std::size_t running = workers;

  std::thread reader([&] {
    ReadInputs({inputs, settings, work, places, buffers, progress.cancel});
    work.Close();
  });
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w) {
    pool.emplace_back([&] {
      while (auto item = work.Pop()) {
        TDone result;
        // Once cancelled, what is queued is only drained.
        if (!progress.cancel.load()) result = Process(*item, context, form);
        buffers.Give(std::move(item->chunk.bytes));
        std::lock_guard lock(doneMutex);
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
  bool openIdCut = false;
  std::size_t openInput = 0;
  std::uint64_t finishedBytes = 0;  // bytes of the inputs already read whole
  std::size_t lastInput = 0;
  std::uint64_t lastConsumed = 0;
  std::uint64_t records = 0;  // records of the current input before the chunk
  bool stopped = false;
  const auto hand = [&](TBatchRow&& row) {
    if (form.write == nullptr) {
      ++summary.rows;
      if (row.failed) ++summary.failed;
      onRow(std::move(row));
      return;
    }
    TRowText text;
    (*form.write)(std::move(row), text);
    summary.rows += text.rows;
    summary.failed += text.failed;
    if (!onText(std::move(text))) stopped = true;
  };

  for (std::uint64_t next = 0; !stopped; ++next) {
    TDone chunk;
    {
      std::unique_lock lock(doneMutex);
      while (done.count(next) == 0 && running > 0 && !progress.cancel.load())
        doneReady.wait_for(lock, kCancelSlice);
      auto found = done.find(next);
      if (found == done.end() || progress.cancel.load()) break;
      chunk = std::move(found->second);
      done.erase(found);
    }
    places.Give();
    if (chunk.input != lastInput) {
      finishedBytes += lastConsumed;
      lastInput = chunk.input;
      lastConsumed = 0;
      records = 0;
    }
    for (TItem& item : chunk.items) {
      if (stopped) break;
      if (item.text) {
        summary.rows += item.text->rows;
        summary.failed += item.text->failed;
        if (!onText(std::move(*item.text))) stopped = true;
        continue;
      }
      if (item.row) {
        if (item.number != 0) item.row->id = NumberedId(inputs[chunk.input].text, records + item.number);
        hand(std::move(*item.row));
        continue;
      }
      if (item.continued && open) {
        open->Merge(std::move(*item.tally));
      } else {
        open = std::move(item.tally);
        openId = item.number != 0 ? NumberedId(inputs[chunk.input].text, records + item.number)
                                  : std::move(item.id);
        openIdCut = item.idCut;
        openInput = chunk.input;
      }
      if (item.last) {
        hand(FinishRow(*open, context, std::exchange(openId, std::string()), openIdCut, openInput));
        open.reset();
      }
    }
    records += chunk.records;
    if (chunk.consumed > lastConsumed) lastConsumed = chunk.consumed;
    progress.bytesRead = finishedBytes + lastConsumed;
    if (onProgress) onProgress();
  }

  // A write that failed stops the run as a cancel does.
  if (stopped) progress.cancel = true;
  summary.cancelled = progress.cancel.load();
  summary.bytesRead = progress.bytesRead.load();
  reader.join();
  for (std::thread& thread : pool) thread.join();
  return summary;
}

}  // namespace

TBatchSummary RunBatch(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                       const TReferenceTables& tables, TBatchProgress& progress, const TRowHandler& onRow,
                       const TProgressHandler& onProgress) {
  return Run(inputs, settings, tables, progress, {}, onRow, {}, onProgress);
}

TBatchSummary RunBatchText(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                           const TReferenceTables& tables, TBatchProgress& progress, const TRowWriter& write,
                           const TTextHandler& onText, const TProgressHandler& onProgress) {
  return Run(inputs, settings, tables, progress, {&write}, {}, onText, onProgress);
}

}  // namespace ponderon
