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

// The check goes by blocks: the first byte that is no letter is found at
// every offset of a block and of the text's last bytes; the letters next to
// the ranges' ends are letters.
TEST(FindNonLetter, FindsTheFirstNonLetterAtEveryOffset) {
  const std::string letters = "AZaz";
  const char others[] = {'@', '[', '`', '{', ' ', '0', '\0', '\x80', '\xC3', '\xFF', '\xC1', '\xDA'};
  for (std::size_t size = 0; size < 100; ++size) {
    std::string text(size, 'a');
    for (std::size_t k = 0; k < size; ++k) text[k] = letters[k % letters.size()];
    EXPECT_EQ(FindNonLetter(text), std::string_view::npos) << size;
    for (std::size_t at = 0; at < size; ++at) {
      for (const char other : others) {
        std::string bad = text;
        bad[at] = other;
        // A second one later changes nothing.
        if (at + 5 < size) bad[at + 5] = '-';
        ASSERT_EQ(FindNonLetter(bad), at) << size << " " << at << " " << static_cast<int>(other);
      }
    }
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
