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

TEST(Ascii, RemoveAllDropsEveryOccurrence) {
  std::string text = "-C-H3--";
  RemoveAll(text, '-');
  EXPECT_EQ(text, "CH3");
}

}  // namespace
}  // namespace ponderon
