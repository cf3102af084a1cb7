#include "batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "batch/record_reader.h"
#include "batch/run_stages.h"
#include "common/text_input.h"
#include "weighing/weighing.h"

namespace ponderon {
namespace {

// Chunks of at most 256 KiB keep a proteome spread over the workers, and of
// at most so many records, so that records of a few bytes each (a chunk of
// them costs its rows' text and heads, far more than its bytes) take no more
// room than long ones. The chunks under way bound the memory of a run.
constexpr std::size_t kChunkSize = std::size_t{1} << 18;
constexpr std::size_t kChunkRecords = 4096;
// Rows handed on as row objects are larger than their text.
constexpr std::size_t kChunkRows = 1024;
// A chunk is never smaller than this, however many lines its records write.
constexpr std::size_t kSmallestChunk = std::size_t{1} << 14;
constexpr std::size_t kFewestRecords = 64;
// The bytes of the text most rows write: a chunk's text has that much room
// for each of its rows from the start, and does not grow by copies.
constexpr std::size_t kRowRoom = 64;
// The most workers that have a chunk each at one time.
constexpr unsigned kMostBusyWorkers = 16;
// A pipe that brings records slowly: what came is handed on after this long.
constexpr int kHandOverMs = 200;
// How often the caller's wait looks at the cancel flag.
constexpr auto kCancelSlice = std::chrono::milliseconds(50);

using TPlace = TPlacePool::TPlace;

struct TWork {
  TPlace place;
  std::uint64_t sequence = 0;
  std::size_t input = 0;
  const std::string* name = nullptr;  // the input's name, for ids of unnamed records
  bool typed = false;                 // a molecule typed as text: its id is the text, even an empty one
  TChunk chunk;
  std::optional<std::string> error;  // the input could not be read (from here on)
};

// What a worker makes of a chunk, in order: rows of records wholly inside it
// (as text when the caller wants text), and tallies of records that go on
// before or after it.
struct TItem {
  std::optional<TBatchRow> row;
  std::optional<TRowText> text;
  std::unique_ptr<TWeigher> tally;  // a pointer: a weigher is a few kilobytes, a row far less
  bool continued = false;           // the tally goes on with the record left open before
  bool last = false;
  std::string id;
  bool idCut = false;
};

struct TDone {
  TPlace place;  // given back once the caller is done with the chunk's rows
  std::size_t input = 0;
  std::vector<TItem> items;
  std::uint64_t consumed = 0;
};

// The blocks of chunks (their bytes, heads and pieces), handed back by the
// workers for the reader to fill again: the same few serve the whole run,
// with no page to fault in or give back and no table to grow per chunk.
class TBuffers {
public:
  TChunk Take() {
    const std::lock_guard lock(mutex_);
    if (free_.empty()) return {};
    TChunk chunk = std::move(free_.back());
    free_.pop_back();
    return chunk;
  }
  void Give(TChunk chunk) {
    chunk.bytes.clear();
    chunk.heads.clear();
    chunk.pieces.clear();
    const std::lock_guard lock(mutex_);
    free_.push_back(std::move(chunk));
  }

private:
  std::mutex mutex_;
  std::vector<TChunk> free_;
};

std::string NumberedId(const std::string& name, std::uint64_t number) {
  return name + "#" + std::to_string(number);
}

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
  const TFigureWatcher* watcher;  // null when no figures are asked for
};

// Keeps the messages of one record's weighing in its row as they come. The
// messages the row holds from the record before lend their strings to this
// record's, so that a warning given on every record is written into room the
// row has already; End drops those left over.
class TRowSink final : public MessageSink {
public:
  explicit TRowSink(std::vector<Message>& messages) : messages_(messages) {}
  void Show(const Message& message) override { Next() = message; }
  void Take(Message&& message) override { Next() = std::move(message); }
  void Put(MessageKind kind, const char* caption, std::string_view text) override {
    Message& message = Next();
    message.kind = kind;
    WriteOver(message.caption, caption);
    WriteOver(message.text, text);
  }
  void End() { messages_.resize(used_); }

private:
  // Writes `text` over the room `to` has: the same warning of the record
  // before is most often as long.
  static void WriteOver(std::string& to, std::string_view text) {
    to.resize(text.size());
    if (!text.empty()) std::memmove(to.data(), text.data(), text.size());
  }
  Message& Next() {
    if (used_ == messages_.size()) messages_.emplace_back();
    return messages_[used_++];
  }

  std::vector<Message>& messages_;
  std::size_t used_ = 0;
};

// Weighs the record of `weigher` into `row`, whose id is set; the row may
// be one filled before, all else of it is set anew.
void FinishRow(TWeigher& weigher, const TRowContext& context, bool idCut, std::size_t input, TBatchRow& row) {
  TRowSink sink(row.messages);
  if (idCut) sink.Warning(IdCutMessage());
  TWeighing weighing = weigher.Finish(context.tables, sink);
  sink.End();
  // The masses come from the record's counts here, so that no row carries
  // its record on to the writer for them.
  const bool weighed = !weighing.failed && weighing.length > 0;
  row.masses.reset();
  if (context.masses != nullptr && weighed)
    row.masses =
        std::make_shared<const TRowMasses>(context.masses->Make(weighing.record, weighing.firstStrand));
  row.figures.reset();
  if (context.watcher != nullptr && weighed)
    row.figures = std::make_shared<const TRowFigures>(
        MakeRowFigures(context.settings.figures, context.rules, weighing,
                       static_cast<const TFigureWatcher&>(*weigher.Watcher()), context.tables.View()));
  const bool keepStrand = context.settings.keepRecords && context.rules.kind == MoleculeKind::Nucleotide &&
                          context.rules.strand.doubleStrand && !weighing.failed;
  if (keepStrand)
    row.firstStrand = std::move(weighing.firstStrand);
  else if (!row.firstStrand.Bases.empty() || row.firstStrand.Count != 0)
    row.firstStrand = TNucleotide{};
  // A record the row does not keep (none is kept for a failed row) lends
  // its blocks to the next one.
  const bool keepRecord = context.settings.keepRecords && !weighing.failed;
  if (!keepRecord) weigher.GiveBack(std::move(weighing.record));
  FillRow(std::move(weighing), context.settings.kind, input, keepRecord, row);
}

// Hands a finished row to the chunk's items: written into the text that the
// items end with (a new text has room for `rows` rows), or kept as a row.
void AddRow(TBatchRow&& row, const TRowForm& form, std::size_t rows, std::vector<TItem>& items) {
  if (form.write == nullptr) {
    items.push_back({});
    items.back().row = std::move(row);
    return;
  }
  if (items.empty() || !items.back().text) {
    items.push_back({});
    items.back().text.emplace().out.reserve(rows * kRowRoom);
  }
  (*form.write)(std::move(row), *items.back().text);
}

// Writes the id of a record into `id`: its own, or its number in the input
// when its header names none. True when its own was cut.
bool TakeRecordId(TRecordHead& head, const TWork& work, std::string& id) {
  const bool cut = TakeHeadId(work.chunk, head, id);
  if (id.empty() && !work.typed) id = NumberedId(*work.name, work.chunk.firstRecord + head.number);
  return cut;
}

TDone Process(TWork& work, const TRowContext& context, const TRowForm& form) {
  TDone done;
  done.input = work.input;
  done.consumed = work.chunk.consumed;
  if (work.error) {
    TBatchRow row;
    row.id = *work.name;
    row.input = work.input;
    row.failed = true;
    row.unreadable = true;
    row.messages.push_back({MessageKind::Error, kErrorCaption, *work.error});
    AddRow(std::move(row), form, 1, done.items);
    return done;
  }
  TChunk& chunk = work.chunk;
  FinishChunk(chunk);
  done.items.reserve(form.write != nullptr ? 4 : chunk.pieces.size());
  // Records wholly inside the chunk share one weigher, reset between them.
  TWeigher reused(context.rules, context.watcher);
  // Rows written as text here are filled one after another in the same row;
  // rows handed on are each their own.
  TBatchRow written;
  std::optional<TBatchRow> handed;
  for (const TRecordPiece& piece : chunk.pieces) {
    TRecordHead* head = piece.head == TRecordPiece::kContinued ? nullptr : &chunk.heads[piece.head];
    char* data = chunk.bytes.data() + piece.begin;
    const std::size_t size = piece.end - piece.begin;
    if (head != nullptr && piece.last) {
      reused.Reset();
      reused.Add(data, size);
      TBatchRow& row = form.write != nullptr ? written : handed.emplace();
      const bool idCut = TakeRecordId(*head, work, row.id);
      FinishRow(reused, context, idCut, work.input, row);
      AddRow(std::move(row), form, chunk.pieces.size(), done.items);
      continue;
    }
    auto tally = std::make_unique<TWeigher>(context.rules, context.watcher);
    tally->Add(data, size, !tally->CanMerge());
    done.items.emplace_back();
    TItem& item = done.items.back();
    item.tally = std::move(tally);
    item.continued = head == nullptr;
    item.last = piece.last;
    if (head != nullptr) {
      item.idCut = TakeRecordId(*head, work, item.id);
    }
  }
  return done;
}

struct TReadContext {
  const std::vector<TBatchInput>& inputs;
  const TBatchSettings& settings;
  TPlacePool& places;
  TClosingQueue<TWork>& queue;
  TInOrder<TDone>& done;
  TBuffers& buffers;
  const std::atomic<bool>& halt;  // the run's stop, for a read that waits on a pipe
  std::stop_token stop;
};

// The size of a chunk and the most records it holds, for the run's rows.
TChunkBounds ChunkBounds(const TBatchSettings& settings, bool rowsAsText) {
  const std::size_t lines = std::max<std::size_t>(settings.rowLines, 1);
  TChunkBounds bounds;
  bounds.bytes = settings.chunkSize != 0 ? settings.chunkSize : std::max(kChunkSize / lines, kSmallestChunk);
  bounds.records = settings.chunkRecords != 0
                       ? settings.chunkRecords
                       : std::max((rowsAsText ? kChunkRecords : kChunkRows) / lines, kFewestRecords);
  return bounds;
}

// Reads every input into chunks, in order, until done or stopped; each
// chunk holds a place from before it is read until its rows are handed on.
void ReadInputs(const TReadContext& context, const TChunkBounds& bounds) {
  std::uint64_t sequence = 0;
  const bool lines = context.settings.kind == MoleculeKind::Formula;
  const TTextRules rules{
      .cancel = &context.halt, .handOverMilliseconds = kHandOverMs, .readSize = context.settings.readSize};
  const auto startWork = [&](std::size_t i) -> std::optional<TWork> {
    TWork work;
    work.place = context.places.Take(context.stop);
    if (!work.place) return std::nullopt;
    work.input = i;
    work.name = &context.inputs[i].text;
    return work;
  };
  for (std::size_t i = 0; i < context.inputs.size(); ++i) {
    const TBatchInput& input = context.inputs[i];
    if (input.source == TBatchInput::Source::Text) {
      std::optional<TWork> work = startWork(i);
      if (!work) return;
      work->sequence = sequence++;
      work->typed = true;
      work->chunk.bytes = input.text;
      work->chunk.heads.push_back({input.text, 1, false});
      work->chunk.pieces.push_back({0, 0, input.text.size(), true});
      context.queue.Push(std::move(*work));
      continue;
    }
    try {
      TRecordReader reader(std::make_unique<TTextInput>(input.text, rules), input.text, lines, bounds);
      for (;;) {
        std::optional<TWork> work = startWork(i);
        if (!work) return;
        work->chunk = context.buffers.Take();
        if (!reader.Next(work->chunk)) {
          context.buffers.Give(std::move(work->chunk));
          break;
        }
        work->sequence = sequence++;
        context.queue.Push(std::move(*work));
      }
    } catch (const TReadCancelled&) {
      return;
    } catch (const FileError& error) {
      std::optional<TWork> failed = startWork(i);
      if (!failed) return;
      failed->sequence = sequence++;
      failed->error = CannotReadMessage(input.text, error.reason());
      context.queue.Push(std::move(*failed));
    }
  }
  context.done.End(sequence);
}

// Takes the chunks' results in input order and hands their rows on: the
// record left open by one chunk goes on in the next.
class THandOn {
public:
  THandOn(const TRowContext& context, const TRowForm& form, const TRowHandler& onRow,
          const TTextHandler& onText, TBatchSummary& summary)
      : context_(context), form_(form), onRow_(onRow), onText_(onText), summary_(summary) {}

  // False once the caller's text handler asks to stop.
  bool Chunk(TDone& chunk) {
    for (TItem& item : chunk.items) {
      if (item.text) {
        if (!Text(std::move(*item.text))) return false;
      } else if (item.row) {
        if (!Row(std::move(*item.row))) return false;
      } else if (!Tally(item, chunk.input)) {
        return false;
      }
    }
    return true;
  }

private:
  bool Tally(TItem& item, std::size_t input) {
    if (item.continued && open_) {
      open_->Merge(std::move(*item.tally));
    } else {
      open_ = std::move(item.tally);
      openId_ = std::move(item.id);
      openIdCut_ = item.idCut;
      openInput_ = input;
    }
    if (!item.last) return true;
    TBatchRow row;
    row.id = std::exchange(openId_, std::string());
    FinishRow(*open_, context_, openIdCut_, openInput_, row);
    open_.reset();
    return Row(std::move(row));
  }
  bool Row(TBatchRow&& row) {
    if (form_.write == nullptr) {
      ++summary_.rows;
      if (row.failed) ++summary_.failed;
      onRow_(std::move(row));
      return true;
    }
    TRowText text;
    (*form_.write)(std::move(row), text);
    return Text(std::move(text));
  }
  bool Text(TRowText&& text) {
    summary_.rows += text.rows;
    summary_.failed += text.failed;
    return onText_(std::move(text));
  }

  const TRowContext& context_;
  const TRowForm& form_;
  const TRowHandler& onRow_;
  const TTextHandler& onText_;
  TBatchSummary& summary_;
  std::unique_ptr<TWeigher> open_;
  std::string openId_;
  bool openIdCut_ = false;
  std::size_t openInput_ = 0;
};

// The bytes of every file together, 0 while some size is unknown.
std::uint64_t TotalBytes(const std::vector<TBatchInput>& inputs) {
  std::uint64_t total = 0;
  for (const TBatchInput& input : inputs) {
    if (input.source != TBatchInput::Source::File) continue;
    const auto size = FileSize(input.text);
    if (!size) return 0;
    total += *size;
  }
  return total;
}

// Runs the inputs; rows come to `onRow` or, written on the workers, to
// `onText`. One thread reads, workers weigh, and the caller's thread hands
// the rows on in order. Every chunk holds a place of a fixed pool from its
// read to its hand-over, which bounds the memory; a fault on any thread
// stops the run, and is rethrown here once every thread has joined.
TBatchSummary Run(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                  const TReferenceTables& tables, TBatchProgress& progress, const TRowForm& form,
                  const TRowHandler& onRow, const TTextHandler& onText, const TProgressHandler& onProgress) {
  progress.bytesTotal = TotalBytes(inputs);
  progress.bytesRead = 0;

  TMoleculeRules rules = ReadRequest(settings);
  // Gene callers and translators end a protein with the stop, "*".
  rules.stopAtEnd = settings.kind == MoleculeKind::Protein;
  // The first strand alone serves the masses and a double strand's kept record.
  rules.firstStrandApart = settings.masses.Any() || (rules.strand.doubleStrand && settings.keepRecords);
  // The record serves the composition, the masses and the figures.
  rules.recordGiven = settings.keepRecords || settings.masses.Any() || settings.figures.Any();
  const TWeighingTables prepared(rules, tables.View());
  std::optional<TRowMassesMaker> masses;
  if (settings.masses.Any()) masses.emplace(rules, tables, settings.masses);
  std::optional<TFigureWatcher> watcher;
  if (settings.figures.Any() && settings.kind != MoleculeKind::Formula)
    watcher.emplace(rules, settings.figures);
  const TRowContext context{rules, settings, prepared, masses ? &*masses : nullptr,
                            watcher ? &*watcher : nullptr};
  unsigned workers = settings.threads;
  if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostBusyWorkers);
  // One chunk for each worker, and a few read ahead or waiting for the one
  // before them; past sixteen workers no more chunks are under way, so that
  // the memory stays flat however many threads are asked for, and no more
  // workers start than could ever hold a chunk at once.
  const unsigned places = settings.places != 0 ? settings.places : std::min(workers, kMostBusyWorkers) + 4;
  workers = std::min(workers, places);
  const TChunkBounds bounds = ChunkBounds(settings, form.write != nullptr);

  // Declared in the order they must outlive one another: the places first,
  // the threads last, so that the threads join before anything they use goes.
  TPlacePool pool(places);
  TClosingQueue<TWork> work;
  TInOrder<TDone> done;
  TBuffers buffers;
  TFirstFault fault;
  std::stop_source stop;
  std::atomic<bool> halt{false};
  const std::stop_callback halting(stop.get_token(), [&halt] { halt = true; });
  TBatchSummary summary;
  {
    TThreadGroup threads(stop, fault);
    threads.Start([&](const std::stop_token& token) {
      // The queue closes whatever way the reading ends.
      struct TCloser {
        TClosingQueue<TWork>& queue;
        ~TCloser() { queue.Close(); }
      } closer{work};
      ReadInputs({inputs, settings, pool, work, done, buffers, halt, token}, bounds);
    });
    for (unsigned w = 0; w < workers; ++w) {
      threads.Start([&](const std::stop_token& token) {
        while (std::optional<TWork> item = work.Pop(token)) {
          TDone result = Process(*item, context, form);
          result.place = std::move(item->place);
          buffers.Give(std::move(item->chunk));
          done.Put(item->sequence, std::move(result));
        }
      });
    }

    THandOn handOn(context, form, onRow, onText, summary);
    std::size_t lastInput = 0;
    std::uint64_t finishedBytes = 0;  // bytes of the inputs already read whole
    std::uint64_t lastConsumed = 0;
    const std::stop_token token = stop.get_token();
    for (std::uint64_t next = 0;;) {
      if (progress.cancel.load()) stop.request_stop();
      TDone chunk;
      const auto waited = done.Take(next, chunk, token, kCancelSlice);
      if (waited == TInOrder<TDone>::TWait::TimedOut) continue;
      // A cancel that came while the chunk was on its way stops it here:
      // nothing read after the cancel is handed on.
      if (waited != TInOrder<TDone>::TWait::Got || progress.cancel.load()) break;
      ++next;
      if (chunk.input != lastInput) {
        finishedBytes += lastConsumed;
        lastInput = chunk.input;
        lastConsumed = 0;
      }
      // A write that failed stops the run as a cancel does.
      if (!handOn.Chunk(chunk)) {
        progress.cancel = true;
        break;
      }
      lastConsumed = std::max(lastConsumed, chunk.consumed);
      progress.bytesRead = finishedBytes + lastConsumed;
      if (onProgress) onProgress();
    }
  }
  fault.RethrowIfAny();
  summary.cancelled = progress.cancel.load();
  summary.bytesRead = progress.bytesRead.load();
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
