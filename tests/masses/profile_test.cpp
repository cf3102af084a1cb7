// Profiles at a resolving power: the width of a lone peak (m/z / R, R scaled
// with the square root of m/z or constant), apexes on the sticks when the
// peaks are resolved and between them when they are not, and the bound on
// the number of points.
#include "masses/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "masses/ions.h"
#include "masses_test_support.h"

namespace ponderon {
namespace {

// The width at half height of the one peak of a profile, from the samples
// either side of the two crossings.
double HalfHeightWidth(const TProfile& profile) {
  const double half = profile.Apexes.at(0).Intensity / 2.0;
  const std::vector<TStick>& p = profile.Points;
  double left = 0.0, right = 0.0;
  for (std::size_t k = 1; k < p.size(); ++k) {
    const double a = p[k - 1].Intensity - half, b = p[k].Intensity - half;
    if ((a < 0) == (b < 0)) continue;
    const double x = p[k - 1].Mz + (p[k].Mz - p[k - 1].Mz) * a / (a - b);
    (a < 0 ? left : right) = x;
  }
  return right - left;
}

TEST(Profile, ALonePeakIsAsWideAsItsResolvingPowerSays) {
  struct Case {
    double mz;
    TResolution resolution;
    double fwhm;
  };
  const Case cases[] = {
      // 400 / 60000; at 1600 an Orbitrap's R halves: 1600 / 30000.
      {400.0, {}, 0.0066667},
      {1600.0, {}, 0.0533333},
      {1600.0, {60'000, 400, TResolutionScaling::Constant}, 0.0266667},
      // R 17500 at m/z 200: at 800, 8750.
      {800.0, {17'500, 200, TResolutionScaling::Orbitrap}, 0.0914286},
  };
  for (const Case& c : cases) {
    const TOutcome<TProfile> profile = ProfileOf({{c.mz, 50.0}}, c.resolution);
    ASSERT_TRUE(profile) << profile.message;
    ASSERT_EQ(profile->Apexes.size(), 1u);
    EXPECT_NEAR(profile->Apexes[0].Mz, c.mz, 1e-9 * c.mz);
    EXPECT_NEAR(profile->Apexes[0].Intensity, 50.0, 1e-9);
    EXPECT_NEAR(HalfHeightWidth(*profile), c.fwhm, 0.01 * c.fwhm) << c.mz;
    EXPECT_TRUE(std::is_sorted(profile->Points.begin(), profile->Points.end(),
                               [](const TStick& a, const TStick& b) { return a.Mz < b.Mz; }));
  }
}

TEST(Profile, ApexesOnTheSticksAtHighResolution) {
  // LVNELTEFAK [M+2H]2+: its sticks half a unit apart, resolved at 60000.
  const TLabelledFormula peptide{test::Formula("C53H86N12O17"), {}};
  const TOutcome<TIon> ion = IonOf(peptide, *ParseAdduct("M+2H"), false);
  ASSERT_TRUE(ion) << ion.message;
  const TOutcome<std::vector<TStick>> sticks = IonSticks(*ion);
  ASSERT_TRUE(sticks) << sticks.message;
  EXPECT_NEAR(sticks->front().Mz, ion->MonoisotopicMz, 1e-9);
  const TOutcome<TProfile> profile = ProfileOf(*sticks, {});
  ASSERT_TRUE(profile) << profile.message;
  ASSERT_EQ(profile->Apexes.size(), sticks->size());
  for (std::size_t i = 0; i < sticks->size(); ++i) {
    EXPECT_NEAR(profile->Apexes[i].Mz, (*sticks)[i].Mz, 1e-6) << i;
    EXPECT_NEAR(profile->Apexes[i].Intensity, (*sticks)[i].Intensity, 1e-6 * 100) << i;
  }
}

TEST(Profile, PeaksCloserThanTheirWidthMergeIntoOneApex) {
  // R 10000 at 1000: sigma 0.0424661; sticks 0.02 apart merge.
  const TResolution tof{10'000, 400, TResolutionScaling::Constant};
  // The width is m / R, so the heavier is 2 x 10^-5 wider: the apex lies
  // within 10^-6 of the midpoint, not on it.
  const TOutcome<TProfile> equal = ProfileOf({{1000.00, 1.0}, {1000.02, 1.0}}, tof);
  ASSERT_EQ(equal->Apexes.size(), 1u);
  EXPECT_NEAR(equal->Apexes[0].Mz, 1000.01, 1e-6);
  // 3 : 1 at 1000.00 and 1000.01: the apex at 1000.002474 (the maximum of
  // 3 g(x - 1000) + g(x - 1000.01)), just short of the centroid 1000.0025.
  const TOutcome<TProfile> unequal = ProfileOf({{1000.01, 1.0}, {1000.00, 3.0}}, tof);
  ASSERT_EQ(unequal->Apexes.size(), 1u);
  EXPECT_NEAR(unequal->Apexes[0].Mz, 1000.002474, 1e-6);
  EXPECT_NEAR(unequal->Apexes[0].Intensity, 3.979332, 1e-6);
  // At R 10^6 they stand apart.
  const TOutcome<TProfile> resolved =
      ProfileOf({{1000.00, 1.0}, {1000.02, 1.0}}, {1'000'000, 400, TResolutionScaling::Constant});
  ASSERT_EQ(resolved->Apexes.size(), 2u);
  EXPECT_NEAR(resolved->Apexes[1].Mz, 1000.02, 1e-9);
}

TEST(Profile, NeverMorePointsThanAllowed) {
  std::vector<TStick> spread;  // 10000 lone peaks, one per unit
  for (int k = 0; k < 10'000; ++k) spread.push_back({100.0 + k, 1.0 + k % 7});
  // 100000 lone peaks: too many for the finest grid of the apexes, which are
  // then found on the drawn curve, each peak still three points or more.
  std::vector<TStick> many;
  for (int k = 0; k < 100'000; ++k) many.push_back({100.0 + 0.1 * k, 1.0});
  // 2000 peaks a tenth of their width apart, of one height and under a bell:
  // one group at R 10^5, its top flat or at the bell's middle.
  std::vector<TStick> flat, bell;
  for (int k = 0; k < 2'000; ++k) {
    flat.push_back({1000.0 + 0.001 * k, 1.0});
    bell.push_back({1000.0 + 0.001 * k, std::exp(-std::pow((k - 1000) / 300.0, 2))});
  }
  struct Case {
    const std::vector<TStick>& sticks;
    double power;
    std::size_t maxPoints;
    std::size_t apexes;
  };
  const Case cases[] = {
      {spread, 1e6, 16, 10'000}, {spread, 1e6, 4096, 10'000}, {spread, 1e6, 30'001, 10'000},
      {flat, 1e5, 16, 1},        {flat, 1e5, 1'000'000, 1},   {bell, 1e5, 16, 1},
      {bell, 1e5, 100, 1},       {bell, 1e5, 1'000'000, 1},   {many, 1e6, 1'000'000, 100'000}};
  for (const Case& c : cases) {
    const TOutcome<TProfile> profile =
        ProfileOf(c.sticks, {c.power, 400, TResolutionScaling::Constant}, c.maxPoints);
    ASSERT_TRUE(profile) << profile.message;
    EXPECT_LE(profile->Points.size(), c.maxPoints);
    EXPECT_GE(profile->Points.size(), 3u);
    EXPECT_EQ(profile->Apexes.size(), c.apexes) << c.maxPoints;
  }
  // The bell's top lies just above its middle stick, 1001, the heavier peaks
  // being wider: 1001.0000449 by a sum of the 2000 Gaussians apart from here.
  EXPECT_NEAR(ProfileOf(bell, {1e5, 400, TResolutionScaling::Constant})->Apexes[0].Mz, 1001.0000449, 1e-6);
}

TEST(Profile, WhatCannotBeDrawnIsAMessage) {
  struct Case {
    std::vector<TStick> sticks;
    TResolution resolution;
    std::size_t points;
    const char* message;
  };
  const Case cases[] = {
      {{}, {}, kProfilePoints, "The profile has no peak to draw"},
      {{{500, 0.0}}, {}, kProfilePoints, "The profile has no peak to draw"},
      {{{0.0, 1.0}}, {}, kProfilePoints, "A peak of the profile lies at no m/z above 0"},
      {{{500, 1.0}}, {99, 400}, kProfilePoints, "The resolving power must lie from 100 to 100000000"},
      {{{500, 1.0}}, {1e8 + 1, 400}, kProfilePoints, "The resolving power must lie from 100 to 100000000"},
      {{{500, 1.0}},
       {60'000, 0},
       kProfilePoints,
       "The m/z at which the resolving power holds must be above 0"},
      {{{500, 1.0}}, {}, 15, "A profile takes from 16 to 1000000 points"},
      {{{500, 1.0}}, {}, 1'000'001, "A profile takes from 16 to 1000000 points"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfileOf(c.sticks, c.resolution, c.points).message, c.message);
}

}  // namespace
}  // namespace ponderon
