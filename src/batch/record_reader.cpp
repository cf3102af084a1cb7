#include "batch/record_reader.h"

#include <algorithm>
#include <cstring>

#include "common/ascii.h"
#include "common/line_breaks.h"

namespace ponderon {
namespace {

// Only the first word of a header matters; the rest of a long line is read
// past without being kept.
constexpr std::size_t kHeaderCap = std::size_t{1} << 16;
// A formula a line: a longer line is no formula anyone typed.
constexpr std::size_t kFormulaLineCap = std::size_t{1} << 20;

// Whether a line ends right before bytes[at].
bool EndsLine(const std::string& bytes, std::size_t at) {
  if (at == 0) return false;
  const char c = bytes[at - 1];
  if (c == '\n' || c == '\r') return true;
  return at >= 3 && LineBreakAt(bytes, at - 3) == 3;
}

std::string FirstWord(std::string_view header) {
  std::size_t start = 0;
  while (start < header.size() && IsBlankOrTab(header[start])) ++start;
  std::size_t end = start;
  while (end < header.size() && !IsBlankOrTab(header[end])) ++end;
  return std::string(header.substr(start, end - start));
}

}  // namespace

TRecordReader::TRecordReader(std::unique_ptr<TTextInput> input, std::string name, bool formulaLines,
                             std::size_t chunkSize)
    : input_(std::move(input)),
      name_(std::move(name)),
      chunkSize_(std::max<std::size_t>(chunkSize, 16)),
      shape_(formulaLines ? Shape::Lines : Shape::Unknown) {}

bool TRecordReader::FindShape(TChunk& chunk, bool atEnd) {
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
  // that is not blank, a text may lose them.
  const bool blankSoFar = at == bytes.size();
  if (blankSoFar && !atEnd) {
    bytes.clear();
    return false;
  }
  // The blanks before a ">" are part of a line that begins with them.
  std::size_t lineStart = at;
  while (lineStart > 0 && bytes[lineStart - 1] == ' ') --lineStart;
  bytes.erase(0, lineStart);
  shape_ = !bytes.empty() && bytes[0] == '>' ? Shape::Fasta : Shape::Single;
  if (shape_ == Shape::Single) StartRecord(chunk, name_);
  return true;
}

bool TRecordReader::Next(TChunk& chunk) {
  chunk.bytes.swap(carry_);
  carry_.clear();
  chunk.heads.clear();
  chunk.pieces.clear();
  if (ended_) return false;

  const std::size_t kept = chunk.bytes.size();
  const std::size_t want = std::max<std::size_t>(chunkSize_ > kept ? chunkSize_ - kept : 0, 4);
  const std::size_t got = input_->Fill(chunk.bytes, want);
  // The input hands out whole characters: up to three bytes short of what
  // was asked is a full chunk; anything shorter is the end.
  const bool atEnd = got + 3 < want;
  chunk.consumed = input_->BytesConsumed();

  if (shape_ == Shape::Unknown && !FindShape(chunk, atEnd)) return true;

  switch (shape_) {
    case Shape::Fasta:
      CutFasta(chunk, 0);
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
    if (inHeader_) EndHeader(chunk);
    if (open_) {
      // The open record is the last one started; a piece that does not end
      // its record can only be its own.
      if (!chunk.pieces.empty() && !chunk.pieces.back().last) {
        chunk.pieces.back().last = true;
      } else {
        const std::size_t head = chunk.heads.empty() ? TRecordPiece::kContinued : chunk.heads.size() - 1;
        chunk.pieces.push_back({head, chunk.bytes.size(), chunk.bytes.size(), true});
      }
      open_ = false;
    }
  }
  return !chunk.pieces.empty() || !chunk.heads.empty() || !ended_;
}

void TRecordReader::StartRecord(TChunk& chunk, std::string id) {
  ++number_;
  chunk.heads.push_back({std::move(id), number_});
  open_ = true;
}

void TRecordReader::EndHeader(TChunk& chunk) {
  inHeader_ = false;
  StartRecord(chunk, FirstWord(header_));
  header_.clear();
}

void TRecordReader::CutFasta(TChunk& chunk, std::size_t from) {
  const std::string& bytes = chunk.bytes;
  const std::size_t n = bytes.size();
  std::size_t at = from;
  // The open record's next piece starts at `pieceStart`; its head is the
  // last head when it started in this chunk.
  bool startedHere = false;
  std::size_t pieceStart = at;
  while (at < n) {
    if (inHeader_) {
      const std::size_t stop = FindLineBreak(bytes, at);
      if (header_.size() < kHeaderCap)
        header_.append(bytes, at, std::min(stop - at, kHeaderCap - header_.size()));
      if (stop == n) return;
      EndHeader(chunk);
      startedHere = true;
      // The line break goes with the sequence, where it is joined away; a
      // CR LF's LF may even start the next chunk.
      at = stop + 1;
      pieceStart = stop;
      atLineStart_ = true;
      continue;
    }
    // In a record's sequence: the next ">" that begins a line ends it.
    std::size_t gt = at;
    for (;;) {
      const void* hit = std::memchr(bytes.data() + gt, '>', n - gt);
      if (hit == nullptr) {
        gt = n;
        break;
      }
      gt = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
      const bool lineStart = gt == 0 ? atLineStart_ : EndsLine(bytes, gt);
      if (lineStart) break;
      ++gt;
    }
    if (gt == n) {
      if (open_)
        chunk.pieces.push_back(
            {startedHere ? chunk.heads.size() - 1 : TRecordPiece::kContinued, pieceStart, n, false});
      atLineStart_ = EndsLine(bytes, n);
      return;
    }
    if (open_) {
      chunk.pieces.push_back(
          {startedHere ? chunk.heads.size() - 1 : TRecordPiece::kContinued, pieceStart, gt, true});
      open_ = false;
    }
    inHeader_ = true;
    header_.clear();
    at = gt + 1;
  }
  if (open_ && !inHeader_)
    chunk.pieces.push_back(
        {startedHere ? chunk.heads.size() - 1 : TRecordPiece::kContinued, pieceStart, n, false});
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
    carry_.assign(bytes, lineStart, n - lineStart);
  }
  bytes.swap(kept);
}

}  // namespace ponderon
