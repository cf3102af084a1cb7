// The error of a measured m/z against a list of ions, in ppm and mDa, the
// nearest ion first.
#include "masses/mz_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ponderon {
namespace {

TIon Ion(const char* name, int charge, double mono, double mostAbundant = std::nan("")) {
  TIon ion;
  ion.Name = name;
  ion.Charge = charge;
  ion.MonoisotopicMz = mono;
  ion.MostAbundantMz = mostAbundant;
  return ion;
}

TEST(MzErrors, NearestFirstInPpmOfTheMzAndMilliDaltonOfTheMass) {
  const std::vector<TIon> ions = {Ion("[M+H]+", 1, 1000.0, 1001.0), Ion("[M+2H]2+", 2, 500.5, 501.0),
                                  Ion("[M+Na]+", 1, 1021.982, 1022.985)};
  const TOutcome<std::vector<TMzError>> errors = MzErrors(500.501, ions, false);
  ASSERT_TRUE(errors) << errors.message;
  ASSERT_EQ(errors->size(), 3u);
  // 0.001 / 500.5 = 1.998 ppm; the mass of a 2+ ion is off twice that: 2 mDa.
  EXPECT_EQ((*errors)[0].Name, "[M+2H]2+");
  EXPECT_NEAR((*errors)[0].Ppm, 1.998002, 1e-6);
  EXPECT_NEAR((*errors)[0].MilliDa, 2.0, 1e-9);
  // -499.499 / 1000 x 10^6 ppm, -499499 mDa.
  EXPECT_EQ((*errors)[1].Name, "[M+H]+");
  EXPECT_NEAR((*errors)[1].Ppm, -499'499.0, 1e-6);
  EXPECT_NEAR((*errors)[1].MilliDa, -499'499.0, 1e-6);
  EXPECT_EQ((*errors)[2].Name, "[M+Na]+");
  // Against the most abundant m/z: 501 is 0.499 away, 1001 500.499.
  const TOutcome<std::vector<TMzError>> tallest = MzErrors(1001.0005, ions, true);
  EXPECT_EQ((*tallest)[0].Name, "[M+H]+");
  EXPECT_NEAR((*tallest)[0].Mz, 1001.0, 0);
  EXPECT_NEAR((*tallest)[0].Ppm, 0.4995005, 1e-6);
}

TEST(MzErrors, EqualDistancesKeepTheListsOrderAndIonsWithoutAnMzAreLeftOut) {
  const std::vector<TIon> ions = {Ion("a", 1, 999.0), Ion("b", -1, 1001.0), Ion("c", 1, 1000.5)};
  const TOutcome<std::vector<TMzError>> errors = MzErrors(1000.0, ions, false);
  ASSERT_EQ(errors->size(), 3u);
  EXPECT_EQ((*errors)[0].Name, "c");
  EXPECT_EQ((*errors)[1].Name, "a");
  EXPECT_EQ((*errors)[2].Name, "b");
  EXPECT_NEAR((*errors)[2].MilliDa, -1000.0, 1e-9);
  EXPECT_EQ(MzErrors(1000.0, ions, true).message, "There is no ion m/z to hold the measured m/z against");
  EXPECT_EQ(MzErrors(1000.0, {}, false).message, "There is no ion m/z to hold the measured m/z against");
}

TEST(MzErrors, AMeasuredMzThatIsNoNumberAboveZeroIsRefused) {
  const std::vector<TIon> ions = {Ion("[M+H]+", 1, 1000.0)};
  for (double measured : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
    EXPECT_EQ(MzErrors(measured, ions, false).message, "The measured m/z must be a number above 0")
        << measured;
}

}  // namespace
}  // namespace ponderon
