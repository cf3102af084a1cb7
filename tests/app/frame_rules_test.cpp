#include "app/frame_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ponderon {
namespace {

const TSeparators kPointComma{".", ","};
const TSeparators kCommaPoint{",", "."};

struct FormatCase {
  double weight;
  const char* pointComma;  // "." decimal, "," thousands
  const char* commaPoint;  // "," decimal, "." thousands
};

TEST(FormatWeight, RoundsHalfAwayFromZeroAndGroupsByThree) {
  const FormatCase cases[] = {
      {18.01528, "18.015", "18,015"},
      {999.9996, "1,000.000", "1.000,000"},
      {2.0625, "2.063", "2,063"},  // an exact half in binary
      {-2.0625, "-2.063", "-2,063"},
      {0.0004, "0.000", "0,000"},
      {-999.9996, "-1,000.000", "-1.000,000"},
      {0.0005, "0.001", "0,001"},
      {0.9995, "1.000", "1,000"},
      {1.0005, "1.001", "1,001"},
      {12.5, "12.500", "12,500"},
      {999.999, "999.999", "999,999"},
      {1000.0, "1,000.000", "1.000,000"},
      {99999.9995, "100,000.000", "100.000,000"},
      {1112.84, "1,112.840", "1.112,840"},
      {1e12, "1,000,000,000,000.000", "1.000.000.000.000,000"},
      {123456789.0005, "123,456,789.001", "123.456.789,001"},
      {1e21, "1,000,000,000,000,000,000,000.000", "1.000.000.000.000.000.000.000,000"},
      {5e-324, "0.000", "0,000"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatWeight(c.weight, kPointComma), c.pointComma) << c.weight;
    EXPECT_EQ(FormatWeight(c.weight, kCommaPoint), c.commaPoint) << c.weight;
  }
}

TEST(FormatWeight, NoMinusWhenTheRoundedValueIsZero) {
  EXPECT_EQ(FormatWeight(-0.0004, kPointComma), "0.000");
  EXPECT_EQ(FormatWeight(-0.0, kPointComma), "0.000");
  EXPECT_EQ(FormatWeight(-0.0005, kPointComma), "-0.001");
}

TEST(FormatWeight, ThousandsSeparatorMayBeEmptyOrSeveralBytes) {
  EXPECT_EQ(FormatWeight(1234567.891, {".", ""}), "1234567.891");
  EXPECT_EQ(FormatWeight(-999.9996, {",", ""}), "-1000,000");
  const std::string narrowNoBreakSpace = "\xE2\x80\xAF";
  EXPECT_EQ(FormatWeight(1234567.891, {",", narrowNoBreakSpace}),
            "1" + narrowNoBreakSpace + "234" + narrowNoBreakSpace + "567,891");
  EXPECT_EQ(FormatWeight(999.5, {"\xC2\xB7", "'"}),
            "999\xC2\xB7"
            "500");
}

TEST(FormatWeight, NamesValuesThatAreNotFinite) {
  EXPECT_EQ(FormatWeight(std::numeric_limits<double>::infinity(), kPointComma), "INF");
  EXPECT_EQ(FormatWeight(-std::numeric_limits<double>::infinity(), kPointComma), "-INF");
  EXPECT_EQ(FormatWeight(std::numeric_limits<double>::quiet_NaN(), kPointComma), "NAN");
}

TEST(FormatWeight, LargestDoubleKeepsEveryDigit) {
  const std::string text = FormatWeight(std::numeric_limits<double>::max(), {".", ""});
  EXPECT_EQ(text.size(), 309u + 4u);
  EXPECT_EQ(text.substr(0, 6), "179769");
  EXPECT_EQ(text.substr(text.size() - 4), ".000");
}

TEST(Separators, DefaultsOnlyForWhatIsMissing) {
  EXPECT_EQ(SeparatorsOrDefaults("", "").decimal, ".");
  EXPECT_EQ(SeparatorsOrDefaults("", "").thousands, ",");
  EXPECT_EQ(SeparatorsOrDefaults(",", "").thousands, ",");
  EXPECT_EQ(SeparatorsOrDefaults(",", "").decimal, ",");
  EXPECT_EQ(SeparatorsOrDefaults("", ".").thousands, ".");
}

TEST(FrameMessages, ExactTexts) {
  EXPECT_EQ(EmptyBoxMessage(MoleculeKind::Formula), "Please, enter a molecule");
  EXPECT_EQ(EmptyBoxMessage(MoleculeKind::Nucleotide), "Please, enter a nucleotide or select a DNA/RNA file");
  EXPECT_EQ(EmptyBoxMessage(MoleculeKind::Protein), "Please, enter a protein or select a protein file");
  EXPECT_EQ(InvalidCharacterMessage("x", 4), "Invalid character \"x\" at position 4");
  EXPECT_EQ(InvalidCharacterMessage(" ", 12345), "Invalid character \" \" at position 12345");
  EXPECT_EQ(InvalidCharacterMessage("\xC3\xA9", 1), "Invalid character \"\xC3\xA9\" at position 1");
  EXPECT_EQ(StartupErrorText(FileError("aa.txt", "No such file or directory")),
            "Cannot read the data file \"aa.txt\": No such file or directory.");
}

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

TEST(JoinSequenceLines, HeaderOnlyOnTheVeryFirstCharacter) {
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
  for (const JoinCase& c : cases) EXPECT_EQ(JoinSequenceLines(c.text), c.joined) << c.text;
}

TEST(SequenceJoiner, LineByLineGivesWhatJoiningTheWholeTextGives) {
  const char* const texts[] = {">h\nacgt\n\nTTT\n", "a\n>b\n", "\n\n", ">only", "x\r\ny\n", "MKVM"};
  for (const char* text : texts) {
    SequenceJoiner joiner;
    std::string_view rest = text;
    while (true) {
      const std::size_t end = rest.find('\n');
      joiner.AddLine(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    EXPECT_EQ(joiner.Take(), JoinSequenceLines(text)) << text;
  }
}

// The lines of a box's text, including those it breaks at characters other
// than a line feed; each text also goes in split at its line feeds.
TEST(AddBoxText, BreaksLinesWhereTheBoxDoes) {
  const JoinCase cases[] = {
      {">h\xE2\x80\xA8"
       "ac\xE2\x80\xA9gt",
       "acgt"},
      {">h\xEF\xB7\x90"
       "ac\xEF\xB7\x91gt",
       "acgt"},
      {"ac\xEF\xB7\x90>x", "ac>x"},
      {"\xC2\xA0>h\nac", " >hac"},
      {"a\xC2\xA0"
       "c\xC2\xA9",
       "a c\xC2\xA9"},
      {"ac\xEF\xBB\xBFgt\xEF\xB7\x92", "ac\xEF\xBB\xBFgt\xEF\xB7\x92"},
      {">h\rac\r\ngt", "acgt"},
      {"\xE2\x82\xAC\xEF\xB7", "\xE2\x82\xAC\xEF\xB7"},
  };
  for (const JoinCase& c : cases) {
    SequenceJoiner whole;
    AddBoxText(whole, c.text);
    EXPECT_EQ(whole.Take(), c.joined) << c.text;

    SequenceJoiner pieces;
    std::string_view rest = c.text;
    while (true) {
      const std::size_t end = rest.find('\n');
      AddBoxText(pieces, rest.substr(0, end));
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
