// Isotope patterns against values worked out by hand from the isotopic
// abundances (as IsoSpec's tables give them and share/README.md lists them),
// the aggregated pattern against IsoSpec's own fine structure, and the limits
// that keep a pattern from running away.
#include "masses/isotope_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "masses/isotopes.h"
#include "masses/nominal_distribution.h"
#include "masses_test_support.h"

namespace ponderon {
namespace {

using test::Formula;

// Abundances and masses of the isotopes used by hand below.
constexpr double p12C = 0.9892119418504669, p13C = 0.010788058149533084;
constexpr double m12C = 12.0, m13C = 13.0033548352;
constexpr double p35Cl = 0.7575948481030379, p37Cl = 0.24240515189696205;
constexpr double m35Cl = 34.96885273, m37Cl = 36.96590264;
constexpr double p79Br = 0.50689889617661166, p81Br = 0.49310110382338823;
constexpr double m79Br = 78.9183381, m81Br = 80.9162901;
constexpr double p1H = 0.99988429016430791, p2H = 0.00011570983569203331;
constexpr double m1H = 1.00782503227, m2H = 2.01410177819;
constexpr double p16O = 0.99756760972956104, p17O = 0.00038099847600609594, p18O = 0.0020513917944328221;
constexpr double m16O = 15.9949146202, m17O = 16.9991317576, m18O = 17.9991596137;

struct Peak {
  std::int64_t nucleons;
  double mass, abundance;
};

void ExpectPeaks(const TOutcome<TIsotopePattern>& outcome, const std::vector<Peak>& expected,
                 std::size_t tallest) {
  ASSERT_TRUE(outcome) << outcome.message;
  const TIsotopePattern& pattern = *outcome;
  ASSERT_EQ(pattern.Peaks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pattern.Peaks[i].Nucleons, expected[i].nucleons);
    EXPECT_NEAR(pattern.Peaks[i].Mass, expected[i].mass, 1e-7);
    EXPECT_NEAR(pattern.Peaks[i].Abundance, expected[i].abundance, 1e-6 * expected[i].abundance);
  }
  EXPECT_EQ(pattern.Tallest, tallest);
}

TEST(AggregatedPattern, SmallMoleculesByHand) {
  // C2: 12C2 p^2, 12C13C 2pq, 13C2 q^2 (0.0119 %, below the 0.1 % shown).
  ExpectPeaks(AggregatedPattern(Formula("C2")),
              {{24, 2 * m12C, 100}, {25, m12C + m13C, 100 * 2 * p13C / p12C}}, 0);
  ExpectPeaks(AggregatedPattern(Formula("C2"), 1e-4),
              {{24, 2 * m12C, 100},
               {25, m12C + m13C, 100 * 2 * p13C / p12C},
               {26, 2 * m13C, 100 * (p13C / p12C) * (p13C / p12C)}},
              0);
  // Cl2: a^2, 2ab, b^2, about 100 : 64 : 10.
  const double b = p37Cl / p35Cl;
  ExpectPeaks(AggregatedPattern(Formula("Cl2")),
              {{70, 2 * m35Cl, 100}, {72, m35Cl + m37Cl, 100 * 2 * b}, {74, 2 * m37Cl, 100 * b * b}}, 0);
  // Br2: the mixed molecule is the tallest, 79Br81Br.
  ExpectPeaks(AggregatedPattern(Formula("Br2")),
              {{158, 2 * m79Br, 100 * p79Br / (2 * p81Br)},
               {160, m79Br + m81Br, 100},
               {162, 2 * m81Br, 100 * p81Br / (2 * p79Br)}},
              1);
  // Water, down to 0.01 %: M+1 (0.06 %) holds HD16O and H2 17O, M+2 H2 18O,
  // HD17O and D2O; each peak's mass is the weighted mean of its molecules.
  const double h2o = p1H * p1H * p16O;
  const double hdo = 2 * p1H * p2H * p16O, h2o17 = p1H * p1H * p17O;
  const double h2o18 = p1H * p1H * p18O, hdo17 = 2 * p1H * p2H * p17O, d2o = p2H * p2H * p16O;
  ExpectPeaks(
      AggregatedPattern(Formula("H2O"), 1e-4),
      {{18, 2 * m1H + m16O, 100},
       {19, (hdo * (m1H + m2H + m16O) + h2o17 * (2 * m1H + m17O)) / (hdo + h2o17), 100 * (hdo + h2o17) / h2o},
       {20,
        (h2o18 * (2 * m1H + m18O) + hdo17 * (m1H + m2H + m17O) + d2o * (2 * m2H + m16O)) /
            (h2o18 + hdo17 + d2o),
        100 * (h2o18 + hdo17 + d2o) / h2o}},
      0);
}

TEST(AggregatedPattern, CarbonClustersFollowTheBinomial) {
  // C60: relative abundance of M+k is C(60, k) (q/p)^k of M; M+1 is 65 %.
  const TIsotopePattern pattern = *AggregatedPattern(Formula("C60"), 1e-9);
  ASSERT_GE(pattern.Peaks.size(), 7u);
  double binomial = 1.0;
  for (int k = 0; k <= 6; ++k) {
    if (k > 0) binomial *= (61.0 - k) / k * (p13C / p12C);
    EXPECT_EQ(pattern.Peaks[static_cast<std::size_t>(k)].Nucleons, 720 + k);
    EXPECT_NEAR(pattern.Peaks[static_cast<std::size_t>(k)].Abundance, 100 * binomial, 1e-8 * 100 * binomial)
        << k;
    EXPECT_NEAR(pattern.Peaks[static_cast<std::size_t>(k)].Mass, (60 - k) * m12C + k * m13C, 1e-9) << k;
  }
}

// A protein-like formula's pattern, all of it: the probabilities add up to 1,
// and its mean nucleon number and mean mass are the sums over its atoms of
// each element's mean, as they must be for independent atoms.
TEST(AggregatedPattern, MomentsOfAProteinAreThoseOfItsAtoms) {
  struct Isotopes {
    const char* symbol;
    std::int64_t count;
    std::vector<std::pair<double, int>> abundanceAndNucleons;
    std::vector<double> masses;
  };
  const Isotopes atoms[] = {
      {"C", 1300, {{p12C, 12}, {p13C, 13}}, {m12C, m13C}},
      {"H", 2100, {{p1H, 1}, {p2H, 2}}, {m1H, m2H}},
      {"N", 370, {{0.99635801456794171, 14}, {0.0036419854320582715, 15}}, {14.0030740042, 15.0001088994}},
      {"O", 400, {{p16O, 16}, {p17O, 17}, {p18O, 18}}, {m16O, m17O, m18O}},
      {"S",
       10,
       {{0.94985001199904007, 32},
        {0.0075193984481241498, 33},
        {0.042520598352131823, 34},
        {0.00010999120070394368, 36}},
       {31.9720711741, 32.9714589101, 33.96786703, 35.9670812}},
  };
  double meanNucleons = 0, meanMass = 0;
  for (const Isotopes& e : atoms) {
    for (std::size_t i = 0; i < e.masses.size(); ++i) {
      meanNucleons += e.count * e.abundanceAndNucleons[i].first * e.abundanceAndNucleons[i].second;
      meanMass += e.count * e.abundanceAndNucleons[i].first * e.masses[i];
    }
  }
  const TIsotopePattern pattern = *AggregatedPattern(Formula("C1300H2100N370O400S10"), 0.0);
  double total = 0, nucleons = 0, mass = 0;
  for (const TIsotopePeak& peak : pattern.Peaks) {
    total += peak.Probability;
    nucleons += peak.Probability * static_cast<double>(peak.Nucleons);
    mass += peak.Probability * peak.Mass;
  }
  EXPECT_NEAR(total, 1.0, 1e-9);
  EXPECT_NEAR(nucleons, meanNucleons, 1e-5);
  EXPECT_NEAR(mass, meanMass, 1e-5);
  EXPECT_EQ(pattern.Peaks[pattern.Tallest].Abundance, 100.0);
}

// The aggregated pattern sums IsoSpec's distributions per element; IsoSpec's
// fine structure of the whole molecule, summed by nominal mass, must give the
// same peaks.
TEST(AggregatedPattern, EqualsTheFineStructureSummedByNominalMass) {
  // Angiotensin II with a sulfur, for an element of four isotopes.
  const TFormula peptide = Formula("C50H71N13O12S");
  const TIsotopePattern coarse = *AggregatedPattern(peptide, 1e-4);
  const TIsotopePattern fine = *FineStructure(peptide, 1e-13);
  std::map<std::int64_t, std::pair<double, double>> summed;  // probability, probability x mass
  for (const TIsotopePeak& peak : fine.Peaks) {
    summed[peak.Nucleons].first += peak.Probability;
    summed[peak.Nucleons].second += peak.Probability * peak.Mass;
  }
  ASSERT_GE(coarse.Peaks.size(), 6u);
  for (const TIsotopePeak& peak : coarse.Peaks) {
    SCOPED_TRACE(peak.Nucleons);
    EXPECT_NEAR(peak.Probability, summed[peak.Nucleons].first, 1e-6 * peak.Probability);
    EXPECT_NEAR(peak.Mass, summed[peak.Nucleons].second / summed[peak.Nucleons].first, 1e-7);
  }
}

TEST(AggregatedPattern, MostAbundantMassIsTheTallestPeaksMass) {
  EXPECT_NEAR(*MostAbundantMass(Formula("Br2")), m79Br + m81Br, 1e-9);
  EXPECT_NEAR(*MostAbundantMass(Formula("H2O")), 2 * m1H + m16O, 1e-9);
  const TFormula insulin = Formula("C257H383N65O77S6");
  const TIsotopePattern pattern = *AggregatedPattern(insulin);
  EXPECT_EQ(*MostAbundantMass(insulin), pattern.Peaks[pattern.Tallest].Mass);
  EXPECT_EQ(pattern.Peaks[pattern.Tallest].Nucleons, 5801 + 3);  // M+3 is the tallest of insulin
}

// Large counts are taken in blocks whose distributions are combined; blocks
// must give what one IsoSpec distribution of all atoms gives.
TEST(ElementDistribution, BlocksGiveWhatOneDistributionGives) {
  for (const char* symbol : {"S", "O", "C"}) {
    SCOPED_TRACE(symbol);
    const TElementIsotopes& element = *FindIsotopes(symbol);
    const TNominalDistribution whole = *ElementDistribution(element, 5001, 1e12);
    const TNominalDistribution blocks = *ElementDistribution(element, 5001, 300);
    const double tallest = *std::max_element(whole.Probability.begin(), whole.Probability.end());
    for (std::size_t k = 0; k < whole.Probability.size(); ++k) {
      if (whole.Probability[k] < 1e-8 * tallest) continue;
      const std::int64_t bin = whole.First + static_cast<std::int64_t>(k) - blocks.First;
      ASSERT_GE(bin, 0);
      ASSERT_LT(bin, static_cast<std::int64_t>(blocks.Probability.size()));
      const auto b = static_cast<std::size_t>(bin);
      // Each side leaves out a different sliver below 1e-14 of the tallest.
      EXPECT_NEAR(blocks.Probability[b], whole.Probability[k], 1e-9 * whole.Probability[k] + 1e-13 * tallest);
      EXPECT_NEAR(blocks.MassSum[b] / blocks.Probability[b], whole.MassSum[k] / whole.Probability[k], 1e-7);
    }
  }
}

TEST(AggregatedPattern, TitinSizedProteinIsComputed) {
  // About 3.8 MDa.
  TFormulaSum titin;
  titin.Add({{"C", 169723}, {"H", 270464}, {"N", 45688}, {"O", 52243}, {"S", 912}});
  const TOutcome<TIsotopePattern> big = AggregatedPattern(*titin.Result());
  ASSERT_TRUE(big) << big.message;
  // The peaks above 0.1 % span about +-3.7 standard deviations of 51.
  EXPECT_GT(big->Peaks.size(), 300u);
  EXPECT_LT(big->Peaks.size(), 450u);
}

TEST(IsotopePatterns, WhatCannotBeComputedIsAMessage) {
  struct Case {
    TOutcome<TIsotopePattern> outcome;
    const char* message;
  };
  const Case cases[] = {
      {AggregatedPattern(TFormula{{{"C", 1'000'000'000}}}),
       "The molecule is too large for an isotope pattern: its peaks would spread over about 26134 mass "
       "units, "
       "more than 4000"},
      {AggregatedPattern(Formula("TcO4")), "No isotope data for element Tc"},
      {AggregatedPattern(TFormula{}), "The molecule has no atoms"},
      {AggregatedPattern(Formula("H2O"), 1.0), "The threshold must lie from 0 and below 1"},
      {AggregatedPattern(Formula("H2O"), -0.1), "The threshold must lie from 0 and below 1"},
      {FineStructure(Formula("H2O"), 0.0), "The threshold must lie above 0 and below 1"},
      {FineStructure(TFormula{{{"C", 20'000'000}}}, 0.5),
       "The molecule has too many atoms of C for a fine structure at any threshold (at most 10000000)"},
      {FineStructure(Formula("C9999H9999N9999O9999S99"), 1e-3),
       "The fine structure has more than 1000000 peaks above the threshold 0.001; raise the threshold or the "
       "peak cap"},
      // Water has four compositions above 1e-4 (see WaterByHand).
      {FineStructure(Formula("H2O"), 1e-4, std::nullopt, 3),
       "The fine structure has more than 3 peaks above the threshold 0.0001; raise the threshold or the peak "
       "cap"},
      {FineStructure(Formula("H2O"), 1e-4, std::nullopt, 0), "The peak cap must lie from 1 to 10000000"},
      {FineStructure(Formula("H2O"), 1e-4, std::nullopt, 10'000'001),
       "The peak cap must lie from 1 to 10000000"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.outcome) << c.message;
    EXPECT_EQ(c.outcome.message, c.message);
  }
}

TEST(FineStructure, WaterByHand) {
  // Relative to H2 16O: HD16O 2 pD / pH, H2 17O p17 / p16, H2 18O p18 / p16.
  const Peak h2o{18, 2 * m1H + m16O, 100};
  const Peak h2o17{19, 2 * m1H + m17O, 100 * p17O / p16O};
  const Peak hdo{19, m1H + m2H + m16O, 100 * 2 * p2H / p1H};
  const Peak h2o18{20, 2 * m1H + m18O, 100 * p18O / p16O};
  ExpectPeaks(FineStructure(Formula("H2O"), 1e-4), {h2o, h2o17, hdo, h2o18}, 0);
  // A cap of exactly as many peaks keeps them all.
  ExpectPeaks(FineStructure(Formula("H2O"), 1e-4, std::nullopt, 4), {h2o, h2o17, hdo, h2o18}, 0);
  // Within nominal mass 19 only, the tallest being H2 17O.
  ExpectPeaks(FineStructure(Formula("H2O"), 1e-4, 19), {h2o17, hdo}, 0);
  EXPECT_TRUE(FineStructure(Formula("H2O"), 1e-4, 25)->Peaks.empty());
}

}  // namespace
}  // namespace ponderon
