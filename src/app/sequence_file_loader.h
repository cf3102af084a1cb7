// Reads a sequence file for a sequence box on a thread of its own, so that
// the window goes on answering whatever the file is (a large file, a small
// archive of a huge text, a pipe that stalls): the thread reads the file
// through the program's one input layer (plain or compressed, its byte-order
// mark dropped, a binary file refused), cuts it into pieces and joins the
// sequence on the way; the window's thread puts the pieces into a document
// laid out as a sequence box lays out its text. Past the most a box holds,
// the reading stops.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/sequence_box.h"
#include "app/sequence_box_text.h"
#include "common/file_error.h"
#include "common/line_breaks.h"

class QTextDocument;

class TSequenceFileLoader {
public:
  enum class TEnd { Whole, TooLarge, Failed, Cancelled };
  // Where InsertReady left off: waiting for the next piece, out of time with
  // pieces still ready, or at the end of the reading.
  enum class TInserted { Waiting, More, Ended };

  // Starts reading the file at `path` for `document`, which must be empty;
  // more than `limit` bytes of text end the reading.
  TSequenceFileLoader(const QString& path, QTextDocument* document, std::uint64_t limit);
  // Cancels the reading and waits for its thread.
  ~TSequenceFileLoader();
  TSequenceFileLoader(const TSequenceFileLoader&) = delete;
  TSequenceFileLoader& operator=(const TSequenceFileLoader&) = delete;

  // Puts the pieces read so far into the document, for about `budget` at
  // most.
  TInserted InsertReady(std::chrono::milliseconds budget);
  // Stops the reading, also one that waits for a pipe.
  void Cancel();

  // How the reading ended, once InsertReady has said so.
  TEnd End() const { return end_; }
  // Why it failed, for TEnd::Failed.
  const std::optional<ponderon::FileError>& Error() const { return error_; }

  // The size of the file on disk; nothing for a pipe.
  std::optional<std::uint64_t> FileSize() const { return fileSize_; }
  // Bytes of the file taken so far (compressed bytes for a compressed file).
  std::uint64_t BytesRead() const { return bytesRead_.load(std::memory_order_relaxed); }
  // Bytes of text read so far.
  std::uint64_t TextBytes() const { return textBytes_.load(std::memory_order_relaxed); }

  // The file's sequence, joined as Calculate reads the box; once it is whole.
  std::string TakeJoined() { return joiner_.Take(); }

private:
  void Read();
  void ReadPieces();
  // Hands a piece of text to the window's thread; false once cancelled.
  bool Hand(std::string_view piece);
  // Before the first line that is not blank: false while only blank lines
  // have come. A FASTA file loses the blank lines before its first header,
  // so that the header is the box's first line.
  bool PassLeadingBlankLines(bool atEnd);
  void Finish(TEnd end);

  const std::string path_;
  const std::uint64_t limit_;
  const std::optional<std::uint64_t> fileSize_;
  const bool isPipe_;

  // The reading thread's own.
  ponderon::TLineEndNormaliser lineEnds_;
  ponderon::SequenceJoiner joiner_;
  std::string pending_;  // read, not handed on yet
  bool atStart_ = true;  // no line that is not blank has come yet

  // Between the two threads.
  std::mutex mutex_;
  std::condition_variable room_;
  std::deque<QString> pieces_;
  std::optional<TEnd> readEnd_;
  std::optional<ponderon::FileError> readError_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> opened_{false};
  std::atomic<std::uint64_t> bytesRead_{0};
  std::atomic<std::uint64_t> textBytes_{0};

  // The window's thread's own.
  QTextDocument* document_;
  TBoxWriter writer_;
  TEnd end_ = TEnd::Whole;
  std::optional<ponderon::FileError> error_;

  std::thread thread_;  // last: it starts once everything else is made
};
