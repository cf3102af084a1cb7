// Joining a sequence box's text given in pieces: the header is the first line
// when the very first character is ">", whichever piece its line ends in; the
// line breaks go; every other character stays, a no-break space included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sequence_box_text.h"

namespace ponderon {
namespace {

// Joins `text` given in the pieces that end at `cuts`.
std::string Joined(std::string_view text, const std::vector<std::size_t>& cuts) {
  SequenceJoiner joiner;
  std::size_t begin = 0;
  for (const std::size_t cut : cuts) {
    joiner.AddText(text.substr(begin, cut - begin));
    begin = cut;
  }
  joiner.AddText(text.substr(begin));
  return joiner.Take();
}

// Every way to cut `text` in two or three pieces between its characters.
void ExpectJoinedInAnyPieces(std::string_view text, const std::string& joined) {
  std::vector<std::size_t> boundaries;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) boundaries.push_back(i);
  for (const std::size_t a : boundaries) {
    EXPECT_EQ(Joined(text, {a}), joined) << text << " cut at " << a;
    for (const std::size_t b : boundaries) {
      if (b >= a) {
        EXPECT_EQ(Joined(text, {a, b}), joined) << text << " cut at " << a << ", " << b;
      }
    }
  }
}

TEST(SequenceJoiner, PiecesJoinAsTheWholeText) {
  ExpectJoinedInAnyPieces(">seq 1\nac gt\r\nca\n", "ac gtca");
  ExpectJoinedInAnyPieces(
      ">h\xE2\x80\xA8"
      "ac\xE2\x80\xA9gt\xEF\xB7\x90"
      "c\xEF\xB7\x91"
      "a",
      "acgt\xEF\xB7\x90"
      "c\xEF\xB7\x91"
      "a");
  ExpectJoinedInAnyPieces("\n>x\nac", ">xac");
  ExpectJoinedInAnyPieces(" >x\nac", " >xac");
  ExpectJoinedInAnyPieces(">only a header", "");
}

TEST(SequenceJoiner, ANoBreakSpaceIsKeptAsItIs) {
  ExpectJoinedInAnyPieces("ac\xC2\xA0gt\n", "ac\xC2\xA0gt");
  // It is no ">", so no header follows it.
  ExpectJoinedInAnyPieces("\xC2\xA0>h\nac", "\xC2\xA0>hac");
}

TEST(SequenceJoiner, ALineEndBetweenPiecesEndsTheHeader) {
  SequenceJoiner joiner;
  joiner.AddText(">a header ");
  joiner.AddText("that goes on");
  joiner.EndLine();
  joiner.AddText("acgt");
  EXPECT_EQ(joiner.Take(), "acgt");
  // A line end before any character: there is no header.
  joiner.EndLine();
  joiner.AddText(">x");
  EXPECT_EQ(joiner.Take(), ">x");
}

TEST(SequenceJoiner, BytesThatAreNoLineBreakStay) {
  // Lead bytes of a line break in other characters, broken UTF-8, NUL.
  ExpectJoinedInAnyPieces(std::string("a\xE2\x82\xAC"
                                      "c\xEF\xBB\xBF"
                                      "g\xEF\xB7\x92"
                                      "t\0u",
                                      14),
                          std::string("a\xE2\x82\xAC"
                                      "c\xEF\xBB\xBF"
                                      "g\xEF\xB7\x92"
                                      "t\0u",
                                      14));
  EXPECT_EQ(Joined("ac\xE2\x80", {}), "ac\xE2\x80");
}

}  // namespace
}  // namespace ponderon
