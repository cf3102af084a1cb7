// The share cells of a composition: count x 100 / total rounded to two
// decimals, a half away from zero, worked out on the fraction itself, and
// the blank before a share below 10 decided before rounding.
#include <gtest/gtest.h>

#include <cstdint>

#include "weighing/composition_rows.h"

namespace ponderon {
namespace {

TEST(ShareText, RoundsTheFractionHalfAwayFromZero) {
  struct Case {
    std::int64_t count, total;
    const char* share;
  };
  const Case cases[] = {
      {1, 8, "12.50"},      // 12.5: nothing to round
      {1, 16, "6.25"},      // two decimals exactly
      {1, 32, "3.13"},      // 3.125: a half at the third decimal
      {1, 160, "0.63"},     // 0.625
      {1, 800, "0.13"},     // 0.125
      {29, 20000, "0.15"},  // 0.145, which no double holds
      {1, 20000, "0.01"},   // 0.005
      {1, 3, "33.33"},
      {2, 3, "66.67"},
      {1, 1, "100.00"},
      {0, 5, "0.00"},
      {1, 2000000000, "0.00"},
      // Counts past 2^53 / 100, where count x 100 is no longer exact in a
      // double: 3.125 again, which a double division puts just below.
      {1'000'000'000'000'002, 32'000'000'000'000'064, "3.13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShareText(c.count, c.total, "."), c.share) << c.count << " of " << c.total;
  }
  EXPECT_EQ(ShareText(1, 32, ","), "3,13");
  EXPECT_EQ(ShareText(1, 0, "."), "");
}

TEST(ShareBelowTen, IsDecidedOnTheUnroundedShare) {
  EXPECT_TRUE(ShareBelowTen(9999, 100000));  // 9.999, shown as 10.00
  EXPECT_FALSE(ShareBelowTen(1, 10));        // exactly 10
  EXPECT_FALSE(ShareBelowTen(10001, 100000));
  // 9.9999999999999990..., which a double division makes 10.
  EXPECT_TRUE(ShareBelowTen(1'000'000'000'000'000, 10'000'000'000'000'001));
  EXPECT_EQ(ShareText(1'000'000'000'000'000, 10'000'000'000'000'001, "."), "10.00");
}

}  // namespace
}  // namespace ponderon
