// The series route to the nominal distribution against IsoSpec's element
// distributions combined, which share no code with it; the tallest peak the
// series stops at against the whole distribution; and the molecules it leaves
// to the element distributions.
#include "masses/nominal_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "masses/isotope_pattern.h"
#include "masses_test_support.h"

namespace ponderon {
namespace {

std::vector<TIsotopeCount> CountsOf(const TFormula& formula) {
  std::vector<TIsotopeCount> counts;
  for (const TAtomCount& atom : formula.Atoms) counts.push_back({FindIsotopes(atom.Symbol), atom.Count});
  return counts;
}

TNominalDistribution ByElements(const TFormula& formula) {
  TNominalDistribution whole{0, {1.0}, {0.0}};
  for (const TIsotopeCount& e : CountsOf(formula))
    whole = Combine(whole, *ElementDistribution(*e.element, e.count));
  return whole;
}

TFormula Atoms(std::vector<TAtomCount> atoms) {
  TFormulaSum sum;
  sum.Add(atoms);
  return *sum.Result();
}

// Water, caffeine, insulin, a 44 kDa protein, a 40-base DNA strand, a
// silicone, sulfur rings, and a titin-sized protein.
std::vector<TFormula> Molecules() {
  return {test::Formula("H2O"),
          test::Formula("C8H10N4O2"),
          test::Formula("C257H383N65O77S6"),
          Atoms({{"C", 1980}, {"H", 3105}, {"N", 545}, {"O", 590}, {"S", 17}}),
          test::Formula("C390H491N150O238P39"),
          Atoms({{"C", 200}, {"H", 600}, {"O", 100}, {"Si", 100}}),
          test::Formula("S8"),
          Atoms({{"C", 169723}, {"H", 270464}, {"N", 45688}, {"O", 52243}, {"S", 912}})};
}

TEST(NominalSeries, GivesTheDistributionOfTheElementDistributionsCombined) {
  for (const TFormula& formula : Molecules()) {
    SCOPED_TRACE(HillText(formula));
    const std::optional<TNominalSeries> series = TNominalSeries::Of(CountsOf(formula));
    ASSERT_TRUE(series);
    const TNominalDistribution mine = series->Distribution();
    const TNominalDistribution theirs = ByElements(formula);
    const double tallest = *std::max_element(theirs.Probability.begin(), theirs.Probability.end());
    for (std::size_t k = 0; k < theirs.Probability.size(); ++k) {
      const double p = theirs.Probability[k];
      if (p < 1e-12 * tallest) continue;
      const std::int64_t bin = theirs.First + static_cast<std::int64_t>(k) - mine.First;
      ASSERT_GE(bin, 0) << k;
      ASSERT_LT(bin, static_cast<std::int64_t>(mine.Probability.size())) << k;
      const auto b = static_cast<std::size_t>(bin);
      EXPECT_NEAR(mine.Probability[b], p, 1e-10 * p + 1e-13 * tallest) << k;
      if (p >= 1e-6 * tallest) {
        EXPECT_NEAR(mine.MassSum[b] / mine.Probability[b], theirs.MassSum[k] / p, 1e-8) << k;
      }
    }
  }
}

TEST(NominalSeries, StopsAtTheTallestPeakWithTheWholeDistributionsNumbers) {
  for (const TFormula& formula : Molecules()) {
    SCOPED_TRACE(HillText(formula));
    const TNominalSeries series = *TNominalSeries::Of(CountsOf(formula));
    const TNominalDistribution whole = series.Distribution();
    const auto first = std::max_element(whole.Probability.begin(), whole.Probability.end());
    const auto k = static_cast<std::size_t>(first - whole.Probability.begin());
    const TNominalSeries::TTallest tallest = series.Tallest();
    EXPECT_EQ(tallest.nucleons, whole.First + static_cast<std::int64_t>(k));
    EXPECT_EQ(tallest.probability, whole.Probability[k]);
    EXPECT_EQ(tallest.massSum, whole.MassSum[k]);
    const TIsotopePattern pattern = *AggregatedPattern(formula);
    EXPECT_EQ(*MostAbundantMass(formula), pattern.Peaks[pattern.Tallest].Mass);
  }
}

TEST(NominalSeries, ANominalMassNoMoleculeHasIsEmpty) {
  // One sulfur atom: 32, 33, 34 and 36, never 35.
  const TNominalDistribution s = TNominalSeries::Of(CountsOf(test::Formula("S")))->Distribution();
  ASSERT_EQ(s.First, 32);
  ASSERT_EQ(s.Probability.size(), 5u);
  EXPECT_EQ(s.Probability[3], 0.0);
  EXPECT_GT(s.Probability[4], 0.0);
  const TIsotopePattern pattern = *AggregatedPattern(test::Formula("S"), 0.0);
  ASSERT_EQ(pattern.Peaks.size(), 4u);
  EXPECT_EQ(pattern.Peaks[3].Nucleons, 36);
}

TEST(NominalSeries, LeavesCommonHeavyIsotopesAndHugeMoleculesToTheElements) {
  for (const char* text : {"Cl2", "CH3Br", "FeS", "C3H5NOSe", "KCl"}) {
    EXPECT_FALSE(TNominalSeries::Of(CountsOf(test::Formula(text)))) << text;
  }
  EXPECT_FALSE(TNominalSeries::Of(CountsOf(TFormula{{{"C", 1'000'000'000}}})));
  // Those still get their most abundant mass: 79Br 81Br.
  EXPECT_NEAR(*MostAbundantMass(test::Formula("Br2")), 78.9183381 + 80.9162901, 1e-9);
}

}  // namespace
}  // namespace ponderon
