// The solution calculator: any two of mass, volume and concentration give
// the third, in every unit, and a concentration from an absorbance.
#include "properties/solution.h"

#include <gtest/gtest.h>

#include <limits>

namespace ponderon {
namespace {

constexpr double kSalt = 58.44;  // g/mol

TEST(Solve, AnyTwoGiveTheThird) {
  struct Case {
    TSolutionQuery query;
    double molarMass;
    SolvedFor solved;
    double value;
  };
  const Case cases[] = {
      // 50 mL of 10 mM: 0.010 mol/L x 0.050 L x 58.44 g/mol = 29.22 mg
      {{std::nullopt, TVolume{50, VolumeUnit::mL}, TConcentration{10, ConcentrationUnit::mM}, MassUnit::mg},
       kSalt,
       SolvedFor::Mass,
       29.22},
      {{TMass{29.22, MassUnit::mg}, std::nullopt, TConcentration{10, ConcentrationUnit::mM}, MassUnit::mg,
        VolumeUnit::mL},
       kSalt,
       SolvedFor::Volume,
       50},
      {{TMass{29.22, MassUnit::mg}, TVolume{50, VolumeUnit::mL}, std::nullopt, MassUnit::mg, VolumeUnit::mL,
        ConcentrationUnit::mM},
       kSalt,
       SolvedFor::Concentration,
       10},
      // The smallest units: 1 nM in 1 uL of a 10^6 g/mol molecule is 1 ng.
      {{std::nullopt, TVolume{1, VolumeUnit::uL}, TConcentration{1, ConcentrationUnit::nM}, MassUnit::ng},
       1e6,
       SolvedFor::Mass,
       1},
      // 2 L of 3 M of 100 g/mol: 600 g.
      {{std::nullopt, TVolume{2, VolumeUnit::L}, TConcentration{3, ConcentrationUnit::M}, MassUnit::g},
       100,
       SolvedFor::Mass,
       600},
      {{TMass{250, MassUnit::ug}, std::nullopt, TConcentration{5, ConcentrationUnit::uM}, MassUnit::mg,
        VolumeUnit::uL},
       1000,
       SolvedFor::Volume,
       50000},
      // mg/mL is grams per litre and needs no molar mass.
      {{TMass{5, MassUnit::mg}, TVolume{2, VolumeUnit::mL}, std::nullopt, MassUnit::mg, VolumeUnit::mL,
        ConcentrationUnit::mgPerMl},
       0,
       SolvedFor::Concentration,
       2.5},
      {{std::nullopt, TVolume{200, VolumeUnit::uL}, TConcentration{1.5, ConcentrationUnit::mgPerMl},
        MassUnit::ug},
       0,
       SolvedFor::Mass,
       300},
      // A molar concentration from grams per litre's opposite: 1 mg/mL of
      // 50,000 g/mol asked in uM.
      {{TMass{1, MassUnit::mg}, TVolume{1, VolumeUnit::mL}, std::nullopt, MassUnit::mg, VolumeUnit::mL,
        ConcentrationUnit::uM},
       50000,
       SolvedFor::Concentration,
       20},
  };
  for (const Case& c : cases) {
    const TSolution s = Solve(c.query, c.molarMass);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.solved, c.solved);
    EXPECT_NEAR(s.value, c.value, 1e-9 * c.value);
  }
}

TEST(Solve, RefusesWhatItCannotWorkOut) {
  const TMass mass{1, MassUnit::mg};
  const TVolume volume{1, VolumeUnit::mL};
  const TConcentration molar{1, ConcentrationUnit::mM};
  struct Case {
    TSolutionQuery query;
    double molarMass;
    const char* error;
  };
  const Case cases[] = {
      {{mass, volume, molar}, kSalt, "Give two of mass, volume and concentration"},
      {{mass, std::nullopt, std::nullopt}, kSalt, "Give two of mass, volume and concentration"},
      {{TMass{0, MassUnit::mg}, volume, std::nullopt},
       kSalt,
       "Mass, volume and concentration must be numbers greater than 0"},
      {{mass, TVolume{-2, VolumeUnit::mL}, std::nullopt},
       kSalt,
       "Mass, volume and concentration must be numbers greater than 0"},
      {{mass, TVolume{std::numeric_limits<double>::quiet_NaN(), VolumeUnit::mL}, std::nullopt},
       kSalt,
       "Mass, volume and concentration must be numbers greater than 0"},
      {{std::nullopt, volume, molar}, 0, "A molar concentration needs the weight of the molecule"},
      {{std::nullopt, TVolume{1e300, VolumeUnit::L}, TConcentration{1e300, ConcentrationUnit::M}},
       kSalt,
       "The result is too large to show"},
  };
  for (const Case& c : cases) {
    const TSolution s = Solve(c.query, c.molarMass);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, c.error);
  }
}

TEST(ConcentrationFromAbsorbance, AbsorbanceOverExtinctionAndPath) {
  // 0.53 / (53,000 x 1 cm) = 10 uM; over 0.5 cm twice that.
  EXPECT_NEAR(ConcentrationFromAbsorbance(0.53, 1, 53000, 16000, ConcentrationUnit::uM).value, 10, 1e-9);
  EXPECT_NEAR(ConcentrationFromAbsorbance(0.53, 0.5, 53000, 16000, ConcentrationUnit::uM).value, 20, 1e-9);
  // 10 uM of 16,000 g/mol is 0.16 g/L.
  EXPECT_NEAR(ConcentrationFromAbsorbance(0.53, 1, 53000, 16000, ConcentrationUnit::mgPerMl).value, 0.16,
              1e-12);
  EXPECT_EQ(ConcentrationFromAbsorbance(0.5, 0, 53000, 1, ConcentrationUnit::uM).error,
            "The path length must be a number greater than 0");
  EXPECT_EQ(ConcentrationFromAbsorbance(-0.1, 1, 53000, 1, ConcentrationUnit::uM).error,
            "The absorbance must be a number of 0 or more");
  EXPECT_EQ(ConcentrationFromAbsorbance(0.5, 1, 0, 1, ConcentrationUnit::uM).error,
            "The molecule has no extinction coefficient to go by");
}

}  // namespace
}  // namespace ponderon
