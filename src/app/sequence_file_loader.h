// Reads a sequence file into a document laid out as a sequence box lays out
// its text, a piece at a time so that the window can show its progress and
// repaint between pieces, and joins the sequence on the way, so that the box
// can be weighed without reading it back. The file comes in through the
// program's one input layer: plain or compressed, its byte-order mark
// dropped, a binary file refused.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "app/sequence_box.h"
#include "app/sequence_box_text.h"
#include "app/sequence_file_text.h"
#include "common/line_breaks.h"
#include "common/text_input.h"

class QTextDocument;

class TSequenceFileLoader {
public:
  // Opens the file at `path` for `document`, which must be empty. Throws
  // ponderon::FileError.
  TSequenceFileLoader(const QString& path, QTextDocument* document);

  // The size of the file on disk; 0 when it is not known.
  std::uint64_t FileSize() const { return input_.Size().value_or(0); }
  // Bytes of the file taken so far (compressed bytes for a compressed file).
  std::uint64_t BytesRead() const { return input_.BytesConsumed(); }
  bool Done() const { return done_; }
  // Reads the next piece of the file into the document. Throws
  // ponderon::FileError.
  void Step();

  // The file's sequence, joined as Calculate reads the box.
  std::string TakeJoined() { return joiner_.Take(); }

private:
  void Add(std::string_view piece);
  // Before the first line that is not blank: false while only blank lines
  // have come. A FASTA file loses the blank lines before its first header,
  // so that the header is the box's first line.
  bool PassLeadingBlankLines(bool atEnd);

  ponderon::TTextInput input_;
  ponderon::TLineEndNormaliser lineEnds_;
  ponderon::SequenceJoiner joiner_;
  QTextDocument* document_;
  TBoxWriter writer_;
  std::string pending_;  // read, not yet in the document
  bool atStart_ = true;  // no line that is not blank has come yet
  bool done_ = false;
};
