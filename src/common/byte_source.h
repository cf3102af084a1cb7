// Bytes of a file or of standard input, as each stage of the input layer
// hands them to the next: the file's own, decompressed, or turned into UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ponderon {

class TByteSource {
public:
  virtual ~TByteSource() = default;
  // Up to `size` bytes; 0 at the end. Throws FileError when the file cannot
  // be read or its compressed data is corrupt.
  virtual std::size_t Read(char* data, std::size_t size) = 0;
  // Bytes taken from the file so far (compressed bytes for a compressed
  // file): the progress against the file's size.
  virtual std::uint64_t BytesConsumed() const = 0;
  // Whether Read would give bytes, or the end, within `timeoutMs`
  // milliseconds: always for a regular file, for a pipe only once its writer
  // has written or closed it.
  virtual bool Ready(int /*timeoutMs*/) { return true; }
};

// What a read that waits for input throws once it is cancelled.
struct TReadCancelled {};

}  // namespace ponderon
