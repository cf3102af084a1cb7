// The masses window's profile rules without a widget: the resolving power as
// typed, the caption that names the resolution, and the apexes' table.
#include "ui/masses_profile_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "masses/profile.h"

namespace ponderon {
namespace {

const TSeparators kGerman{",", "."};

TEST(MassesProfileRules, ResolvingPowerAsTyped) {
  struct Case {
    const char* text;
    TSeparators separators;
    double value;  // 0 for refused
  };
  const Case cases[] = {
      {"60000", {}, 60'000},
      {"60,000", {}, 60'000},
      {"60.000", kGerman, 60'000},
      {" 60 000 ", {}, 60'000},
      {"60\u202f000", {}, 60'000},
      {"100", {}, 100},                  // the lowest
      {"100,000,000", {}, 100'000'000},  // the highest
      {"99", {}, 0},
      {"100,000,001", {}, 0},
      {"0", {}, 0},
      {"60.5", {}, 0},  // a whole number
      {"-60000", {}, 0},
      {"6e4", {}, 0},
      {"", {}, 0},
      {"R 60000", {}, 0},
      {"99999999999999999999999", {}, 0},
  };
  for (const Case& c : cases) {
    const TOutcome<double> read = ReadResolvingPower(c.text, c.separators);
    if (c.value > 0) {
      ASSERT_TRUE(read) << c.text << ": " << read.message;
      EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
    } else {
      EXPECT_FALSE(read) << c.text;
      EXPECT_NE(read.message.find("100 to 100"), std::string::npos) << c.text << ": " << read.message;
    }
  }
  EXPECT_EQ(ReadResolvingPower("x", kGerman).message,
            "Type the resolving power as a whole number from 100 to 100.000.000, such as 60.000.");
}

TEST(MassesProfileRules, ThresholdAndPeakCapAsTyped) {
  struct Case {
    const char* text;
    TSeparators separators;
    double value;  // 0 for refused
  };
  const Case thresholds[] = {
      {"0.0001", {}, 1e-4},  {"1e-6", {}, 1e-6}, {" 1E-6 ", {}, 1e-6}, {"0,001", kGerman, 1e-3},
      {"0.5", kGerman, 0.5}, {"0", {}, 0},       {"1", {}, 0},         {"1.5", {}, 0},
      {"-0.1", {}, 0},       {"1e-400", {}, 0},  {"", {}, 0},          {"abc", {}, 0},
      {"0,001", {}, 0},      {"inf", {}, 0},
  };
  for (const Case& c : thresholds) {
    const TOutcome<double> read = ReadThreshold(c.text, c.separators);
    if (c.value > 0) {
      ASSERT_TRUE(read) << c.text << ": " << read.message;
      EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
    } else {
      EXPECT_FALSE(read) << c.text;
      EXPECT_NE(read.message.find("above 0 and below 1"), std::string::npos) << c.text;
    }
  }
  EXPECT_EQ(*ReadPeakCap("1,000,000", {}).value, 1'000'000U);
  EXPECT_EQ(*ReadPeakCap("1", {}).value, 1U);
  EXPECT_EQ(*ReadPeakCap("10.000.000", kGerman).value, 10'000'000U);  // the most
  for (const char* refused : {"0", "10,000,001", "1.5", "", "-3", "many"}) {
    const TOutcome<std::size_t> read = ReadPeakCap(refused, {});
    EXPECT_FALSE(read) << refused;
    EXPECT_EQ(read.message, "Type the peak cap as a whole number from 1 to 10,000,000.") << refused;
  }
}

TEST(MassesProfileRules, CaptionNamesTheResolution) {
  EXPECT_EQ(ProfileCaption({}, {}), "profile at R 60,000 at m/z 400 (Orbitrap)");
  EXPECT_EQ(ProfileCaption({.Power = 20'000, .Scaling = TResolutionScaling::Constant}, kGerman),
            "profile at R 20.000 (TOF)");
  EXPECT_EQ(ResolvingPowerText(kDefaultResolvingPower, kGerman), "60.000");
}

TEST(MassesProfileRules, ApexesTableAndSticks) {
  const std::vector<TPlotPeak> peaks{{1001.5, 100.0, 2002}, {1002.0, 55.5, 2003}};
  const std::vector<TStick> sticks = PeakSticks(peaks);
  ASSERT_EQ(sticks.size(), 2U);
  EXPECT_DOUBLE_EQ(sticks[1].Mz, 1002.0);
  EXPECT_DOUBLE_EQ(sticks[1].Intensity, 55.5);
  EXPECT_EQ(ApexesGrid(sticks, true, 4, {}).copyText,
            "m/z of the apex\tHeight (%)\n1001.5000\t100.00\n1002.0000\t55.50\n");
  EXPECT_EQ(ApexesGrid(sticks, false, 4, kGerman).rows[0],
            (std::vector<std::string>{"1.001,5000", "100,00"}));
  EXPECT_EQ(ApexesGrid(sticks, false, 4, {}).header[0], "Mass of the apex (u)");
}

// Two sticks of 100 % and 50 % one unit apart, drawn at a resolving power
// that cannot tell them apart: their Gaussians sum to one hump taller than
// either stick, which the plot gets back at 100 %. Resolved, the sticks'
// own heights stay.
TEST(MassesProfileRules, AProfileOfOverlappingPeaksIsScaledToTheTallestStick) {
  const std::vector<TStick> sticks = {{1000.0, 100.0}, {1001.0, 50.0}};
  TOutcome<TProfile> merged = ProfileOf(sticks, {.Power = 200, .Scaling = TResolutionScaling::Constant});
  ASSERT_TRUE(merged.ok());
  double before = 0.0;
  for (const TStick& point : merged.value->Points) before = std::max(before, point.Intensity);
  ASSERT_GT(before, 100.0);  // FWHM 5 units: the hump holds most of both
  ScaleToHundred(*merged.value);
  double after = 0.0;
  for (const TStick& point : merged.value->Points) after = std::max(after, point.Intensity);
  // The apex is found on the curve itself; the samples lie at or below it.
  EXPECT_LE(after, 100.0 + 1e-9);
  EXPECT_GT(after, 99.0);
  ASSERT_EQ(merged.value->Apexes.size(), 1u);
  EXPECT_NEAR(merged.value->Apexes[0].Intensity, 100.0, 1e-9);

  TOutcome<TProfile> resolved =
      ProfileOf(sticks, {.Power = 1'000'000, .Scaling = TResolutionScaling::Constant});
  ASSERT_TRUE(resolved.ok());
  ScaleToHundred(*resolved.value);
  ASSERT_EQ(resolved.value->Apexes.size(), 2u);
  EXPECT_NEAR(resolved.value->Apexes[0].Intensity, 100.0, 1e-6);
  EXPECT_NEAR(resolved.value->Apexes[1].Intensity, 50.0, 1e-6);
}

// CO at nominal mass 29: 13C16O at 1.082 % of 12C16O (1.07 / 98.93) and
// 12C17O at 0.038 %. A threshold of 0.0001 keeps both, 0.001 only the first.
TEST(MassesProfileRules, FineStructureWithItsThresholdAndCapAsTyped) {
  const TLabelledFormula co{TFormula{{{"C", 1}, {"O", 1}}}, {}};
  const TOutcome<TIsotopePattern> both = FineStructureAsTyped(co, 29, "0.0001", "1,000,000", {});
  ASSERT_TRUE(both) << both.message;
  EXPECT_EQ(both->Peaks.size(), 2U);
  const TOutcome<TIsotopePattern> one = FineStructureAsTyped(co, 29, "0,001", "1.000.000", kGerman);
  ASSERT_TRUE(one) << one.message;
  ASSERT_EQ(one->Peaks.size(), 1U);
  EXPECT_NEAR(one->Peaks[0].Mass, 13.00335484 + 15.99491462, 1e-6);  // 13C16O

  // A refused threshold is named before a refused cap.
  EXPECT_EQ(FineStructureAsTyped(co, 29, "2", "0", {}).message,
            "Type the threshold as a number above 0 and below 1, such as 0.0001 or 1e-6: a lower one shows "
            "rarer compositions.");
  EXPECT_EQ(FineStructureAsTyped(co, 29, "0.0001", "0", {}).message,
            "Type the peak cap as a whole number from 1 to 10,000,000.");
  EXPECT_FALSE(FineStructureAsTyped(co, 29, "0.0001", "0", {}));
}

// The sticks above as plotted peaks: told apart at R 1,000,000 (each apex
// at its stick, as tall), one hump at R 200 brought back to 100 %; a power
// that cannot be read says what to type.
TEST(MassesProfileRules, ProfileViewOfThePlottedPeaks) {
  const std::vector<TPlotPeak> peaks{{1000.0, 100.0, 1000}, {1001.0, 50.0, 1001}};
  const TOutcome<TProfileView> resolved =
      ProfileViewAsTyped(peaks, "1,000,000", TResolutionScaling::Constant, true, 4, {});
  ASSERT_TRUE(resolved) << resolved.message;
  EXPECT_EQ(resolved->caption, "profile at R 1,000,000 (TOF)");
  EXPECT_EQ(resolved->apexes.copyText, "m/z of the apex\tHeight (%)\n1000.0000\t100.00\n1001.0000\t50.00\n");
  ASSERT_FALSE(resolved->points.empty());

  const TOutcome<TProfileView> merged =
      ProfileViewAsTyped(peaks, " 200 ", TResolutionScaling::Constant, false, 5, kGerman);
  ASSERT_TRUE(merged) << merged.message;
  EXPECT_EQ(merged->caption, "profile at R 200 (TOF)");
  ASSERT_EQ(merged->apexes.rows.size(), 1U);
  EXPECT_EQ(merged->apexes.header[0], "Mass of the apex (u)");
  EXPECT_EQ(merged->apexes.rows[0][1], "100,00");
  double tallest = 0.0;
  for (const TStick& point : merged->points) tallest = std::max(tallest, point.Intensity);
  EXPECT_LE(tallest, 100.0 + 1e-9);
  EXPECT_GT(tallest, 99.0);

  EXPECT_EQ(ProfileViewAsTyped(peaks, "60000", TResolutionScaling::Orbitrap, true, 4, {})->caption,
            "profile at R 60,000 at m/z 400 (Orbitrap)");
  for (const char* refused : {"", "50", "many"})
    EXPECT_EQ(ProfileViewAsTyped(peaks, refused, TResolutionScaling::Orbitrap, true, 4, {}).message,
              "Type the resolving power as a whole number from 100 to 100,000,000, such as 60,000.")
        << refused;
}

}  // namespace
}  // namespace ponderon
