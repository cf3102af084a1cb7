// How a sequence box lays out its text in paragraphs: short lines of a large
// text share one, a long line is cut into paragraphs whose breaks are soft,
// and a text given in pieces is laid out as the whole.
#include "app/sequence_box_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ponderon {
namespace {

// A paragraph as the box would hold it, with what comes before it.
struct Block {
  BlockBreak before;
  std::u16string text;
  friend bool operator==(const Block&, const Block&) = default;
};

// Plans `text` in the pieces that end at `cuts`, and builds the paragraphs
// the spans describe.
std::vector<Block> Laid(std::u16string text, bool large, const std::vector<std::size_t>& cuts = {}) {
  BoxLayoutPlanner planner(large);
  std::vector<Block> blocks{{BlockBreak::None, {}}};
  std::size_t begin = 0;
  std::vector<std::size_t> ends = cuts;
  ends.push_back(text.size());
  for (const std::size_t end : ends) {
    std::u16string piece = text.substr(begin, end - begin);
    std::vector<TBlockSpan> spans;
    planner.Plan(piece.data(), piece.size(), spans);
    for (const TBlockSpan& span : spans) {
      if (span.before != BlockBreak::None) blocks.push_back({span.before, {}});
      blocks.back().text += piece.substr(span.begin, span.length);
    }
    begin = end;
  }
  return blocks;
}

std::u16string Repeated(const std::u16string& unit, std::size_t times) {
  std::u16string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

constexpr auto None = BlockBreak::None;
constexpr auto Hard = BlockBreak::Hard;
constexpr auto Soft = BlockBreak::Soft;

TEST(BoxLayout, ASmallTextHasAParagraphPerLineAsTheBoxMakesIt) {
  EXPECT_EQ(Laid(u">h\nacgt\n\ngt", false),
            (std::vector<Block>{{None, u">h"}, {Hard, u"acgt"}, {Hard, u""}, {Hard, u"gt"}}));
  // Every line end of the box ends a line; a line separator stays inside its
  // paragraph, as when it is typed. The frame marks end none.
  EXPECT_EQ(Laid(u"a\u2029c\uFDD0g\uFDD1t\u2028u\n", false),
            (std::vector<Block>{{None, u"a"}, {Hard, u"c\uFDD0g\uFDD1t\u2028u"}, {Hard, u""}}));
}

TEST(BoxLayout, ALargeTextGroupsThirtyTwoLinesAParagraph) {
  const std::vector<Block> blocks = Laid(Repeated(u"ac\n", 40), true);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0], (Block{None, Repeated(u"ac\u2028", 31) + u"ac"}));
  EXPECT_EQ(blocks[1], (Block{Hard, Repeated(u"ac\u2028", 8)}));
}

TEST(BoxLayout, ALargeTextEndsAParagraphOnceItHoldsALongLinesWorth) {
  // Lines of 1,000: after the fifth the paragraph holds 5,004 characters.
  const std::u16string line(1000, u'g');
  const std::vector<Block> blocks = Laid(Repeated(line + u"\n", 6), true);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0], (Block{None, Repeated(line + u"\u2028", 4) + line}));
  EXPECT_EQ(blocks[1], (Block{Hard, line + u"\u2028"}));
}

TEST(BoxLayout, ALongLineIsCutEveryCountOfCharactersWithSoftBreaks) {
  const std::u16string line(10000, u'a');
  const std::vector<Block> cut = {{None, std::u16string(4096, u'a')},
                                  {Soft, std::u16string(4096, u'a')},
                                  {Soft, std::u16string(1808, u'a')}};
  std::vector<Block> small = cut;
  small.push_back({Hard, u"c"});
  EXPECT_EQ(Laid(line + u"\nc", false), small);
  // In a large text the next line may share the last paragraph.
  std::vector<Block> large = cut;
  large.back().text += u"\u2028c";
  EXPECT_EQ(Laid(line + u"\nc", true), large);
  // A line of exactly the count is not cut; one more character is.
  EXPECT_EQ(Laid(std::u16string(4096, u'a'), false).size(), 1u);
  EXPECT_EQ(Laid(std::u16string(4097, u'a'), false),
            (std::vector<Block>{{None, std::u16string(4096, u'a')}, {Soft, u"a"}}));
}

TEST(BoxLayout, ASurrogatePairIsNeverCut) {
  const std::u16string text = std::u16string(4095, u'a') + u"\U0001F600b";
  EXPECT_EQ(Laid(text, false),
            (std::vector<Block>{{None, std::u16string(4095, u'a') + u"\U0001F600"}, {Soft, u"b"}}));
}

TEST(BoxLayout, PiecesAreLaidOutAsTheWholeText) {
  // Cut inside lines, at line ends, right after a soft break and right before
  // one.
  std::u16string text = u">header\n" + std::u16string(9000, u'c') + u"\n";
  for (int i = 0; i < 50; ++i) text += u"acgtacgt\n";
  text += std::u16string(5000, u't');
  for (const bool large : {false, true}) {
    const std::vector<Block> whole = Laid(text, large);
    for (const std::vector<std::size_t>& cuts : std::vector<std::vector<std::size_t>>{
             {1}, {8}, {9}, {4104}, {4105}, {8, 9, 100, 9008, 9009, 9200}, {text.size() - 1}}) {
      EXPECT_EQ(Laid(text, large, cuts), whole) << large << " " << cuts.front();
    }
  }
}

TEST(BoxLayout, TheLengthCountsEveryCharacterAndLineEndButNoSoftBreak) {
  BoxLayoutPlanner planner;
  std::u16string text = std::u16string(10000, u'a') + u"\n\u2028ac";
  std::vector<TBlockSpan> spans;
  planner.Plan(text.data(), text.size(), spans);
  EXPECT_EQ(planner.TextLength(), 10004u);
}

TEST(BoxLayout, AParagraphStartsWithASoftBreakOnlyWithAMarkOfItsOwn) {
  EXPECT_TRUE(IsSoftBreak(0, 5));
  EXPECT_TRUE(IsSoftBreak(4, 5));
  // Split off a soft paragraph (Enter, a paste): a real line break.
  EXPECT_FALSE(IsSoftBreak(5, 5));
  EXPECT_FALSE(IsSoftBreak(5, 0));
  EXPECT_FALSE(IsSoftBreak(0, 0));
}

}  // namespace
}  // namespace ponderon
