// Exact decimal sums: adding count x weight in units of 10^-10, the double
// nearest to a sum, and the weight as the result box and the rows show it.
#include "common/exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/number_format.h"

namespace ponderon {
namespace {

const TSeparators kPointComma{".", ","};

// A sum of `units` units, known.
TExactSum Sum(TUnits units) { return {units, true}; }

// 10^power units.
TUnits TenTo(int power) {
  TUnits value = 1;
  for (int i = 0; i < power; ++i) value *= 10;
  return value;
}

TEST(ExactSum, AddsCountTimesWeightWithoutRounding) {
  // 5 x 50.9415 is 254.7075, which five additions of the double 50.9415
  // miss.
  TExactSum sum = TExactSum::Zero();
  const TExactWeight vanadium{509'415'000'000, 50.9415, true};
  for (int i = 0; i < 5; ++i) sum.Add(1, vanadium);
  ASSERT_TRUE(sum.known);
  EXPECT_EQ(sum.units, TUnits{2'547'075'000'000});

  // The largest count of an entry times the largest weight a row can hold.
  TExactSum big = TExactSum::Zero();
  big.Add(2'147'483'647, {std::numeric_limits<std::int64_t>::max(), 0.0, true});
  ASSERT_TRUE(big.known);
  EXPECT_EQ(big.units / TUnits{2'147'483'647}, TUnits{std::numeric_limits<std::int64_t>::max()});
}

TEST(ExactSum, AnUnknownTermOrAnOverflowLosesTheSum) {
  TExactSum sum = TExactSum::Zero();
  sum.Add(2, {10'080'000'000, 1.008, true});
  sum.Add(1, {0, 1e-12, false});
  EXPECT_FALSE(sum.known);
  sum.Add(1, {10'080'000'000, 1.008, true});
  EXPECT_FALSE(sum.known) << "a lost sum stays lost";

  const TUnits largest = (TUnits{1} << 126) - 1 + (TUnits{1} << 126);
  TExactSum full = Sum(largest - 5);
  full.Add(1, {5, 5e-10, true});
  EXPECT_TRUE(full.known);
  full.Add(1, {1, 1e-10, true});
  EXPECT_FALSE(full.known);
}

TEST(ExactSum, NearestDoubleIsReadOnceFromTheDecimal) {
  // Each expected value is the compiler's reading of the same decimal.
  EXPECT_EQ(NearestDouble(2'547'075'000'000), 254.7075);
  EXPECT_EQ(NearestDouble(-2'547'075'000'000), -254.7075);
  EXPECT_EQ(NearestDouble(1), 1e-10);
  EXPECT_EQ(NearestDouble(0), 0.0);
  EXPECT_FALSE(std::signbit(NearestDouble(0)));
  // Past 2^53 units the digits are read as text: 1234567890123.4567890123.
  const TUnits many = TUnits{123'456'789'012'345} * TenTo(8) + 67'890'123;
  EXPECT_EQ(NearestDouble(many), 1234567890123.4567890123);
  EXPECT_EQ(NearestDouble(-many), -1234567890123.4567890123);
  EXPECT_EQ(NearestDouble(TUnits{2'547'075}, 4), 254.7075);
}

TEST(ExactSum, RoundsUnitsHalfAwayFromZero) {
  struct Case {
    TUnits units;
    int places;
    TUnits rounded;
  };
  const Case cases[] = {
      {2'547'075'000'000, 3, 254'708},
      {-2'547'075'000'000, 3, -254'708},
      {2'547'074'999'999, 3, 254'707},
      {9'999'995'000'000, 3, 1'000'000},
      {4'999'999, 3, 0},
      {5'000'000, 3, 1},
      {-5'000'000, 3, -1},
      {15, 9, 2},
      {-15, 9, -2},
      {14, 9, 1},
      {12'345, 10, 12'345},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundUnits(c.units, c.places), c.rounded) << c.places;
  // A sum past 64 bits: 10^20 + 0.0005.
  EXPECT_EQ(RoundUnits(TenTo(30) + 5'000'000, 3), TenTo(23) + 1);
}

TEST(ExactSum, MagnitudeDigitsOfAnySize) {
  EXPECT_EQ(MagnitudeDigits(0), "0");
  EXPECT_EQ(MagnitudeDigits(-42), "42");
  EXPECT_EQ(MagnitudeDigits(TenTo(30) + 7), "1000000000000000000000000000007");
  const TUnits smallest = -((TUnits{1} << 126) - 1 + (TUnits{1} << 126)) - 1;
  EXPECT_EQ(MagnitudeDigits(smallest), "170141183460469231731687303715884105728");
}

TEST(FormatExactWeight, RoundsTheSumItselfNotTheDouble) {
  struct Case {
    TUnits units;
    const char* text;
  };
  const Case cases[] = {
      {2'547'075'000'000, "254.708"},                           // V5
      {2'452'555'000'000, "245.256"},                           // LaCl3
      {1'169'775'000'000, "116.978"},                           // H4NO3V in any order
      {-2'547'075'000'000, "-254.708"},                         // half away from zero, below it too
      {9'999'995'000'000, "1,000.000"}, {-4'000'000, "0.000"},  // no minus on a rounded 0
      {-5'000'000, "-0.001"},           {TenTo(30) + 5'000'000, "100,000,000,000,000,000,000.001"},
  };
  for (const Case& c : cases) {
    // The double given beside the sum is the one a sum in doubles would
    // give; the sum decides.
    EXPECT_EQ(FormatWeight(NearestDouble(c.units) * (1 - 1e-16), Sum(c.units), kPointComma), c.text);
  }
  EXPECT_EQ(FormatWeight(254.70749999999998, Sum(2'547'075'000'000), {",", "."}), "254,708");
}

TEST(FormatExactWeight, WithoutAnExactSumTheDoubleIsRounded) {
  EXPECT_EQ(FormatWeight(2.0625, TExactSum{}, kPointComma), "2.063");
  EXPECT_EQ(FormatWeight(std::numeric_limits<double>::quiet_NaN(), TExactSum{}, kPointComma), "NAN");
  EXPECT_EQ(FormatWeight(-std::numeric_limits<double>::infinity(), TExactSum{}, kPointComma), "-INF");
}

TEST(ShownWeight, IsTheDoubleOfTheRoundedSumAndFormatsAsIt) {
  struct Case {
    TUnits units;
    double shown;
    const char* text;
  };
  const Case cases[] = {
      {2'547'075'000'000, 254.708, "254.708"},
      {-2'547'075'000'000, -254.708, "-254.708"},
      {4'000'000, 0.0, "0.000"},
      // Just below 2^43 the doubles are still less than 0.001 apart:
      // 8,000,000,000,000.0005 shows its last decimal.
      {TUnits{80'000'000'000'000} * TenTo(9) + 5'000'000, 8000000000000.001, "8,000,000,000,000.001"},
  };
  for (const Case& c : cases) {
    const double shown = ShownWeight(NearestDouble(c.units), Sum(c.units));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(FormatWeight(shown, kPointComma), c.text);
  }
  // Without an exact sum, or without a weight, the double stays as it is.
  EXPECT_EQ(ShownWeight(254.70749999999998, TExactSum{}), 254.70749999999998);
  EXPECT_TRUE(std::isnan(ShownWeight(std::numeric_limits<double>::quiet_NaN(), TExactSum{})));
}

}  // namespace
}  // namespace ponderon
