#include "batch/record_reader.h"

#include <algorithm>
#include <cstring>

#include "common/ascii.h"
#include "common/line_breaks.h"
#include "common/number_format.h"

namespace ponderon {
namespace {

// Only the first word of a header matters: the rest of a long line is read
// past without being kept, once enough of it is there to hold the longest id.
constexpr std::size_t kHeaderCap = 2 * kIdCap;
// A formula a line: a longer line is no formula anyone typed.
constexpr std::size_t kFormulaLineCap = std::size_t{1} << 20;

// Whether a line ends right before bytes[at].
bool EndsLine(const std::string& bytes, std::size_t at) {
  if (at == 0) return false;
  const char c = bytes[at - 1];
  if (c == '\n' || c == '\r') return true;
  return at >= 3 && LineBreakAt(bytes, at - 3) == 3;
}

struct TId {
  std::string id;
  bool cut = false;
};

// The first word of a header; `capped` when the header was longer than what
// was kept of it.
TId IdOf(std::string_view header, bool capped) {
  std::size_t start = 0;
  while (start < header.size() && IsBlankOrTab(header[start])) ++start;
  std::size_t end = start;
  while (end < header.size() && !IsBlankOrTab(header[end])) ++end;
  TId id{std::string(header.substr(start, end - start)), false};
  if (id.id.size() > kIdCap || (capped && end == header.size())) {
    id.cut = true;
    id.id.resize(std::min(id.id.size(), kIdCap));
    id.id.resize(id.id.size() - OpenCharacterTail(id.id));
  }
  return id;
}

// Appends what the cap leaves room for of bytes[from, to) to `header`.
void KeepHeader(std::string& header, const std::string& bytes, std::size_t from, std::size_t to) {
  if (header.size() < kHeaderCap) header.append(bytes, from, std::min(to - from, kHeaderCap - header.size()));
}

// A header line that ends at bytes[to], from bytes[from] on, after what was
// kept of it from chunks before: the text to take its id from, and whether
// it was longer than what is kept.
struct THeaderText {
  std::string_view text;
  bool capped = false;
};
THeaderText EndedHeader(std::string& kept, const std::string& bytes, std::size_t from, std::size_t to) {
  if (kept.empty()) {
    // The usual header, whole in its chunk, is read where it lies.
    const std::size_t size = std::min(to - from, kHeaderCap);
    return {std::string_view(bytes).substr(from, size), size >= kHeaderCap};
  }
  KeepHeader(kept, bytes, from, to);
  return {kept, kept.size() >= kHeaderCap};
}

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

// How the bytes after an uncut chunk begin.
TFastaStart StartAfter(const std::string& bytes, TFastaStart start) {
  if (start == TFastaStart::Record || start == TFastaStart::HeaderRest) {
    const std::size_t from = start == TFastaStart::Record ? 1 : 0;
    if (FindLineBreak(bytes, std::min(from, bytes.size())) == bytes.size()) return TFastaStart::HeaderRest;
  }
  return EndsLine(bytes, bytes.size()) ? TFastaStart::SequenceNewLine : TFastaStart::Sequence;
}

// The state of a worker cutting one FASTA chunk.
class TFastaCutter {
public:
  explicit TFastaCutter(TChunk& chunk) : chunk_(chunk) {}
  void Cut();

private:
  void StartRecord(THeaderText header) {
    TId id = IdOf(header.text, header.capped);
    chunk_.heads.push_back({std::move(id.id), chunk_.heads.size() + 1, id.cut});
    header_.clear();
    open_ = true;
    startedHere_ = true;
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
      const std::size_t stop = FindLineBreak(bytes, at);
      if (stop == n) {
        if (!skipHeader_) KeepHeader(header_, bytes, at, stop);
        break;
      }
      inHeader_ = false;
      if (!skipHeader_) StartRecord(EndedHeader(header_, bytes, at, stop));
      skipHeader_ = false;
      // The line break goes with the sequence, where it is joined away; a
      // CR LF's LF may even start the next chunk.
      pieceStart_ = stop;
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
    if (open_) Piece(gt, true);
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
  if (chunk.fasta) {
    TFastaCutter cutter(chunk);
    cutter.Cut();
    chunk.fasta = false;
  }
  if (!chunk.idsInBytes) return;
  for (TRecordHead& head : chunk.heads) {
    if (!head.idInBytes) continue;
    const std::size_t size = head.headerEnd - head.headerBegin;
    TId id = IdOf(std::string_view(chunk.bytes).substr(head.headerBegin, size), size >= kHeaderCap);
    head.id = std::move(id.id);
    head.idCut = id.cut;
    head.idInBytes = false;
  }
  chunk.idsInBytes = false;
}

TRecordReader::TRecordReader(std::unique_ptr<TTextInput> input, std::string name, bool formulaLines,
                             std::size_t chunkSize)
    : input_(std::move(input)),
      name_(std::move(name)),
      chunkSize_(std::max<std::size_t>(chunkSize, 16)),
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
  // Blanks and line breaks add nothing to a molecule: before its first line
  // that is not blank, a text may lose them, and a text of nothing else
  // holds no molecule at all.
  if (at == bytes.size()) {
    bytes.clear();
    return false;
  }
  // The blanks before a ">" are part of a line that begins with them.
  std::size_t lineStart = at;
  while (lineStart > 0 && bytes[lineStart - 1] == ' ') --lineStart;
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
  chunk.fasta = chunk.idsInBytes = false;
  chunk.last = chunk.endsRecord = false;
  if (ended_) return false;

  const std::size_t kept = chunk.bytes.size();
  // Bytes held back that outgrew a chunk (a long formula line, a header that
  // has not shown its id yet) get as many again, so that reading them on is
  // linear in their length.
  const std::size_t want = std::max<std::size_t>(chunkSize_ > kept ? chunkSize_ - kept : kept, 4);
  input_->Fill(chunk.bytes, want);
  const bool atEnd = input_->Ended();
  chunk.consumed = input_->BytesConsumed();

  if (shape_ == Shape::Unknown && !FindShape(chunk)) {
    ended_ = atEnd;
    return !atEnd;
  }

  switch (shape_) {
    case Shape::Fasta:
      HandFasta(chunk, atEnd);
      break;
    case Shape::Fastq:
      CutFastq(chunk);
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
  if (atEnd) {
    ended_ = true;
    chunk.last = true;
    if (shape_ != Shape::Fasta) CloseAtEnd(chunk);
  }
  return true;
}

void TRecordReader::CloseAtEnd(TChunk& chunk) {
  if (shape_ == Shape::Fastq && fastq_ == FastqPart::Header)
    EndHeader(chunk, header_, header_.size() >= kHeaderCap);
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

void TRecordReader::HandFasta(TChunk& chunk, bool atEnd) {
  chunk.fasta = true;
  chunk.start = fastaStart_;
  if (atEnd) return;
  std::string& bytes = chunk.bytes;
  // The last record, which may go on, waits for the next chunk, unless it
  // fills this one: then the chunk goes as it is, once it holds enough of
  // a header that begins it to know the record's id.
  if (const std::size_t last = LastRecordStart(bytes); last > 0) {
    carry_.assign(bytes, last, std::string::npos);
    bytes.resize(last);
    chunk.endsRecord = true;
    fastaStart_ = TFastaStart::Record;
    return;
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
    return;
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
    return;
  }
  fastaStart_ = after;
}

void TRecordReader::StartRecord(TChunk& chunk, std::string id, bool idCut) {
  chunk.heads.push_back({std::move(id), chunk.heads.size() + 1, idCut});
  open_ = true;
}

void TRecordReader::EndHeader(TChunk& chunk, std::string_view header, bool capped) {
  TId id = IdOf(header, capped);
  StartRecord(chunk, std::move(id.id), id.cut);
  header_.clear();
  sequenceLength_ = 0;
  fastq_ = FastqPart::Sequence;
}

void TRecordReader::CutFastq(TChunk& chunk) {
  const std::string& bytes = chunk.bytes;
  const std::size_t n = bytes.size();
  std::size_t at = 0;
  bool startedHere = false;
  std::size_t pieceStart = 0;
  const auto piece = [&](std::size_t end, bool last) {
    chunk.pieces.push_back(
        {startedHere ? chunk.heads.size() - 1 : TRecordPiece::kContinued, pieceStart, end, last});
  };
  while (at < n) {
    const bool lineStart = at == 0 ? atLineStart_ : EndsLine(bytes, at);
    if (fastq_ == FastqPart::Sequence && lineStart && bytes[at] == '+') {
      // The "+" line ends the sequence: the record is weighed without
      // waiting for its quality.
      piece(at, true);
      open_ = false;
      startedHere = false;
      fastq_ = FastqPart::Plus;
    }
    if (fastq_ == FastqPart::Between && lineStart && bytes[at] == '@') {
      fastq_ = FastqPart::Header;
      ++at;
      continue;
    }
    const std::size_t stop = FindLineBreak(bytes, at);
    const std::size_t next = stop + (stop < n ? LineBreakAt(bytes, stop) : 0);
    switch (fastq_) {
      case FastqPart::Header: {
        if (stop == n) {
          KeepHeader(header_, bytes, at, stop);
          break;
        }
        if (header_.empty()) {
          // The usual header, whole in its chunk: the worker takes its id
          // where it lies, which spares the reading thread that work.
          EndHeader(chunk, {}, false);
          TRecordHead& head = chunk.heads.back();
          head.idInBytes = true;
          head.headerBegin = at;
          head.headerEnd = at + std::min(stop - at, kHeaderCap);
          chunk.idsInBytes = true;
        } else {
          const THeaderText header = EndedHeader(header_, bytes, at, stop);
          EndHeader(chunk, header.text, header.capped);
        }
        startedHere = true;
        pieceStart = stop;
        break;
      }
      case FastqPart::Sequence:
        sequenceLength_ += stop - at;
        break;
      case FastqPart::Plus:
        if (stop == n) break;
        qualityLength_ = 0;
        fastq_ = sequenceLength_ == 0 ? FastqPart::Between : FastqPart::Quality;
        break;
      case FastqPart::Quality:
        // Quality lines may begin with "@" or "+": only their length tells
        // where they end.
        qualityLength_ += stop - at;
        if (qualityLength_ >= sequenceLength_ && stop < n) fastq_ = FastqPart::Between;
        break;
      case FastqPart::Between:
        break;
    }
    at = next;
  }
  if (open_ && fastq_ == FastqPart::Sequence) piece(n, false);
  if (n > 0) atLineStart_ = EndsLine(bytes, n);
}

void TRecordReader::CutLines(TChunk& chunk, std::size_t from, bool atEnd) {
  // Whole lines only: the last, unfinished line waits for the next chunk.
  std::string& bytes = chunk.bytes;
  std::size_t lineStart = from;
  const std::size_t n = bytes.size();
  std::string kept;
  kept.reserve(n);
  while (lineStart < n) {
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
    if (n - lineStart > kFormulaLineCap) throw FileError(name_, "a line too long for a formula");
    carry_.assign(bytes, lineStart, std::string::npos);
  }
  bytes.swap(kept);
}

}  // namespace ponderon
