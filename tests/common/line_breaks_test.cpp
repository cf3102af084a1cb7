// The one line rule: where lines end, across the pieces a text comes in.
#include "common/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ponderon {
namespace {

const std::string kLineSeparator = "\xE2\x80\xA8", kParagraphSeparator = "\xE2\x80\xA9";

TEST(LineBreakAt, TextFilesAndTextsOfMolecules) {
  struct Case {
    std::string text;
    std::size_t at;
    std::size_t withSeparators, withoutSeparators;
  };
  const Case cases[] = {
      {"a\nb", 1, 1, 1},
      {"a\r\nb", 1, 2, 2},
      {"a\rb", 1, 1, 1},
      {"a\r", 1, 1, 1},
      {"a" + kLineSeparator + "b", 1, 3, 0},
      {"a" + kParagraphSeparator, 1, 3, 0},
      // Other characters of the same lead byte, a separator cut short, the
      // frame marks, the next line and a form feed end no line.
      {"a\xE2\x80\xAA", 1, 0, 0},
      {"a\xE2\x80", 1, 0, 0},
      {"\xEF\xB7\x90", 0, 0, 0},
      {"\xC2\x85", 0, 0, 0},
      {"\f\v", 0, 0, 0},
      {"ab", 1, 0, 0},
      {"ab", 2, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineBreakAt(c.text, c.at), c.withSeparators) << c.text;
    EXPECT_EQ(LineBreakAt(c.text, c.at, false), c.withoutSeparators) << c.text;
  }
}

TEST(FindLineBreak, FindsTheFirstBreakPastLongRunsOfText) {
  for (const std::size_t length : {0u, 1u, 31u, 32u, 33u, 100u}) {
    const std::string run(length, 'a');
    EXPECT_EQ(FindLineBreak(run, 0), length);
    EXPECT_EQ(FindLineBreak(run + "\xE2\x82\xAC" + kLineSeparator, 0), length + 3) << length;
    EXPECT_EQ(FindLineBreak(run + kLineSeparator + "\n", 0, false), length + 3) << length;
    EXPECT_EQ(FindLineBreak(run + "\r\n" + run, 0), length) << length;
    EXPECT_EQ(FindLineBreak("\n" + run + "\n", 1), length + 1) << length;
  }
}

// The search goes by blocks: a break is found at every offset of a block and
// of the text's last bytes, behind characters that only look like breaks.
TEST(FindLineBreak, FindsEachBreakAtEveryOffsetBehindLookalikes) {
  const std::string breaks[] = {"\n", "\r", "\r\n", kLineSeparator, kParagraphSeparator};
  // The separators' lead byte, a separator cut short, a form feed.
  const std::string lookalikes[] = {"", "\xE2\x82\xAC", "\xE2\x80\xAA", "\xE2\x80", "\f"};
  for (const std::string& lookalike : lookalikes) {
    for (std::size_t at = 0; at < 150; ++at) {
      if (at < lookalike.size()) continue;
      std::string text = std::string(at - lookalike.size(), 'g') + lookalike;
      for (const std::string& lineBreak : breaks) {
        for (const std::size_t after : {0u, 1u, 40u}) {
          const std::string whole = text + lineBreak + std::string(after, 'c') + "\n";
          EXPECT_EQ(FindLineBreak(whole, 0), at) << at << " after " << lookalike.size();
          // From within the text, and with separators not taken as breaks.
          const std::size_t from = at / 2;
          EXPECT_EQ(FindLineBreak(whole, from), at) << at;
          const bool separator = lineBreak.size() == 3;
          EXPECT_EQ(FindLineBreak(whole, from, false), separator ? whole.size() - 1 : at) << at;
        }
      }
      // No break at all: the end.
      EXPECT_EQ(FindLineBreak(text, 0), text.size());
    }
  }
}

TEST(RemoveLineBreaks, JoinsTheLinesOfATextGivenInPieces) {
  const std::string text =
      "ac\r\ngt\rca" + kLineSeparator + "tg" + kParagraphSeparator + "\n\nnn\xE2\x80\xAA";
  const std::string joined = "acgtcatgnn\xE2\x80\xAA";
  // Pieces never cut a character, but may cut a CR LF.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    if (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) continue;
    std::string first = text.substr(0, cut), second = text.substr(cut);
    first.resize(RemoveLineBreaks(first.data(), first.size()));
    second.resize(RemoveLineBreaks(second.data(), second.size()));
    EXPECT_EQ(first + second, joined) << cut;
  }
}

TEST(RemoveLineBreaks, LinesOfEveryLengthAroundABlockJoinWhateverTheirBreaks) {
  // Lines shorter and longer than the 16 bytes looked at in one go, each
  // kind of break between them, and a lookalike of the separators kept.
  const std::string breaks[] = {"\n", "\r\n", "\r", kLineSeparator, kParagraphSeparator, "\n\r\n\n"};
  const std::string lookalike = "\xE2\x80\xAA";
  for (std::size_t length = 0; length <= 40; ++length) {
    for (const std::string& lineBreak : breaks) {
      std::string line(length, 'a');
      for (std::size_t k = 0; k < length; ++k) line[k] = "acgt"[k % 4];
      if (length >= 5) line.replace(length / 2, lookalike.size(), lookalike);
      std::string text = lineBreak, joined;
      for (int n = 0; n < 3; ++n) {
        text += line + lineBreak;
        joined += line;
      }
      text += line;
      joined += line;
      std::string removed = text;
      removed.resize(RemoveLineBreaks(removed.data(), removed.size()));
      EXPECT_EQ(removed, joined) << length << " " << lineBreak.size();
    }
  }
}

// Normalises `text` in the pieces that end at `cuts`.
std::string Normalised(const std::string& text, const std::vector<std::size_t>& cuts) {
  TLineEndNormaliser normaliser;
  std::string out;
  std::size_t begin = 0;
  std::vector<std::size_t> ends = cuts;
  ends.push_back(text.size());
  for (const std::size_t end : ends) {
    std::string piece = text.substr(begin, end - begin);
    piece.resize(normaliser.Normalise(piece.data(), piece.size()));
    out += piece;
    begin = end;
  }
  return out;
}

TEST(LineEndNormaliser, CrLfAndLoneCrBecomeLfWhereverThePiecesEnd) {
  const std::string text = ">h\r\nac\rgt\r\r\nca\n\r";
  const std::string expected = ">h\nac\ngt\n\nca\n\n";
  EXPECT_EQ(Normalised(text, {}), expected);
  for (std::size_t a = 0; a <= text.size(); ++a) {
    EXPECT_EQ(Normalised(text, {a}), expected) << a;
    for (std::size_t b = a; b <= text.size(); ++b) EXPECT_EQ(Normalised(text, {a, b}), expected) << a << b;
  }
  // A CR that ends a piece and an empty piece after it.
  EXPECT_EQ(Normalised("a\r\nb", {2, 2}), "a\nb");
  // The separators stay: a box shows them as line breaks of its own.
  EXPECT_EQ(Normalised("a" + kLineSeparator + "\r", {}), "a" + kLineSeparator + "\n");
}

}  // namespace
}  // namespace ponderon
