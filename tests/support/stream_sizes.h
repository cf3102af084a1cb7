// Archives whose second stream or member starts exactly where a test wants
// it: the first one is made from texts of growing length until its
// compressed size is each wanted size in turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "support/compressed.h"
#include "support/test_files.h"

namespace ponderon::test {

using TCompress = std::string (*)(const std::string&);

struct TArchiveKind {
  const char* name;
  TCompress compress;
};

// The fastest levels: the tests make many archives.
inline std::string GzipFast(const std::string& text) { return Gzip(text); }
inline std::string Bzip2Fast(const std::string& text) { return Bzip2(text, 1); }
inline std::string XzFast(const std::string& text) { return Xz(text, 0); }
inline std::string ZstdFast(const std::string& text) { return Zstd(text); }

inline constexpr TArchiveKind kArchiveKinds[] = {
    {"gzip", GzipFast}, {"bzip2", Bzip2Fast}, {"xz", XzFast}, {"zstd", ZstdFast}};

// `length` letters of `alphabet`, the same for the same seed.
inline std::string Letters(std::size_t length, std::uint32_t seed, std::string_view alphabet) {
  std::string text(length, ' ');
  for (char& c : text) {
    seed = seed * 1103515245u + 12345u;
    c = alphabet[(seed >> 8) % alphabet.size()];
  }
  return text;
}

// For each compressed size from `from` to `to` that some text reaches, the
// text: `make(length, seed)` for lengths from `length` on, stepped towards
// each size in turn (compressed sizes grow about as the texts do), with a
// few seeds for the sizes that one set of texts steps over.
template <typename Make>
std::map<std::size_t, std::string> TextsOfEachSize(TCompress compress, Make make, std::size_t length,
                                                   std::size_t from, std::size_t to) {
  std::map<std::size_t, std::string> texts;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    std::map<std::size_t, std::size_t> sizeOf;  // length -> compressed size
    const auto size = [&](std::size_t n) {
      const auto known = sizeOf.find(n);
      if (known != sizeOf.end()) return known->second;
      const std::string text = make(n, seed);
      const std::size_t s = compress(text).size();
      sizeOf[n] = s;
      if (s >= from && s <= to && texts.count(s) == 0) texts[s] = text;
      return s;
    };
    std::size_t at = length;
    for (std::size_t want = from; want <= to; ++want) {
      for (int step = 0; step < 16 && texts.count(want) == 0; ++step) {
        const std::size_t s = size(at);
        // Halfway towards the size wanted, by one at least.
        const std::size_t by = std::max<std::size_t>(1, (s > want ? s - want : want - s) / 2);
        if (s < want)
          at += by;
        else if (s > want && at > by)
          at -= by;
        else
          break;
        // Back to a length already tried: this set of texts steps over it.
        if (sizeOf.count(at) != 0) break;
      }
    }
  }
  return texts;
}

}  // namespace ponderon::test
