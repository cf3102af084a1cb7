// Whatever read a boundary falls in - between two streams or members of an
// archive, inside a UTF-16 code unit or surrogate pair, inside a UTF-8
// character of a piece - the text comes back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_input.h"
#include "support/stream_sizes.h"

namespace ponderon {
namespace {

using test::kArchiveKinds;

std::string ReadWith(const std::string& bytes, std::size_t readSize, std::size_t piece = 1 << 16) {
  test::TempFile file("in", bytes);
  TTextInput input(file.path(), {.refuseBinary = false, .readSize = readSize});
  std::string text;
  while (input.Fill(text, piece) > 0) {
  }
  EXPECT_TRUE(input.Ended());
  return text;
}

// Archives of two to five streams, the second starting at every place
// relative to the reads of an odd size (xz's streams start only at multiples
// of four), so at every offset from 16 bytes before a read's end to 16 after.
TEST(ReadBoundaries, EveryStreamOfAnArchiveIsReadWhereverAReadEnds) {
  constexpr std::size_t kRead = 31;
  const std::vector<std::string> rest = {"ACGT\nMKV\n", ">r2 two\nWWW", "\n>r3\nGG\r\n", "KKKK\n"};
  for (const test::TArchiveKind& kind : kArchiveKinds) {
    for (const test::TArchive& archive :
         test::ArchivesAroundReads(kind, kRead, ">r1\n", rest, {2, 3, 4, 5})) {
      ASSERT_EQ(ReadWith(archive.bytes, kRead), archive.plain)
          << kind.name << ", second stream at " << archive.second << ", " << archive.streams << " streams";
    }
  }
}

// Reads of every size from one byte to past a magic's length, through
// archives of three streams, the last one empty, and through UTF-16.
TEST(ReadBoundaries, ReadsOfEverySizeFromOneByte) {
  const std::string texts[] = {">r1 one\nMKVW\n", ">r2\r\nACGT", ""};
  std::string plain;
  for (const std::string& text : texts) plain += text;
  for (const test::TArchiveKind& kind : kArchiveKinds) {
    std::string bytes;
    for (const std::string& text : texts) bytes += kind.compress(text);
    for (std::size_t read = 1; read <= 13; ++read)
      ASSERT_EQ(ReadWith(bytes, read, 4), plain) << kind.name << ", reads of " << read;
  }
}

// The same at the input layer's own read size, the second of two streams
// starting from 16 bytes before the first read's end (past the bytes of its
// magic looked at apart) to 16 after.
TEST(ReadBoundaries, TwoStreamsAroundTheFirstFullRead) {
  std::string alphabet;
  for (int c = 1; c < 256; ++c) alphabet += static_cast<char>(c);
  for (const test::TArchiveKind& kind : kArchiveKinds) {
    const auto first = test::TextsOfEachSize(
        kind.compress, [&](std::size_t n, std::uint32_t seed) { return test::Letters(n, seed, alphabet); },
        kReadSize - 400, kReadSize - 16, kReadSize + 10 + 16);
    // Incompressible letters grow an archive by about a byte a letter, so
    // that most sizes are met (xz's only every fourth: its streams come in
    // multiples of four bytes).
    EXPECT_GE(first.size(), 10u) << kind.name;
    for (const auto& [size, text] : first) {
      const std::string second = "the second stream\n";
      ASSERT_EQ(ReadWith(kind.compress(text) + kind.compress(second), 0), text + second)
          << kind.name << ", second stream at " << size;
    }
  }
}

std::string Utf16(std::u32string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  const auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (const char32_t c : text) {
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

struct CodePoint {
  char32_t c;
  const char* utf8;
};
// The first and last code point of each UTF-8 length.
const CodePoint kCodePoints[] = {
    {U'\x01', "\x01"},
    {U'\x7F', "\x7F"},
    {U'\x80', "\xC2\x80"},
    {U'\x7FF', "\xDF\xBF"},
    {U'\x800', "\xE0\xA0\x80"},
    {U'\xFFFD', "\xEF\xBF\xBD"},
    {U'\xFFFF', "\xEF\xBF\xBF"},
    {U'\x10000', "\xF0\x90\x80\x80"},
    {U'\x10FFFF', "\xF4\x8F\xBF\xBF"},
};

// A code point of each UTF-8 length at every offset around a read, in
// pieces of every size from the smallest: text before it, it, text after.
TEST(ReadBoundaries, Utf16OfEachLengthAtEveryOffsetAroundARead) {
  constexpr std::size_t kRead = 8;
  for (const bool bigEndian : {false, true}) {
    for (const CodePoint& point : kCodePoints) {
      for (std::size_t before = 0; before < 2 * kRead + 2; ++before) {
        const std::u32string text = std::u32string(before, U'a') + point.c + U"b" + point.c;
        const std::string want = std::string(before, 'a') + point.utf8 + "b" + point.utf8;
        for (const std::size_t piece : {4, 5, 7, 64}) {
          ASSERT_EQ(ReadWith(Utf16(text, bigEndian), kRead, piece), want)
              << (bigEndian ? "big" : "little") << " end first, U+" << std::hex
              << static_cast<unsigned>(point.c) << std::dec << " after " << before << ", pieces of " << piece;
        }
      }
    }
  }
}

// The same at the input layer's own read size, and gzipped.
TEST(ReadBoundaries, Utf16AroundTheFirstFullRead) {
  for (const bool bigEndian : {false, true}) {
    for (const CodePoint& point : {kCodePoints[4], kCodePoints[6], kCodePoints[8]}) {
      // The byte-order mark is looked at apart: the read ends after 2 bytes
      // and a full read.
      for (std::size_t before = kReadSize / 2 - 4; before <= kReadSize / 2 + 2; ++before) {
        const std::u32string text = std::u32string(before, U'a') + point.c + U"b";
        const std::string want = std::string(before, 'a') + point.utf8 + "b";
        const std::string bytes = Utf16(text, bigEndian);
        ASSERT_EQ(ReadWith(bytes, 0), want) << "U+" << std::hex << static_cast<unsigned>(point.c);
        ASSERT_EQ(ReadWith(test::Gzip(bytes), 0), want)
            << "gzip, U+" << std::hex << static_cast<unsigned>(point.c);
      }
    }
  }
}

}  // namespace
}  // namespace ponderon
