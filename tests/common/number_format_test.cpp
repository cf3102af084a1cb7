// The weight in the user's separators, and the rounding it shares with the
// composition shares.
#include "common/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/number_text.h"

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

TEST(RoundDecimal, RoundsTheShortestDigitsHalfAwayFromZero) {
  struct Case {
    double value;
    int places;
    const char* integer;
    const char* fraction;
    bool zero;
  };
  const Case cases[] = {
      {66.666666666666671, 2, "66", "67", false},
      {12.345, 2, "12", "35", false},  // the nearest double lies below the half
      {9.995, 2, "10", "00", false},
      {-2.5, 0, "3", "", false},
      {0.004, 2, "0", "00", true},
      {100.0, 2, "100", "00", false},
  };
  for (const Case& c : cases) {
    const TRoundedDecimal rounded = RoundDecimal(c.value, c.places);
    EXPECT_EQ(rounded.integer, c.integer) << c.value;
    EXPECT_EQ(rounded.fraction, c.fraction) << c.value;
    EXPECT_EQ(rounded.zero, c.zero) << c.value;
  }
}

// The weight as the files hold it: the thousandths of a weight that is one
// (every weight a row shows) and the rounded shortest digits of any other,
// on both sides of each limit of the writer.
TEST(WeightText, WritesThousandthsAndRoundsEveryOtherWeightHalfAwayFromZero) {
  const struct {
    double weight;
    const char* text;
  } cases[] = {
      {0.0, "0.000"},
      {-0.0, "0.000"},
      {0.001, "0.001"},
      {-5.5, "-5.500"},
      {9138.123, "9138.123"},
      // Each count of integer digits, and both sides of 32 bits.
      {9.999, "9.999"},
      {10.0, "10.000"},
      {99.999, "99.999"},
      {100.5, "100.500"},
      {99999.999, "99999.999"},
      {4294967295.5, "4294967295.500"},
      {4294967296.25, "4294967296.250"},
      {-4294967297.125, "-4294967297.125"},
      {0.0005, "0.001"},
      {-0.0005, "-0.001"},
      {-0.0004, "0.000"},
      {1.2345, "1.235"},  // the nearest double lies below the half
      {2.0625, "2.063"},
      {999.9995, "1000.000"},
      {999.9994, "999.999"},
      {123456789012.345, "123456789012.345"},
      {999999999999.999, "999999999999.999"},
      {1e12, "1000000000000.000"},
      {4503599627370495.5, "4503599627370495.500"},
      {std::numeric_limits<double>::quiet_NaN(), ""},
      {std::numeric_limits<double>::infinity(), ""},
      {-std::numeric_limits<double>::infinity(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WeightText(c.weight), c.text) << c.weight;
}

// An exact sum shows as the double nearest to its thousandths, on both sides
// of 2^53 thousandths, where they stop being doubles themselves.
TEST(ShownWeight, IsTheDoubleNearestToTheExactSumsThousandths) {
  const TUnits tenMillion = 10'000'000;  // units per thousandth
  const TUnits twoTo53 = TUnits{1} << 53;
  const struct {
    TUnits units;
    double shown;
  } cases[] = {
      {TUnits{12'345} * 1'000'000, 1.235},
      {-TUnits{12'345} * 1'000'000, -1.235},
      {12'344'999'999, 1.234},
      {TUnits{9'138'123} * tenMillion + tenMillion / 2, 9138.124},
      {twoTo53 * tenMillion, 9007199254740.992},
      {(twoTo53 + 1) * tenMillion, 9007199254740.993},
      {-(twoTo53 + 3) * tenMillion, -9007199254740.995},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownWeight(1.0, {c.units, true}), c.shown) << c.shown;
  // A sum that rounds to zero shows as zero without a sign.
  const double zero = ShownWeight(-0.0004, {-4'000'000, true});
  EXPECT_EQ(zero, 0.0);
  EXPECT_FALSE(std::signbit(zero));
  // Without a known sum, or for a weight that is not finite, the double stays.
  EXPECT_EQ(ShownWeight(1.23456, {}), 1.23456);
  EXPECT_TRUE(std::isinf(ShownWeight(std::numeric_limits<double>::infinity(), {5, true})));
}

}  // namespace
}  // namespace ponderon
