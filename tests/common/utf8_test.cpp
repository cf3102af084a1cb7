#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace ponderon {
namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "😀" (4 bytes).
constexpr std::string_view kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST(Utf8, ValidationAcceptsWellFormedAndRejectsEveryKindOfFault) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {kMixed, true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last code point
      {"\xED\x9F\xBF", true},       // U+D7FF, just below the surrogates
      {"\xEE\x80\x80", true},       // U+E000, just above them
      {"\x80", false},              // a continuation byte alone
      {"\xC0\xAF", false},          // an overlong "/"
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", false},  // overlong four-byte form
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},  // no such lead byte
      {"\xFF", false},
      {"a\xC3", false},  // cut at the end
      {"\xE2\x82"
       "a",
       false},  // cut in the middle
      {std::string_view("\0", 1), true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(Utf8, ValidLengthAtEachPlace) {
  EXPECT_EQ(ValidUtf8At(kMixed, 0), 1u);
  EXPECT_EQ(ValidUtf8At(kMixed, 1), 2u);
  EXPECT_EQ(ValidUtf8At(kMixed, 2), 0u);  // inside "é"
  EXPECT_EQ(ValidUtf8At(kMixed, 3), 3u);
  EXPECT_EQ(ValidUtf8At(kMixed, 6), 4u);
  EXPECT_EQ(ValidUtf8At(kMixed.substr(0, 9), 6), 0u);  // "😀" cut short
}

TEST(Utf8, ReplacementTakesEachBadByteAsOneCharacter) {
  EXPECT_EQ(ReplaceInvalidUtf8(kMixed), kMixed);
  // A cut character is replaced byte by byte, and what follows is kept.
  EXPECT_EQ(ReplaceInvalidUtf8("x\xE2\x82y\xFF"), "x\xEF\xBF\xBD\xEF\xBF\xBDy\xEF\xBF\xBD");
  EXPECT_EQ(ReplaceInvalidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, PrefixByCharactersCountsCharactersNotBytes) {
  EXPECT_EQ(Utf8PrefixChars(kMixed, 0), "");
  EXPECT_EQ(Utf8PrefixChars(kMixed, 2), "a\xC3\xA9");
  EXPECT_EQ(Utf8PrefixChars(kMixed, 3), "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(Utf8PrefixChars(kMixed, 4), kMixed);
  EXPECT_EQ(Utf8PrefixChars(kMixed, 100), kMixed);
  // Stray continuation bytes at the start belong to no character before them.
  EXPECT_EQ(Utf8PrefixChars("\x80\x80"
                            "b",
                            1),
            "\x80\x80");
}

TEST(Utf8, PrefixByBytesNeverCutsACharacter) {
  struct Case {
    std::size_t bytes;
    std::string_view prefix;
  };
  const Case cases[] = {
      {0, ""},
      {1, "a"},
      {2, "a"},  // "é" would be cut
      {3, "a\xC3\xA9"},
      {5, "a\xC3\xA9"},
      {6, "a\xC3\xA9\xE2\x82\xAC"},
      {9, "a\xC3\xA9\xE2\x82\xAC"},
      {10, kMixed},
      {11, kMixed},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8PrefixBytes(kMixed, c.bytes), c.prefix) << c.bytes;
}

TEST(Utf8, CharacterAtTakesWholeCharacters) {
  const std::string text = std::string(kMixed) + "\xC3";
  EXPECT_EQ(CharacterAt(text, 0), "a");
  EXPECT_EQ(CharacterAt(text, 1), "\xC3\xA9");
  EXPECT_EQ(CharacterAt(text, 3), "\xE2\x82\xAC");
  EXPECT_EQ(CharacterAt(text, 6), "\xF0\x9F\x98\x80");
  EXPECT_EQ(CharacterAt(text, 10), "\xC3");  // truncated at the end: the byte alone
  EXPECT_EQ(CharacterAt(text, 2), "\xA9");   // a continuation byte on its own
  EXPECT_EQ(CharacterAt(text, 11), "");
}

TEST(Utf8, EncoderWritesEachLengthAtItsLimits) {
  struct Case {
    char32_t code;
    std::string_view bytes;
  };
  const Case cases[] = {
      {0x00, std::string_view("\0", 1)},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    EncodeUtf8(c.code, out);
    EXPECT_EQ(out, "x" + std::string(c.bytes)) << static_cast<unsigned>(c.code);
    EXPECT_TRUE(IsValidUtf8(out));
  }
}

}  // namespace
}  // namespace ponderon
