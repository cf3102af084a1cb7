// Archives whose second stream or member starts exactly where a test wants
// it: the first one is made from texts of growing length until its
// compressed size is each wanted size in turn.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// An archive of several streams and the plain text it holds.
struct TArchive {
  std::string bytes, plain;
  std::size_t second = 0;  // where its second stream starts
  std::size_t streams = 0;
};

// Archives of `kind` whose second stream starts at every place relative to
// reads of the odd size `read`, three reads in or more, each with as many
// streams as `counts` say: a FASTA record of growing length `header` opens
// the first, and `rest` gives the text of the streams after it. Fails the
// test when a place is missed.
inline std::vector<TArchive> ArchivesAroundReads(const TArchiveKind& kind, std::size_t read,
                                                 const std::string& header,
                                                 const std::vector<std::string>& rest,
                                                 std::initializer_list<std::size_t> counts) {
  const auto first = TextsOfEachSize(
      kind.compress,
      [&header](std::size_t n, std::uint32_t seed) {
        return header + Letters(n, seed, "ACDEFGHIKLMNPQRSTVWY");
      },
      40, 3 * read, 3 * read + 5 * read);
  std::set<std::size_t> places;
  for (const auto& entry : first) places.insert(entry.first % read);
  EXPECT_EQ(places.size(), read) << kind.name << ": the first streams miss a place around a read";
  std::vector<TArchive> archives;
  for (const auto& [size, text] : first) {
    for (const std::size_t streams : counts) {
      TArchive archive{kind.compress(text), text, size, streams};
      for (std::size_t s = 1; s < streams; ++s) {
        archive.bytes += kind.compress(rest.at(s - 1));
        archive.plain += rest.at(s - 1);
      }
      archives.push_back(std::move(archive));
    }
  }
  return archives;
}

}  // namespace ponderon::test
