#include "batch/record_reader.h"

#include <algorithm>
#include <cstring>

#include "common/ascii.h"

namespace ponderon {
namespace {

// Only the first word of a header matters; the rest of a long line is read
// past without being kept.
constexpr std::size_t kHeaderCap = std::size_t{1} << 16;
// A formula a line: a longer line is no formula anyone typed.
constexpr std::size_t kFormulaLineCap = std::size_t{1} << 20;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// How many bytes at the end of `text` start a UTF-8 character that is not
// complete yet, so that a chunk never cuts one (a bad character is reported
// whole).
std::size_t OpenCharacterTail(const std::string& text) {
  const std::size_t n = text.size();
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto c = static_cast<unsigned char>(text[n - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    return Utf8Length(c) > back ? back : 0;
  }
  return 0;
}

std::string FirstWord(const std::string& header) {
  std::size_t start = 0;
  while (start < header.size() && IsBlank(header[start])) ++start;
  std::size_t end = start;
  while (end < header.size() && !IsBlank(header[end])) ++end;
  return header.substr(start, end - start);
}

std::string Trimmed(std::string_view line) {
  std::size_t start = 0, end = line.size();
  while (start < end && IsBlank(line[start])) ++start;
  while (end > start && IsBlank(line[end - 1])) --end;
  return std::string(line.substr(start, end - start));
}

}  // namespace

TRecordReader::TRecordReader(std::unique_ptr<TInputSource> source, std::string name, bool formulaLines,
                             std::size_t chunkSize)
    : source_(std::move(source)),
      name_(std::move(name)),
      chunkSize_(std::max<std::size_t>(chunkSize, 16)),
      shape_(formulaLines ? Shape::Lines : Shape::Unknown) {}

bool TRecordReader::Next(TChunk& chunk) {
  chunk.bytes.swap(carry_);
  carry_.clear();
  chunk.heads.clear();
  chunk.pieces.clear();
  if (ended_) return false;

  std::size_t got = chunk.bytes.size();
  chunk.bytes.resize(got + chunkSize_);
  while (got < chunk.bytes.size()) {
    const std::size_t n = source_->Read(chunk.bytes.data() + got, chunk.bytes.size() - got);
    if (n == 0) break;
    got += n;
  }
  const bool atEnd = got < chunk.bytes.size();
  chunk.bytes.resize(got);
  chunk.consumed = source_->BytesConsumed();

  if (shape_ == Shape::Unknown) {
    if (chunk.bytes.find('\0') != std::string::npos)
      throw FileError(name_, "a binary file, not a text of molecules");
    shape_ = !chunk.bytes.empty() && chunk.bytes[0] == '>' ? Shape::Fasta : Shape::Single;
    if (shape_ == Shape::Single) StartRecord(chunk, name_);
  } else if (shape_ == Shape::Lines && number_ == 0 && !chunk.bytes.empty() &&
             chunk.bytes.find('\0') != std::string::npos) {
    throw FileError(name_, "a binary file, not a text of molecules");
  }

  if (!atEnd && shape_ != Shape::Lines) {
    const std::size_t tail = OpenCharacterTail(chunk.bytes);
    carry_.assign(chunk.bytes, chunk.bytes.size() - tail, tail);
    chunk.bytes.resize(chunk.bytes.size() - tail);
  }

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
      const char* end = static_cast<const char*>(std::memchr(bytes.data() + at, '\n', n - at));
      const char* cr = static_cast<const char*>(
          std::memchr(bytes.data() + at, '\r', (end ? end : bytes.data() + n) - (bytes.data() + at)));
      if (cr != nullptr) end = cr;
      const std::size_t stop = end != nullptr ? static_cast<std::size_t>(end - bytes.data()) : n;
      if (header_.size() < kHeaderCap)
        header_.append(bytes, at, std::min(stop - at, kHeaderCap - header_.size()));
      if (end == nullptr) return;
      EndHeader(chunk);
      startedHere = true;
      at = stop + 1;
      pieceStart = at;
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
      const bool lineStart = gt == 0 ? atLineStart_ : IsLineEnd(bytes[gt - 1]);
      if (lineStart) break;
      ++gt;
    }
    if (gt == n) {
      if (open_)
        chunk.pieces.push_back(
            {startedHere ? chunk.heads.size() - 1 : TRecordPiece::kContinued, pieceStart, n, false});
      atLineStart_ = n > 0 && IsLineEnd(bytes[n - 1]);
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
  if (n > 0) atLineStart_ = IsLineEnd(bytes[n - 1]);
}

void TRecordReader::CutLines(TChunk& chunk, std::size_t from, bool atEnd) {
  // Whole lines only: the last, unfinished line waits for the next chunk.
  std::string& bytes = chunk.bytes;
  std::size_t lineStart = from;
  std::size_t at = from;
  const std::size_t n = bytes.size();
  std::string kept;
  kept.reserve(n);
  while (at < n) {
    const auto* end = static_cast<const char*>(std::memchr(bytes.data() + at, '\n', n - at));
    std::size_t stop = end != nullptr ? static_cast<std::size_t>(end - bytes.data()) : n;
    // A lone CR ends a line too.
    const void* cr = std::memchr(bytes.data() + at, '\r', stop - at);
    if (cr != nullptr) stop = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data());
    if (stop == n && !atEnd) break;
    const std::string line = Trimmed(std::string_view(bytes).substr(lineStart, stop - lineStart));
    if (!line.empty()) {
      StartRecord(chunk, line);
      chunk.pieces.push_back({chunk.heads.size() - 1, kept.size(), kept.size() + line.size(), true});
      kept += line;
      open_ = false;
    }
    at = stop + 1;
    lineStart = at;
  }
  if (lineStart < n) {
    if (n - lineStart > kFormulaLineCap) throw FileError(name_, "a line too long for a formula");
    carry_.assign(bytes, lineStart, n - lineStart);
  }
  bytes.swap(kept);
}

}  // namespace ponderon
