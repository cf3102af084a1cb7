// Reading a sequence file in pieces: where a piece may end.
#include "app/sequence_file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ponderon {
namespace {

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
