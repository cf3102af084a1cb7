// The compressions other than gzip that sequence archives use: bzip2, xz and
// zstd, each known by the magic bytes that begin its data, and decompressed
// as it is read, streams or frames one after another as their tools write
// them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/text_input.h"

namespace ponderon {

enum class TCompression { None, Gzip, Bzip2, Xz, Zstd };

// How many bytes at the start of a file tell its compression.
inline constexpr std::size_t kMagicBytes = 10;

// How many bytes the magic that begins with the first byte of `start` needs
// (1 when none begins with it).
std::size_t MagicLength(std::string_view start);

// The compression whose magic bytes begin `start` (the first kMagicBytes
// bytes of the file, or all of a shorter one).
TCompression CompressionOf(std::string_view start);

// A source of the decompressed bytes of `file`, whose first bytes `start`
// were already read from it, read `readSize` bytes at a time; for bzip2, xz
// and zstd.
std::unique_ptr<TByteSource> MakeDecompressor(TCompression compression, std::string path,
                                              std::unique_ptr<TByteSource> file, const std::string& start,
                                              std::size_t readSize);

}  // namespace ponderon
