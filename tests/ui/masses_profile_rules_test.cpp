// The masses window's profile rules without a widget: the resolving power as
// typed, the caption that names the resolution, and the apexes' table.
#include "ui/masses_profile_rules.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ponderon
