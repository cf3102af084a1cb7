// Cuts the text of one input into chunks of whole or partial records, so
// that no record is ever held whole. A text whose first line that is not
// blank begins with ">" is FASTA: every line that begins with ">" starts a
// record, whose id is the first word of that header line. One whose first
// such line begins with "@" is FASTQ: four lines a record (or more, with the
// sequence and the quality over several lines), the id from the "@" line and
// the quality left out, but checked: as long as the sequence. Any other text is one molecule, read as the
// sequence box reads it, named after the input; a text of nothing but blanks and line breaks holds no record.
// Formula inputs hold one formula a line. Lines end as every text of molecules ends them
// (common/line_breaks.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_input.h"

namespace ponderon {

struct THeaderText;

// Ids are kept up to this many bytes; a longer first word is cut there.
inline constexpr std::size_t kIdCap = std::size_t{1} << 16;

// "Id cut to its first 65,536 bytes": the warning of a record whose id was
// longer.
std::string IdCutMessage();

// A record that starts in a chunk.
struct TRecordHead {
  std::string id;
  std::uint64_t number = 0;  // 1-based within its chunk: the chunks before count the rest
  bool idCut = false;        // the id was longer than kIdCap
  // An id still in the chunk's bytes, for the worker to take with
  // TakeHeadId: a FASTQ header whole in its chunk, bytes[headerBegin,
  // headerEnd) (as much of it as is kept), or, when `bareId`, the id itself
  // (a FASTA header whose id was found whole and short).
  bool idInBytes = false;
  bool bareId = false;
  std::size_t headerBegin = 0, headerEnd = 0;
};

// Bytes of one record within a chunk, line breaks still in them.
struct TRecordPiece {
  static constexpr std::size_t kContinued = static_cast<std::size_t>(-1);
  std::size_t head = kContinued;   // index into TChunk::heads, or kContinued for the record left open before
  std::size_t begin = 0, end = 0;  // in TChunk::bytes
  bool last = false;               // the record ends with this piece
};

// Where the bytes of a FASTA chunk begin, for the worker that cuts it.
enum class TFastaStart {
  Record,           // at the ">" of a header
  Sequence,         // in the sequence of the record left open before
  SequenceNewLine,  // the same, right after a line break
  HeaderRest,       // in a header line begun before, whose id is taken
};

// Where a chunk ends: at this many bytes or records, whichever comes first
// (a record longer than a chunk goes on in the next).
struct TChunkBounds {
  std::size_t bytes = std::size_t{1} << 20;
  std::size_t records = 4096;
};

struct TChunk {
  std::string bytes;
  std::uint64_t firstRecord = 0;  // records of the input that start before the chunk
  std::vector<TRecordHead> heads;
  std::vector<TRecordPiece> pieces;  // in input order
  std::uint64_t consumed = 0;        // bytes of the file read when the chunk was cut
  // A FASTA chunk is handed on uncut: the worker that weighs it cuts it with
  // FinishChunk, so that the thread that reads does no more than find
  // where a record starts.
  bool fasta = false;
  TFastaStart start = TFastaStart::Record;
  bool last = false;        // the input ends with this chunk
  bool endsRecord = false;  // the chunk ends where a record starts: its last record ends with it
};

// What the worker does to a chunk before it weighs it: cuts an uncut FASTA
// chunk into its heads and pieces.
void FinishChunk(TChunk& chunk);

// Writes the id of a record that starts in the chunk into `id`, from the
// chunk's bytes when it was left there, and tells whether it was cut. Once
// for each head: an id kept in the head is handed over.
bool TakeHeadId(const TChunk& chunk, TRecordHead& head, std::string& id);

class TRecordReader {
public:
  // `name` is the id of a one-molecule input (the file name as given).
  TRecordReader(std::unique_ptr<TTextInput> input, std::string name, bool formulaLines,
                TChunkBounds bounds = {});

  // The next chunk; false when the input is done. Throws FileError for a
  // read error, corrupt compressed data, a binary file (a NUL byte at its
  // start) or a FASTQ record that breaks the format (once the records
  // before it are handed on), and TReadCancelled when the input's cancel
  // flag stops a wait.
  bool Next(TChunk& chunk);

private:
  enum class Shape { Unknown, Fasta, Fastq, Single, Lines };
  enum class FastqPart { Header, Sequence, Plus, Quality, Between };

  // Hands a FASTA chunk on uncut; returns how many records start in it.
  std::uint64_t HandFasta(TChunk& chunk, bool atEnd);
  void CutFastq(TChunk& chunk, bool atEnd);
  // "record 3 (\"r3\")": a FASTQ record as a message names it.
  std::string FastqPlace(std::uint64_t record, const std::string& id) const;
  void CutLines(TChunk& chunk, std::size_t from, bool atEnd);
  void StartRecord(TChunk& chunk, std::string id, bool idCut = false);
  // A record whose id comes later.
  TRecordHead& StartRecord(TChunk& chunk);
  // Starts the record of a header that has ended: its id from `header`, or
  // none yet (null) when the worker takes it from the chunk's bytes.
  void EndHeader(TChunk& chunk, const THeaderText* header);
  void CloseAtEnd(TChunk& chunk);

  // Drops the blank lines before the first line that is not blank, and
  // tells from that line the shape of the text; false while the chunk holds
  // nothing but blank lines.
  bool FindShape(TChunk& chunk);

  std::unique_ptr<TTextInput> input_;
  std::string name_;
  std::size_t chunkSize_;
  std::size_t chunkRecords_;
  std::uint64_t records_ = 0;  // records started in the chunks before
  Shape shape_ = Shape::Unknown;
  std::string carry_;  // bytes held back for the next chunk
  bool ended_ = false;
  bool open_ = false;  // a record is open (FASTQ, single)
  bool atLineStart_ = true;
  TFastaStart fastaStart_ = TFastaStart::Record;
  FastqPart fastq_ = FastqPart::Header;
  std::uint64_t sequenceLength_ = 0, qualityLength_ = 0;
  std::string header_;       // the header line read so far, up to a cap
  std::uint64_t lines_ = 0;  // line breaks read before (FASTQ, for messages)
  std::string openId_;       // the id of a FASTQ record open past its chunk
  bool afterCr_ = false;     // the chunk before ended on a CR
  // A fault found in a chunk: the records before it are handed on, and the
  // next call throws it.
  std::optional<std::string> error_;
};

}  // namespace ponderon
