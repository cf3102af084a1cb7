// Where the bytes of one input come from: a file or standard input, plain or
// gzip-compressed. Compression is recognised by the gzip magic bytes, whatever
// the file is called, so a pipe of gzip data reads as well as a .gz file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/file_error.h"

namespace ponderon {

class TInputSource {
public:
  virtual ~TInputSource() = default;
  // Up to `size` bytes of the content, decompressed; 0 at its end. Throws
  // FileError when the file cannot be read or its compressed data is corrupt.
  virtual std::size_t Read(char* data, std::size_t size) = 0;
  // Bytes taken from the file so far (compressed bytes for gzip): the
  // progress against FileSize.
  virtual std::uint64_t BytesConsumed() const = 0;
};

// The name standard input goes by among the inputs.
inline constexpr const char* kStandardInput = "-";

// Opens `path` ("-" for standard input). Throws FileError for a file that is
// missing, unreadable or a directory.
std::unique_ptr<TInputSource> OpenInput(const std::string& path);

// The size of a regular file in bytes; nothing when it is not known
// (standard input, a pipe).
std::optional<std::uint64_t> FileSize(const std::string& path);

// Which inflater gzip input goes through: "ISA-L" or "zlib".
const char* InflaterName();

}  // namespace ponderon
