#include "batch/record_reader.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <utility>

#include "batch/record_text.h"
#include "common/ascii.h"
#include "common/line_breaks.h"
#include "common/number_format.h"

namespace ponderon {
namespace {

// The start of the last record that begins after the chunk's first byte: a
// ">" that begins a line; 0 when there is none.
std::size_t LastRecordStart(const std::string& bytes) {
  std::size_t end = bytes.size();
  while (end > 1) {
    const void* hit = ::memrchr(bytes.data() + 1, '>', end - 1);
    if (hit == nullptr) return 0;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
    if (EndsLine(bytes, at)) return at;
    end = at;
  }
  return 0;
}

// The records that start in an uncut chunk, up to `most`, and where the
// one after the most starts (0 when it does not).
struct TRecordStarts {
  std::uint64_t count = 0;
  std::size_t next = 0;
};
TRecordStarts CountRecordStarts(const std::string& bytes, TFastaStart start, std::size_t most) {
  TRecordStarts starts;
  const std::size_t n = bytes.size();
  if (n == 0) return starts;
  const bool atStart = start == TFastaStart::Record || start == TFastaStart::SequenceNewLine;
  if (atStart && bytes[0] == '>') starts.count = 1;
  // A ">" at `hit` that may begin a line: true once the most are counted
  // and `hit` begins the one after them.
  const auto full = [&](std::size_t hit) {
    if (!EndsLine(bytes, hit)) return false;
    if (starts.count == most) {
      starts.next = hit;
      return true;
    }
    ++starts.count;
    return false;
  };
  std::size_t at = 1;
#if defined(__SSE2__)
  // The reading thread runs this over every byte: sixteen at a time, a ">"
  // after a byte that may end a line (LF, CR, the last byte of U+2028 or
  // U+2029) is a candidate, confirmed one by one.
  const char* data = bytes.data();
  const __m128i gt = _mm_set1_epi8('>');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i a8 = _mm_set1_epi8(static_cast<char>(0xA8));
  const __m128i a9 = _mm_set1_epi8(static_cast<char>(0xA9));
  for (; at + 16 <= n; at += 16) {
    const __m128i current = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i starts16 = _mm_cmpeq_epi8(current, gt);
    // Most blocks hold no ">" at all.
    if (_mm_movemask_epi8(starts16) == 0) continue;
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at - 1));
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(before, lf), _mm_cmpeq_epi8(before, cr)),
                                      _mm_or_si128(_mm_cmpeq_epi8(before, a8), _mm_cmpeq_epi8(before, a9)));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(starts16, ends)));
    while (mask != 0) {
      const std::size_t hit = at + static_cast<std::size_t>(__builtin_ctz(mask));
      mask &= mask - 1;
      if (full(hit)) return starts;
    }
  }
#endif
  while (at < n) {
    const void* hit = std::memchr(bytes.data() + at, '>', n - at);
    if (hit == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
    if (full(at)) return starts;
    ++at;
  }
  return starts;
}

// How the bytes after an uncut chunk begin.
TFastaStart StartAfter(const std::string& bytes, TFastaStart start) {
  if (start == TFastaStart::Record || start == TFastaStart::HeaderRest) {
    const std::size_t from = start == TFastaStart::Record ? 1 : 0;
    if (FindLineBreak(bytes, std::min(from, bytes.size())) == bytes.size()) return TFastaStart::HeaderRest;
  }
  return EndsLine(bytes, bytes.size()) ? TFastaStart::SequenceNewLine : TFastaStart::Sequence;
}

// The length of the line break that ends right before bytes[at], where a
// line begins; 0 at the chunk's start (the break is in the chunk before).
std::size_t BreakBefore(const std::string& bytes, std::size_t at) {
  if (at == 0) return 0;
  const char c = bytes[at - 1];
  if (c == '\r') return 1;
  if (c == '\n') return at >= 2 && bytes[at - 2] == '\r' ? 2 : 1;
  return 3;
}

// The state of a worker cutting one FASTA chunk.
class TFastaCutter {
public:
  explicit TFastaCutter(TChunk& chunk) : chunk_(chunk) {}
  void Cut();

private:
  void StartRecord(THeaderText header) {
    // The id is written into its head in place: no copy of it on the way.
    TRecordHead& head = NewHead();
    head.idCut = TakeId(header.text, header.capped, head.id);
    header_.clear();
  }
  // A record whose id was found whole and short: it stays in the bytes.
  void StartRecord(const TShortHeader& header) {
    TRecordHead& head = NewHead();
    head.idInBytes = head.bareId = true;
    head.headerBegin = header.idBegin;
    head.headerEnd = header.idEnd;
  }
  TRecordHead& NewHead() {
    TRecordHead& head = chunk_.heads.emplace_back();
    head.number = chunk_.heads.size();
    open_ = true;
    startedHere_ = true;
    return head;
  }
  void Piece(std::size_t end, bool last) {
    chunk_.pieces.push_back(
        {startedHere_ ? chunk_.heads.size() - 1 : TRecordPiece::kContinued, pieceStart_, end, last});
  }
  // The next ">" that begins a line, from `at` on; the chunk's end if none.
  std::size_t NextHeader(std::size_t at) const;

  TChunk& chunk_;
  std::string header_;
  bool inHeader_ = false;
  bool skipHeader_ = false;  // the header began in a chunk before, which took its id
  bool open_ = false;
  bool startedHere_ = false;
  bool atLineStart_ = true;
  std::size_t pieceStart_ = 0;
};

std::size_t TFastaCutter::NextHeader(std::size_t at) const {
  const std::string& bytes = chunk_.bytes;
  const std::size_t n = bytes.size();
  for (;;) {
    const void* hit = std::memchr(bytes.data() + at, '>', n - at);
    if (hit == nullptr) return n;
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
    if (at == 0 ? atLineStart_ : EndsLine(bytes, at)) return at;
    ++at;
  }
}

void TFastaCutter::Cut() {
  const std::string& bytes = chunk_.bytes;
  const std::size_t n = bytes.size();
  std::size_t at = 0;
  switch (chunk_.start) {
    case TFastaStart::Record:
      break;
    case TFastaStart::Sequence:
    case TFastaStart::SequenceNewLine:
      open_ = true;
      atLineStart_ = chunk_.start == TFastaStart::SequenceNewLine;
      break;
    case TFastaStart::HeaderRest:
      open_ = true;
      inHeader_ = skipHeader_ = true;
      break;
  }
  while (at < n || inHeader_) {
    if (inHeader_) {
      // Most headers are whole in the chunk, and their id short.
      const std::optional<TShortHeader> whole =
          skipHeader_ || !header_.empty() ? std::nullopt : FindShortHeader(bytes, at);
      const std::size_t stop = whole ? whole->stop : FindLineBreak(bytes, at);
      if (stop == n) {
        if (!skipHeader_) KeepHeader(header_, bytes, at, stop);
        break;
      }
      inHeader_ = false;
      if (whole)
        StartRecord(*whole);
      else if (!skipHeader_)
        StartRecord(EndedHeader(header_, bytes, at, stop));
      skipHeader_ = false;
      // The sequence starts after the header's line break, unless that
      // break ends the chunk (a CR LF's LF may start the next one): then it
      // goes with the sequence, where it is joined away.
      const std::size_t after = stop + (bytes[stop] == '\n' ? 1 : LineBreakAt(bytes, stop));
      pieceStart_ = after < n ? after : stop;
      at = stop + 1;
      atLineStart_ = true;
      // A header whose line ends the chunk: its record goes on in the next.
      if (at >= n) Piece(n, false);
      continue;
    }
    const std::size_t gt = NextHeader(at);
    if (gt == n) {
      if (open_) Piece(n, false);
      at = n;
      break;
    }
    // A record that ends here ends before the line break of its last line.
    if (open_) Piece(std::max(pieceStart_, gt - BreakBefore(bytes, gt)), true);
    open_ = false;
    startedHere_ = false;
    inHeader_ = true;
    at = gt + 1;
  }
  if (inHeader_) {
    // A header that goes on past the chunk: the record starts here, with the
    // id of the part of its header that the chunk holds.
    if (!skipHeader_) StartRecord({header_, header_.size() >= kHeaderCap});
    pieceStart_ = n;
    Piece(n, false);
  }
  if (!chunk_.last && !chunk_.endsRecord) return;
  // The end of the input, or a record that starts right after the chunk,
  // closes the record still open.
  if (!chunk_.pieces.empty() && !chunk_.pieces.back().last && open_) {
    chunk_.pieces.back().last = true;
  } else if (open_) {
    pieceStart_ = n;
    Piece(n, true);
  }
}

}  // namespace

std::string IdCutMessage() { return "Id cut to its first " + FormatCount(kIdCap, ",") + " bytes"; }

void FinishChunk(TChunk& chunk) {
  if (!chunk.fasta) return;
  TFastaCutter cutter(chunk);
  cutter.Cut();
  chunk.fasta = false;
}

bool TakeHeadId(const TChunk& chunk, TRecordHead& head, std::string& id) {
  if (!head.idInBytes) {
    id.swap(head.id);
    return head.idCut;
  }
  const std::size_t size = head.headerEnd - head.headerBegin;
  const std::string_view text = std::string_view(chunk.bytes).substr(head.headerBegin, size);
  if (head.bareId) {
    // Written over the room the id of the record before leaves.
    id.resize(text.size());
    if (!text.empty()) std::memcpy(id.data(), text.data(), text.size());
    return false;
  }
  return TakeId(text, size >= kHeaderCap, id);
}

TRecordReader::TRecordReader(std::unique_ptr<TTextInput> input, std::string name, bool formulaLines,
                             TChunkBounds bounds)
    : input_(std::move(input)),
      name_(std::move(name)),
      chunkSize_(std::max<std::size_t>(bounds.bytes, 16)),
      chunkRecords_(std::max<std::size_t>(bounds.records, 1)),
      shape_(formulaLines ? Shape::Lines : Shape::Unknown) {}

bool TRecordReader::FindShape(TChunk& chunk) {
  std::string& bytes = chunk.bytes;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] == ' ') {
      ++at;
    } else if (const std::size_t length = LineBreakAt(bytes, at); length != 0) {
      at += length;
    } else {
      break;
    }
  }
  // The lines dropped still count for the line numbers of messages; a CR
  // LF cut between two chunks is one line break.
  const auto countBreaks = [&](std::size_t to) {
    for (std::size_t i = 0; i < to;) {
      const std::size_t length = LineBreakAt(bytes, i);
      if (length == 0) {
        ++i;
        continue;
      }
      if (i != 0 || !afterCr_ || bytes[0] != '\n') ++lines_;
      i += length;
    }
  };
  // Blanks and line breaks add nothing to a molecule: before its first line
  // that is not blank, a text may lose them, and a text of nothing else
  // holds no molecule at all.
  if (at == bytes.size()) {
    countBreaks(bytes.size());
    afterCr_ = !bytes.empty() && bytes.back() == '\r';
    bytes.clear();
    return false;
  }
  // The blanks before a ">" are part of a line that begins with them.
  std::size_t lineStart = at;
  while (lineStart > 0 && bytes[lineStart - 1] == ' ') --lineStart;
  countBreaks(lineStart);
  afterCr_ = false;
  bytes.erase(0, lineStart);
  shape_ = bytes[0] == '>' ? Shape::Fasta : bytes[0] == '@' ? Shape::Fastq : Shape::Single;
  if (shape_ == Shape::Single) StartRecord(chunk, name_);
  if (shape_ == Shape::Fastq) fastq_ = FastqPart::Between;
  return true;
}

bool TRecordReader::Next(TChunk& chunk) {
  chunk.bytes.swap(carry_);
  carry_.clear();
  chunk.heads.clear();
  chunk.pieces.clear();
  chunk.fasta = false;
  chunk.last = chunk.endsRecord = false;
  chunk.firstRecord = records_;
  if (error_) {
    ended_ = true;
    throw FileError(name_, *std::exchange(error_, std::nullopt));
  }
  if (ended_) return false;

  const std::size_t kept = chunk.bytes.size();
  // Bytes held back that outgrew a chunk (a long formula line, a header that
  // has not shown its id yet) get as many again, so that reading them on is
  // linear in their length.
  const std::size_t want = std::max<std::size_t>(chunkSize_ > kept ? chunkSize_ - kept : kept, 4);
  if (!input_->Ended()) input_->Fill(chunk.bytes, want);
  const bool atEnd = input_->Ended();
  chunk.consumed = input_->BytesConsumed();

  if (shape_ == Shape::Unknown && !FindShape(chunk)) {
    ended_ = atEnd;
    return !atEnd;
  }

  switch (shape_) {
    case Shape::Fasta:
      records_ += HandFasta(chunk, atEnd);
      break;
    case Shape::Fastq:
      CutFastq(chunk, atEnd);
      break;
    case Shape::Single:
      chunk.pieces.push_back(
          {chunk.heads.empty() ? TRecordPiece::kContinued : 0, 0, chunk.bytes.size(), false});
      break;
    case Shape::Lines:
      CutLines(chunk, 0, atEnd);
      break;
    case Shape::Unknown:
      break;
  }
  // Bytes held back (a chunk cut at its most records) make a chunk more.
  if (atEnd && carry_.empty() && !error_) {
    ended_ = true;
    chunk.last = true;
    if (shape_ == Shape::Single || shape_ == Shape::Lines) CloseAtEnd(chunk);
  }
  if (shape_ != Shape::Fasta) records_ += chunk.heads.size();
  return true;
}

void TRecordReader::CloseAtEnd(TChunk& chunk) {
  if (!open_) return;
  // The open record is the last one started; a piece that does not end its
  // record can only be its own.
  if (!chunk.pieces.empty() && !chunk.pieces.back().last) {
    chunk.pieces.back().last = true;
  } else {
    const std::size_t head = chunk.heads.empty() ? TRecordPiece::kContinued : chunk.heads.size() - 1;
    chunk.pieces.push_back({head, chunk.bytes.size(), chunk.bytes.size(), true});
  }
  open_ = false;
}

std::uint64_t TRecordReader::HandFasta(TChunk& chunk, bool atEnd) {
  chunk.fasta = true;
  chunk.start = fastaStart_;
  std::string& bytes = chunk.bytes;
  const TRecordStarts starts = CountRecordStarts(bytes, fastaStart_, chunkRecords_);
  // A chunk of as many records as it may hold ends right before the next.
  if (starts.next != 0) {
    carry_.assign(bytes, starts.next, std::string::npos);
    bytes.resize(starts.next);
    chunk.endsRecord = true;
    fastaStart_ = TFastaStart::Record;
    return starts.count;
  }
  if (atEnd) return starts.count;
  // The last record, which may go on, waits for the next chunk, unless it
  // fills this one: then the chunk goes as it is, once it holds enough of
  // a header that begins it to know the record's id.
  if (const std::size_t last = LastRecordStart(bytes); last > 0) {
    carry_.assign(bytes, last, std::string::npos);
    bytes.resize(last);
    chunk.endsRecord = true;
    fastaStart_ = TFastaStart::Record;
    return starts.count - 1;
  }
  // A header that begins the chunk right after a line break and runs past
  // its end: the record before ends here, and the header waits for the next
  // chunk as any record start does, until its id is known.
  if (fastaStart_ == TFastaStart::SequenceNewLine && !bytes.empty() && bytes[0] == '>' &&
      FindLineBreak(bytes, 1) == bytes.size()) {
    carry_.swap(bytes);
    bytes.clear();
    chunk.endsRecord = true;
    fastaStart_ = TFastaStart::Record;
    return 0;
  }
  const TFastaStart after = StartAfter(bytes, fastaStart_);
  const bool full = bytes.size() + 3 >= chunkSize_;
  const bool idKnown =
      fastaStart_ != TFastaStart::Record || after != TFastaStart::HeaderRest || bytes.size() > kHeaderCap;
  if (!idKnown || (!full && fastaStart_ == TFastaStart::Record)) {
    // Too little of the record to hand on: read on.
    carry_.swap(bytes);
    bytes.clear();
    chunk.fasta = false;
    return 0;
  }
  fastaStart_ = after;
  return starts.count;
}

TRecordHead& TRecordReader::StartRecord(TChunk& chunk) {
  TRecordHead& head = chunk.heads.emplace_back();
  head.number = chunk.heads.size();
  open_ = true;
  return head;
}

void TRecordReader::StartRecord(TChunk& chunk, std::string id, bool idCut) {
  TRecordHead& head = StartRecord(chunk);
  head.id = std::move(id);
  head.idCut = idCut;
}

void TRecordReader::EndHeader(TChunk& chunk, const THeaderText* header) {
  if (header != nullptr) {
    TId id = IdOf(header->text, header->capped);
    StartRecord(chunk, std::move(id.id), id.cut);
  } else {
    StartRecord(chunk);
  }
  header_.clear();
  sequenceLength_ = 0;
  fastq_ = FastqPart::Sequence;
}

void TRecordReader::CutLines(TChunk& chunk, std::size_t from, bool atEnd) {
  // Whole lines only: the last, unfinished line waits for the next chunk.
  std::string& bytes = chunk.bytes;
  std::size_t lineStart = from;
  const std::size_t n = bytes.size();
  std::string kept;
  kept.reserve(n);
  while (lineStart < n && chunk.heads.size() < chunkRecords_) {
    const std::size_t stop = FindLineBreak(bytes, lineStart);
    // A CR at the very end may be the first half of a CR LF.
    if ((stop == n || (bytes[stop] == '\r' && stop + 1 == n)) && !atEnd) break;
    const std::string_view line =
        Trimmed(std::string_view(bytes).substr(lineStart, stop - lineStart), IsBlankOrTab);
    if (!line.empty()) {
      StartRecord(chunk, std::string(line));
      chunk.pieces.push_back({chunk.heads.size() - 1, kept.size(), kept.size() + line.size(), true});
      kept += line;
      open_ = false;
    }
    lineStart = stop + LineBreakAt(bytes, stop);
    if (stop == n) break;
  }
  if (lineStart < n) {
    const bool full = chunk.heads.size() >= chunkRecords_;
    if (!full && n - lineStart > kFormulaLineCap) throw FileError(name_, "a line too long for a formula");
    carry_.assign(bytes, lineStart, std::string::npos);
  }
  bytes.swap(kept);
}

}  // namespace ponderon
