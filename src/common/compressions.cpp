#include "common/compressions.h"

#include <algorithm>
#include <array>

#include "common/ascii.h"
#include "common/decompressors.h"

namespace ponderon {
namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && bytes.substr(0, magic.size()) == magic;
}

constexpr std::string_view kGzipMagic("\x1F\x8B", 2);
constexpr std::string_view kBzip2Magic("BZh");
constexpr std::string_view kXzMagic(
    "\xFD"
    "7zXZ\x00",
    6);
constexpr std::string_view kZstdMagic("\x28\xB5\x2F\xFD", 4);

bool IsGzipStart(std::string_view bytes) { return StartsWith(bytes, kGzipMagic); }
// "BZh", the block size 1 to 9, then the magic of a first block (the digits
// of pi) or of the end of an empty stream (those of the square root of pi).
bool IsBzip2Start(std::string_view bytes) {
  if (bytes.size() < 10 || !StartsWith(bytes, kBzip2Magic) || bytes[3] < '1' || bytes[3] > '9') return false;
  const std::string_view block = bytes.substr(4, 6);
  return block == std::string_view("\x31\x41\x59\x26\x53\x59", 6) ||
         block == std::string_view("\x17\x72\x45\x38\x50\x90", 6);
}
bool IsXzStart(std::string_view bytes) { return StartsWith(bytes, kXzMagic); }
bool IsZstdStart(std::string_view bytes) { return StartsWith(bytes, kZstdMagic); }

constexpr std::array kCompressions = {
    TCompression{"gzip", ".gz", kGzipMagic, kGzipMagic.size(), IsGzipStart, MakeGzipSource},
    TCompression{"bzip2", ".bz2", kBzip2Magic, 10, IsBzip2Start, MakeBzip2Source},
    TCompression{"xz", ".xz", kXzMagic, kXzMagic.size(), IsXzStart, MakeXzSource},
    TCompression{"zstd", ".zst", kZstdMagic, kZstdMagic.size(), IsZstdStart, MakeZstdSource},
};

}  // namespace

std::span<const TCompression> Compressions() { return kCompressions; }

const TCompression* CompressionOf(std::string_view start) {
  for (const TCompression& compression : kCompressions)
    if (compression.starts(start)) return &compression;
  return nullptr;
}

std::size_t MagicLength(std::string_view start) {
  std::size_t length = 1;
  for (const TCompression& compression : kCompressions)
    if (!start.empty() && start[0] == compression.magic[0])
      length = std::max(length, compression.startLength);
  return length;
}

std::string WithoutCompressionSuffix(std::string_view name) {
  for (const TCompression& compression : kCompressions) {
    const std::string_view suffix = compression.suffix;
    if (name.size() <= suffix.size()) continue;
    const std::string_view end = name.substr(name.size() - suffix.size());
    // In any case: "A.FA.GZ" is as compressed as "a.fa.gz".
    if (std::equal(end.begin(), end.end(), suffix.begin(), [](char a, char b) { return ToLower(a) == b; }))
      return std::string(name.substr(0, name.size() - suffix.size()));
  }
  return std::string(name);
}

std::string CompressionNames() {
  std::string names;
  for (std::size_t i = 0; i < kCompressions.size(); ++i) {
    if (i > 0) names += i + 1 == kCompressions.size() ? " or " : ", ";
    names += std::string(kCompressions[i].name) + " (" + kCompressions[i].suffix + ")";
  }
  return names;
}

}  // namespace ponderon
