// The blank removal and letters-only check of a sequence read in pieces:
// positions count in the joined text without blanks, across pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sequence_scan.h"

namespace ponderon {
namespace {

TEST(LetterScan, ReportsTheFirstNonLetterAtItsPositionInTheJoinedText) {
  struct Case {
    std::vector<std::string> pieces;
    std::string kept;
    std::string character;  // empty: every byte a letter
    int position;
  };
  const Case cases[] = {
      {{"ac gt"}, "acgt", "", 0},
      {{"ac", " ", "g t"}, "acgt", "", 0},
      {{"ac ", "g-t"}, "acg-t", "-", 4},
      {{"  a", "c", "1", "x2"}, "ac1x2", "1", 3},  // the first one only
      {{"a\tc"}, "a\tc", "\t", 2},
      {{"ab", "\xC3\xA9"}, "ab\xC3\xA9", "\xC3\xA9", 3},
      {{"", ""}, "", "", 0},
  };
  for (const Case& c : cases) {
    TLetterScan scan;
    std::string kept;
    for (std::string piece : c.pieces) kept += piece.substr(0, scan.Add(piece.data(), piece.size()));
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(scan.Length(), c.kept.size());
    const auto result = scan.Result();
    if (c.character.empty()) {
      EXPECT_FALSE(result.has_value()) << c.kept;
      continue;
    }
    ASSERT_TRUE(result.has_value()) << c.kept;
    EXPECT_EQ(result->outcome, TBranchResult::Outcome::InvalidCharacter);
    EXPECT_EQ(result->character, c.character);
    EXPECT_EQ(result->position, c.position);
  }
}

TEST(LetterScan, MergedScansCountPositionsFromTheEarlierOnes) {
  TLetterScan first, second, third;
  std::string a = "ab c", b = "dd", c = "e1";
  first.Add(a.data(), a.size());
  second.Add(b.data(), b.size());
  third.Add(c.data(), c.size());
  first.Merge(second);
  first.Merge(third);
  ASSERT_TRUE(first.Result().has_value());
  EXPECT_EQ(first.Result()->character, "1");
  EXPECT_EQ(first.Result()->position, 7);
  EXPECT_EQ(first.Length(), 7u);
}

}  // namespace
}  // namespace ponderon
