// Reads a sequence file into a document laid out as a sequence box lays out
// its text, a piece at a time so that the window can show its progress and
// repaint between pieces, and joins the sequence on the way, so that the box
// can be weighed without reading it back.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "app/file_reader.h"
#include "app/sequence_box.h"
#include "app/sequence_box_text.h"
#include "app/sequence_file_text.h"

class QTextDocument;

class TSequenceFileLoader {
public:
  // Opens the file at `path` for `document`, which must be empty. Throws
  // ponderon::FileError.
  TSequenceFileLoader(const QString& path, QTextDocument* document);

  std::uint64_t FileSize() const { return reader_.Size(); }
  std::uint64_t BytesRead() const { return bytesRead_; }
  bool Done() const { return done_; }
  // Reads the next piece of the file into the document. Throws
  // ponderon::FileError.
  void Step();

  // The file's sequence, joined as Calculate reads the box.
  std::string TakeJoined() { return joiner_.Take(); }

private:
  void Add(std::string_view piece);

  ponderon::TFileReader reader_;
  ponderon::TLineEndNormaliser lineEnds_;
  ponderon::SequenceJoiner joiner_;
  QTextDocument* document_;
  TBoxWriter writer_;
  std::string pending_;  // read, not yet in the document
  std::uint64_t bytesRead_ = 0;
  bool done_ = false;
};
