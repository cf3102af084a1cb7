// Reading a sequence file in pieces: line ends across the pieces, and where
// a piece may end.
#include "app/sequence_file_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ponderon {
namespace {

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
}

TEST(PieceLength, EndsBeforeTheLastAsciiByte) {
  EXPECT_EQ(PieceLength("acgt"), 3u);
  // The next piece starts with the c: é and the cut-short character at the
  // end go with it whole.
  EXPECT_EQ(PieceLength("ac\xC3\xA9"), 1u);
  EXPECT_EQ(PieceLength("ac\xE2\x82\xAC\xE2\x82"), 1u);
  // No piece begins with a byte-order mark.
  EXPECT_EQ(PieceLength("a\n\xEF\xBB\xBF"
                        "c"),
            5u);
  // No ASCII byte but the first: no cut.
  EXPECT_EQ(PieceLength("\xE2\x82\xAC\xE2\x82\xAC"), 0u);
  EXPECT_EQ(PieceLength("a"), 0u);
  EXPECT_EQ(PieceLength(""), 0u);
}

TEST(IsAscii, AnyHighBitMakesItNotAscii) {
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsAscii(std::string(100, 'a') + std::string(1, '\0') + "\x7F"));
  for (std::size_t at : {0u, 7u, 8u, 15u, 16u, 99u}) {
    std::string text(100, 'a');
    text[at] = '\x80';
    EXPECT_FALSE(IsAscii(text)) << at;
  }
}

}  // namespace
}  // namespace ponderon
