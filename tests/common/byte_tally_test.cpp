// The byte tally under both sequence kinds: counts and the order in which
// each byte first occurs, for a short record counted byte by byte and a long
// one counted block by block alike.
#include "common/byte_tally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ponderon {
namespace {

// Every byte value once, from 255 down to 0.
std::string Descending() {
  std::string text;
  for (int b = 255; b >= 0; --b) text += static_cast<char>(b);
  return text;
}

std::vector<unsigned char> DescendingOrder() {
  std::vector<unsigned char> order;
  for (int b = 255; b >= 0; --b) order.push_back(static_cast<unsigned char>(b));
  return order;
}

TEST(ByteTally, EveryByteValueInOrderOfFirstOccurrenceOnBothSidesOfTheShortText) {
  // 2,048 bytes are counted byte by byte, 2,304 block by block.
  for (const int repeats : {1, 8, 9, 40}) {
    std::string text;
    for (int r = 0; r < repeats; ++r) text += Descending();
    TByteTally tally;
    tally.Add(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    EXPECT_EQ(std::vector<unsigned char>(tally.Order().begin(), tally.Order().end()), DescendingOrder())
        << repeats;
    EXPECT_EQ(tally.Size(), text.size());
    for (int b = 0; b < 256; ++b) ASSERT_EQ(tally.Totals()[b], static_cast<std::uint64_t>(repeats)) << b;
  }
}

TEST(ByteTally, PiecesShortAndLongKeepTheOrderOfTheWholeText) {
  struct Case {
    std::vector<std::string> pieces;
    std::string order;
    std::vector<std::uint64_t> counts;  // of the bytes of `order`, in that order
  };
  const Case cases[] = {
      {{"ccca", "gat"}, "cagt", {3, 2, 1, 1}},
      // A new byte at the very end of a long piece, then one in a short piece.
      {{std::string(3000, 'a') + "z", "za"}, "az", {3001, 2}},
      {{"t", std::string(5000, 'g') + "t" + std::string(10, 'c')}, "tgc", {2, 5000, 10}},
      {{"", ""}, "", {}},
  };
  for (const Case& c : cases) {
    TByteTally tally;
    std::uint64_t size = 0;
    for (const std::string& piece : c.pieces) {
      tally.Add(reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
      size += piece.size();
    }
    const std::string order(tally.Order().begin(), tally.Order().end());
    EXPECT_EQ(order, c.order);
    for (std::size_t k = 0; k < c.counts.size() && k < order.size(); ++k)
      EXPECT_EQ(tally.Totals()[static_cast<unsigned char>(order[k])], c.counts[k]) << order[k];
    EXPECT_EQ(tally.Size(), size);
    // A tally reset is ready for the next record.
    tally.Reset();
    EXPECT_TRUE(tally.Order().empty());
    EXPECT_EQ(tally.Totals()[static_cast<unsigned char>('a')], 0u);
  }
}

}  // namespace
}  // namespace ponderon
