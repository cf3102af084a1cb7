// FASTQ as the format has it: an "@" header line, sequence lines up to a
// line that begins with "+", then quality lines until they hold exactly as
// many characters as the sequence. A record that breaks this rule, or that
// the file ends inside, stops the file with its number, id and line; the
// records before it are handed on first.
#include <string>

#include "batch/record_reader.h"
#include "batch/record_text.h"
#include "common/ascii.h"
#include "common/line_breaks.h"

namespace ponderon {
namespace {

bool AllBlank(const std::string& bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (!IsBlankOrTab(bytes[i])) return false;
  return true;
}

}  // namespace

std::string TRecordReader::FastqPlace(std::uint64_t record, const std::string& id) const {
  std::string place = "record " + std::to_string(record);
  if (!id.empty()) place += " (\"" + id + "\")";
  return place;
}

void TRecordReader::CutFastq(TChunk& chunk, bool atEnd) {
  const std::string& bytes = chunk.bytes;
  const std::size_t n = bytes.size();
  std::size_t at = 0;
  // The LF of a CR LF whose CR ended the chunk before.
  if (afterCr_ && n > 0 && bytes[0] == '\n') at = 1;
  bool startedHere = false;
  // The sequence of the open record in this chunk, bytes[pieceStart, pieceEnd),
  // once its "+" line is here: it is weighed once its quality is whole.
  bool sequenceHere = false;
  std::size_t pieceStart = 0, pieceEnd = 0;
  const auto headIndex = [&] { return startedHere ? chunk.heads.size() - 1 : TRecordPiece::kContinued; };
  const auto openId = [&]() -> std::string {
    if (!startedHere) return openId_;
    const TRecordHead& head = chunk.heads.back();
    if (!head.idInBytes) return head.id;
    const std::size_t size = head.headerEnd - head.headerBegin;
    return IdOf(std::string_view(bytes).substr(head.headerBegin, size), size >= kHeaderCap).id;
  };
  const auto complete = [&] {
    if (sequenceHere)
      chunk.pieces.push_back({headIndex(), pieceStart, pieceEnd, true});
    else
      chunk.pieces.push_back({TRecordPiece::kContinued, at, at, true});
    sequenceHere = startedHere = open_ = false;
    fastq_ = FastqPart::Between;
  };
  // The open record is wrong: it and what follows are dropped, the records
  // before it kept.
  const auto fail = [&](const std::string& reason, std::uint64_t line) {
    const std::uint64_t record = records_ + (startedHere ? chunk.heads.size() : 0);
    error_ = FastqPlace(record, openId()) + ", line " + std::to_string(line) + ": " + reason;
    if (startedHere) chunk.heads.pop_back();
    sequenceHere = startedHere = open_ = false;
  };
  const auto qualityFault = [&] {
    return "the quality has " + std::to_string(qualityLength_) +
           (qualityLength_ == 1 ? " character" : " characters") + ", the sequence " +
           std::to_string(sequenceLength_);
  };
  std::size_t cut = n;  // where the chunk ends once it holds as many records as it may
  while (at < n && !error_) {
    const bool lineStart = at == 0 ? atLineStart_ : EndsLine(bytes, at);
    if (lineStart && fastq_ == FastqPart::Sequence && (bytes[at] == '+' || bytes[at] == '@')) {
      if (bytes[at] == '@') {
        fail("the next record begins before this one's \"+\" line", lines_ + 1);
        break;
      }
      sequenceHere = true;
      pieceEnd = at;
      fastq_ = FastqPart::Plus;
      // No quality yet, also for a file that ends on this line.
      qualityLength_ = 0;
    }
    if (lineStart && fastq_ == FastqPart::Between && bytes[at] == '@') {
      if (chunk.heads.size() >= chunkRecords_) {
        cut = at;
        break;
      }
      fastq_ = FastqPart::Header;
      ++at;
      continue;
    }
    const std::size_t stop = FindLineBreak(bytes, at);
    const bool ended = stop < n;
    const std::size_t next = stop + (ended ? LineBreakAt(bytes, stop) : 0);
    switch (fastq_) {
      case FastqPart::Header: {
        if (!ended) {
          KeepHeader(header_, bytes, at, stop);
          break;
        }
        if (header_.empty()) {
          // The usual header, whole in its chunk: the worker takes its id
          // where it lies, which spares the reading thread that work.
          EndHeader(chunk, nullptr);
          TRecordHead& head = chunk.heads.back();
          head.idInBytes = true;
          head.headerBegin = at;
          head.headerEnd = at + std::min(stop - at, kHeaderCap);
        } else {
          const THeaderText header = EndedHeader(header_, bytes, at, stop);
          EndHeader(chunk, &header);
        }
        startedHere = true;
        pieceStart = stop;
        break;
      }
      case FastqPart::Sequence:
        sequenceLength_ += stop - at;
        break;
      case FastqPart::Plus:
        if (!ended) break;
        fastq_ = FastqPart::Quality;
        // A record without bases has an empty quality line, or none.
        if (sequenceLength_ == 0) complete();
        break;
      case FastqPart::Quality:
        // Quality lines may begin with "@" or "+": only their length tells
        // where they end.
        // A fault names the whole line's length: it is known once the line ends.
        qualityLength_ += stop - at;
        if (ended && qualityLength_ > sequenceLength_)
          fail(qualityFault(), lines_ + 1);
        else if (ended && qualityLength_ == sequenceLength_)
          complete();
        break;
      case FastqPart::Between:
        if (!AllBlank(bytes, at, stop)) {
          error_ = "line " + std::to_string(lines_ + 1) +
                   ": a line outside any record (a record begins with \"@\")";
        }
        break;
    }
    if (error_) break;
    if (ended) ++lines_;
    at = next;
  }
  if (!error_ && cut == n && atEnd) {
    // The end of the file, on its last line (a final line break starts no
    // other): the last record must be whole.
    const bool broken = n > 0 ? EndsLine(bytes, n) : atLineStart_;
    const std::uint64_t last = lines_ + (broken ? 0 : 1);
    switch (fastq_) {
      case FastqPart::Between:
        break;
      case FastqPart::Header:
        error_ =
            FastqPlace(records_ + chunk.heads.size() + 1, IdOf(header_, header_.size() >= kHeaderCap).id) +
            ", line " + std::to_string(last) + ": the file ends before the record's \"+\" line";
        break;
      case FastqPart::Sequence:
        fail("the file ends before the record's \"+\" line", last);
        break;
      case FastqPart::Plus:
      case FastqPart::Quality:
        if (qualityLength_ == sequenceLength_ && (fastq_ == FastqPart::Quality || sequenceLength_ == 0))
          complete();
        else
          fail(qualityFault(), last);
        break;
    }
  }
  if (open_) {
    if (fastq_ == FastqPart::Sequence) chunk.pieces.push_back({headIndex(), pieceStart, cut, false});
    if (sequenceHere) chunk.pieces.push_back({headIndex(), pieceStart, pieceEnd, false});
    if (startedHere) openId_ = openId();
  }
  if (cut < n) {
    carry_.assign(bytes, cut, std::string::npos);
    chunk.bytes.resize(cut);
  }
  if (!chunk.bytes.empty()) {
    afterCr_ = chunk.bytes.back() == '\r';
    atLineStart_ = EndsLine(chunk.bytes, chunk.bytes.size());
  }
}

}  // namespace ponderon
