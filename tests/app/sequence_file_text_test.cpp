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

// Sizes read in the units people use, rounded where they change unit.
TEST(SizeText, PowersOfAThousandWithOneDecimalBelowAHundred) {
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 bytes"},
      {1, "1 byte"},
      {999, "999 bytes"},
      {1000, "1.0 kB"},
      {99'949, "99.9 kB"},
      {99'950, "100 kB"},
      {999'499, "999 kB"},
      {999'500, "1.0 MB"},
      {300'000'000, "300 MB"},
      {2'300'000'000, "2.3 GB"},
      {18'446'744'073'709'551'615ull, "18.4 EB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(BoxTooLargeMessage, NamesTheSizeWhenKnownAndPointsToTheTable) {
  EXPECT_EQ(BoxTooLargeMessage("chr1.fa", 2'300'000'000),
            "\"chr1.fa\" is 2.3 GB, more than the 300 MB of text a sequence box holds. Extras, \"Weigh "
            "every record of a file\u2026\" weighs a file of any size, record by record.");
  EXPECT_EQ(BoxTooLargeMessage("reads.fq.zst", std::nullopt, 1'000'000),
            "\"reads.fq.zst\" holds more than the 1.0 MB of text a sequence box holds. Extras, \"Weigh "
            "every record of a file\u2026\" weighs a file of any size, record by record.");
  EXPECT_EQ(
      PasteTooLargeMessage(412'000'000),
      "With the text pasted the box would hold 412 MB, more than the 300 MB of text a sequence box "
      "holds. Extras, \"Weigh every record of a file\u2026\" weighs a file of any size, record by record.");
}

}  // namespace
}  // namespace ponderon
