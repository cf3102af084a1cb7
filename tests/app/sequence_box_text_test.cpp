// The text of a sequence box as Calculate reads it.
#include "app/sequence_box_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ponderon {
namespace {

TEST(AppendedLineBreaks, OneMoreLineOrTwo) {
  EXPECT_EQ(AppendedLineBreaks("acgt"), "\n\n");
  EXPECT_EQ(AppendedLineBreaks("acgt\n"), "\n");
  EXPECT_EQ(AppendedLineBreaks("\n"), "\n");
  EXPECT_EQ(AppendedLineBreaks("acgt\n "), "\n\n");
  EXPECT_EQ(AppendedLineBreaks(""), "\n\n");
}

struct JoinCase {
  const char* text;
  const char* joined;
};

std::string Joined(std::string_view text) {
  SequenceJoiner joiner;
  joiner.AddLine(text);
  return joiner.Take();
}

TEST(SequenceJoiner, HeaderOnlyOnTheVeryFirstCharacter) {
  const JoinCase cases[] = {
      {">seq1\nac gt\n\n", "ac gt"},
      {">seq1", ""},
      {">seq1\n", ""},
      {" >x\nacgt", " >xacgt"},
      {"\n>x\nacgt", ">xacgt"},
      {"ACGT\n>x\n\n", "ACGT>x"},
      {"ac\n\n\ngt\n", "acgt"},
      {"\t a\n", "\t a"},
      {"", ""},
      {">", ""},
      {">a\n>b\nc", ">bc"},
  };
  for (const JoinCase& c : cases) EXPECT_EQ(Joined(c.text), c.joined) << c.text;
}

// The lines of a box's text, including those it breaks at characters other
// than a line feed; each text also goes in split at its line feeds. The frame
// marks U+FDD0 and U+FDD1 are characters like any other.
TEST(SequenceJoiner, BreaksLinesWhereTheBoxDoes) {
  const JoinCase cases[] = {
      {">h\xE2\x80\xA8"
       "ac\xE2\x80\xA9gt",
       "acgt"},
      {">h\xEF\xB7\x90"
       "ac\xEF\xB7\x91gt\nca",
       "ca"},
      {"ac\xEF\xB7\x90>x", "ac\xEF\xB7\x90>x"},
      {"\xC2\xA0>h\nac", "\xC2\xA0>hac"},
      {"a\xC2\xA0"
       "c\xC2\xA9",
       "a\xC2\xA0"
       "c\xC2\xA9"},
      {"ac\xEF\xBB\xBFgt\xEF\xB7\x92", "ac\xEF\xBB\xBFgt\xEF\xB7\x92"},
      {">h\rac\r\ngt", "acgt"},
      {"\xE2\x82\xAC\xEF\xB7", "\xE2\x82\xAC\xEF\xB7"},
  };
  for (const JoinCase& c : cases) {
    SequenceJoiner whole;
    whole.AddLine(c.text);
    EXPECT_EQ(whole.Take(), c.joined) << c.text;

    SequenceJoiner pieces;
    std::string_view rest = c.text;
    while (true) {
      const std::size_t end = rest.find('\n');
      pieces.AddLine(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    EXPECT_EQ(pieces.Take(), c.joined) << c.text;
  }
}

TEST(SequenceJoiner, TakeStartsAFreshText) {
  SequenceJoiner joiner;
  joiner.AddLine(">h");
  joiner.AddLine("ac");
  EXPECT_EQ(joiner.Take(), "ac");
  joiner.AddLine(">h");
  joiner.AddLine("gt");
  EXPECT_EQ(joiner.Take(), "gt");
}

}  // namespace
}  // namespace ponderon
