// The one way in for every text the program reads: a file or standard input,
// plain or compressed with gzip, bzip2, xz or zstd (known by its magic bytes,
// whatever the file is called), a UTF-8 byte-order mark at the start dropped, UTF-16 (known by its
// byte-order mark) turned into UTF-8, and handed out in pieces that never cut
// a UTF-8 character. The sequence box, the table of records, the command
// line, the data files and the help pages all read through it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/byte_source.h"
#include "common/file_error.h"
#include "common/file_source.h"

namespace ponderon {

// What a text that holds a NUL byte near its start is called in the
// FileError of a reader that refuses binary files.
inline constexpr const char* kBinaryFileReason = "a binary file, not a text of molecules";

// The most bytes the input layer asks of a file in one read, and the size of
// the blocks of compressed data it decompresses from.
inline constexpr std::size_t kReadSize = std::size_t{1} << 18;

// Opens `path` ("-" for standard input) and decompresses gzip, bzip2, xz and
// zstd. Throws FileError for a file that is missing, unreadable or a folder.
// With `cancel`, a read that waits for a pipe or a terminal looks at it every
// 50 ms and throws TReadCancelled once it is set. `readSize` (0: kReadSize)
// is the most bytes taken from the file in one read.
std::unique_ptr<TByteSource> OpenBytes(const std::string& path, const std::atomic<bool>* cancel = nullptr,
                                       std::size_t readSize = 0);

struct TTextRules {
  // A NUL byte in the first 64 KiB of text makes the reader throw FileError
  // with kBinaryFileReason; otherwise a NUL is a character like any other.
  bool refuseBinary = true;
  // Set from another thread: a read that waits for input gives up within
  // 50 ms and throws TReadCancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Input that comes slowly (a pipe written a little at a time): Fill hands
  // on what it has once this many milliseconds have passed since it got its
  // first byte, instead of waiting until its piece is full. 0: it waits.
  int handOverMilliseconds = 0;
  // The most bytes taken from the file in one read; 0 for kReadSize. Only
  // tests and fuzzers set it, to put read ends where a small input has them.
  std::size_t readSize = 0;
};

class TTextInput {
public:
  // Opens `path` ("-" for standard input). Throws FileError.
  explicit TTextInput(const std::string& path, TTextRules rules = {});
  ~TTextInput();
  TTextInput(const TTextInput&) = delete;
  TTextInput& operator=(const TTextInput&) = delete;

  // Appends the next piece of UTF-8 text to `text`: `size` bytes or a few
  // fewer, so that no character is cut, or less at the end of the input;
  // returns how many were appended, 0 only at the end. `size` is at least 4.
  // With a hand-over time, a piece may also be short while input stalls.
  // Throws FileError (and TReadCancelled).
  std::size_t Fill(std::string& text, std::size_t size);
  // Everything was handed out: the last Fill reached the end of the input.
  bool Ended() const { return ended_ && carry_.empty(); }

  // Bytes taken from the file so far, for progress against Size().
  std::uint64_t BytesConsumed() const;
  // The size of the file; nothing for standard input or a pipe.
  std::optional<std::uint64_t> Size() const { return size_; }

private:
  std::string path_;
  TTextRules rules_;
  std::optional<std::uint64_t> size_;
  std::unique_ptr<TByteSource> source_;
  std::string carry_;          // the start of a character that the last piece left open
  std::uint64_t checked_ = 0;  // bytes of text looked at for a NUL
  bool ended_ = false;
};

// The whole text of the file through TTextInput. Throws FileError.
std::string ReadText(const std::string& path, TTextRules rules = {});

// The size of a regular file in bytes; nothing when it is not known
// (standard input, a pipe).
std::optional<std::uint64_t> FileSize(const std::string& path);

// How many bytes at the end of `text` begin a UTF-8 character that is not
// complete yet.
std::size_t OpenCharacterTail(std::string_view text);

}  // namespace ponderon
