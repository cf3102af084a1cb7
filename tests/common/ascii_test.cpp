#include "common/ascii.h"

#include <gtest/gtest.h>

namespace ponderon {
namespace {

TEST(Ascii, CaseChangesOnlyAsciiLetters) {
  const std::string text = "aZ@[`{\xC3\xA9-1";
  std::string upper, lower;
  for (const char c : text) {
    upper += ToUpper(c);
    lower += ToLower(c);
  }
  EXPECT_EQ(upper, "AZ@[`{\xC3\xA9-1");
  EXPECT_EQ(lower, "az@[`{\xC3\xA9-1");
}

TEST(Ascii, CharacterAtTakesWholeUtf8Characters) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC3";
  EXPECT_EQ(CharacterAt(text, 0), "a");
  EXPECT_EQ(CharacterAt(text, 1), "\xC3\xA9");
  EXPECT_EQ(CharacterAt(text, 3), "\xE2\x82\xAC");
  EXPECT_EQ(CharacterAt(text, 6), "\xF0\x9F\x98\x80");
  EXPECT_EQ(CharacterAt(text, 10), "\xC3");  // truncated at the end: the byte alone
  EXPECT_EQ(CharacterAt(text, 2), "\xA9");   // a continuation byte on its own
  EXPECT_EQ(CharacterAt(text, 11), "");
}

TEST(Ascii, RemoveAllDropsEveryOccurrence) {
  std::string text = "-C-H3--";
  RemoveAll(text, '-');
  EXPECT_EQ(text, "CH3");
}

}  // namespace
}  // namespace ponderon
