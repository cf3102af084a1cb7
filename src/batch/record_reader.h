// Cuts the text of one input into chunks of whole or partial records, so
// that no record is ever held whole. A text whose first line that is not
// blank begins with ">" is FASTA: every line that begins with ">" starts a
// record, whose id is the first word of that header line. Any other text is
// one molecule, read as the sequence box reads it, named after the input.
// Formula inputs hold one formula a line. Lines end as every text of
// molecules ends them (common/line_breaks.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/text_input.h"

namespace ponderon {

// A record that starts in a chunk.
struct TRecordHead {
  std::string id;
  std::uint64_t number = 0;  // 1-based within its input
};

// Bytes of one record within a chunk, line breaks still in them.
struct TRecordPiece {
  static constexpr std::size_t kContinued = static_cast<std::size_t>(-1);
  std::size_t head = kContinued;   // index into TChunk::heads, or kContinued for the record left open before
  std::size_t begin = 0, end = 0;  // in TChunk::bytes
  bool last = false;               // the record ends with this piece
};

struct TChunk {
  std::string bytes;
  std::vector<TRecordHead> heads;
  std::vector<TRecordPiece> pieces;  // in input order
  std::uint64_t consumed = 0;        // bytes of the file read when the chunk was cut
};

class TRecordReader {
public:
  // `name` is the id of a one-molecule input (the file name as given).
  TRecordReader(std::unique_ptr<TTextInput> input, std::string name, bool formulaLines,
                std::size_t chunkSize = std::size_t{1} << 20);

  // The next chunk; false when the input is done. Throws FileError for a
  // read error, corrupt compressed data, or a binary file (a NUL byte at its
  // start).
  bool Next(TChunk& chunk);

private:
  enum class Shape { Unknown, Fasta, Single, Lines };

  void CutFasta(TChunk& chunk, std::size_t from);
  void CutLines(TChunk& chunk, std::size_t from, bool atEnd);
  void StartRecord(TChunk& chunk, std::string id);
  void EndHeader(TChunk& chunk);

  // Drops the blank lines before the first line that is not blank, and
  // tells from that line the shape of the text; false while the chunk holds
  // nothing but blank lines.
  bool FindShape(TChunk& chunk, bool atEnd);

  std::unique_ptr<TTextInput> input_;
  std::string name_;
  std::size_t chunkSize_;
  Shape shape_ = Shape::Unknown;
  std::string carry_;  // bytes held back for the next chunk
  bool ended_ = false;
  bool open_ = false;      // a record is open (FASTA, single)
  bool inHeader_ = false;  // inside a header line (FASTA)
  bool atLineStart_ = true;
  std::string header_;  // the header line read so far, up to a cap
  std::uint64_t number_ = 0;
};

}  // namespace ponderon
