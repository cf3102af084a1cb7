// The one list of the compressions the input layer reads: each one's name,
// the suffix its files go by, the magic bytes its data begins with and its
// decompressor. A file is known by its magic bytes, whatever it is called;
// the suffixes serve the names the program makes (an export named after its
// file), the help and the workflow.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/byte_source.h"

namespace ponderon {

struct TCompression;

// A source of the decompressed bytes of `file`, whose first bytes `start`
// (its magic) were already read from it, reading `readSize` bytes at a time.
using TDecompressorMaker = std::unique_ptr<TByteSource> (*)(const TCompression& compression, std::string path,
                                                            std::unique_ptr<TByteSource> file,
                                                            const std::string& start, std::size_t readSize);

struct TCompression {
  const char* name;    // "gzip"
  const char* suffix;  // ".gz"
  // The bytes every stream or member begins with.
  std::string_view magic;
  // How many bytes tell a stream's start: the magic, or more.
  std::size_t startLength;
  // Whether `bytes` (startLength of them, or fewer at the end of a file)
  // begin a stream.
  bool (*starts)(std::string_view bytes);
  TDecompressorMaker make;
};

// Every compression, in the order the help names them.
std::span<const TCompression> Compressions();

// The compression whose stream begins `start` (the first bytes of a file,
// MagicLength of them or all of a shorter one); nullptr for none.
const TCompression* CompressionOf(std::string_view start);

// How many bytes tell whether a file that begins with `start` (its first
// byte at least) is compressed: 1 when no magic begins with that byte.
std::size_t MagicLength(std::string_view start);

// `name` without the suffix of a compression at its end, in any case
// ("a.fa.zst" gives "a.fa"); as it is when it has none or is nothing else.
std::string WithoutCompressionSuffix(std::string_view name);

// "gzip (.gz), bzip2 (.bz2), xz (.xz) or zstd (.zst)", for the help.
std::string CompressionNames();

}  // namespace ponderon
