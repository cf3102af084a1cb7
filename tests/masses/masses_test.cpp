// Monoisotopic, nominal and average masses, mass fractions and m/z, against
// public tables of exact masses and against sums worked out by hand.
#include "masses/masses.h"

#include <gtest/gtest.h>

#include "common/messages.h"
#include "formula/formula.h"
#include "masses/ions.h"
#include "masses/isotopes.h"
#include "masses_test_support.h"

namespace ponderon {
namespace {

using test::Formula;
using test::Shipped;

TEST(ExactMasses, MonoisotopicMassesOfPublicTables) {
  struct Case {
    const char* formula;
    double monoisotopic;
    double tolerance;
    std::int64_t nominal;
  };
  const Case cases[] = {
      {"H2O", 18.010565, 1e-6, 18},
      {"C8H10N4O2", 194.080376, 1e-6, 194},                   // caffeine
      {"C6H12O6", 180.063388, 1e-6, 180},                     // glucose
      {"C10H16N5O13P3", 506.995745, 5e-6, 507},               // ATP
      {"C50H71N13O12", 1045.5345, 1e-4, 1045},                // angiotensin II
      {"C53H86N12O17", 1163.6306 - kProtonMass, 1e-4, 1162},  // LVNELTEFAK, [M+H]+ 1163.6306
      // Insulin's A chain, by hand from AME2020 masses: 99 x 12 + 155 x
      // 1.00782503223 + 25 x 14.00307400443 + 35 x 15.99491461957 + 4 x
      // 31.9720711744. Its mass lies a whole unit above its nominal mass.
      {"C99H155N25O35S4", 2382.000026, 1e-5, 2381},
      {"C158H234N40O42S2", 3427.684574, 1e-5, 3426},  // and its B chain, the same way
      {"C257H383N65O77S6", 5803.6375, 1e-3, 5801},    // human insulin
      // Iron and selenium: the most abundant isotopes are 56Fe and 80Se, not
      // the lightest. 55.93493633 + 3 x 34.968852682.
      {"FeCl3", 160.841494, 1e-6, 161},
      {"C3H5NOSe", 150.953635, 1e-5, 151},  // 36.0 + 5 x 1.00782503 + 14.00307400 + 15.99491462 + 79.9165218
  };
  for (const Case& c : cases) {
    const TOutcome<TExactMasses> masses = ExactMasses(Formula(c.formula));
    ASSERT_TRUE(masses) << c.formula << ": " << masses.message;
    EXPECT_NEAR(masses->Monoisotopic, c.monoisotopic, c.tolerance) << c.formula;
    EXPECT_EQ(masses->Nominal, c.nominal) << c.formula;
  }
}

TEST(ExactMasses, GenomeCountsStayExact) {
  // 10^10 carbon-12 atoms: exactly 1.2 x 10^11 u, nominal past 32 bits.
  const TOutcome<TExactMasses> masses = ExactMasses(TFormula{{{"C", 10'000'000'000}}});
  ASSERT_TRUE(masses);
  EXPECT_EQ(masses->Monoisotopic, 120'000'000'000.0);
  EXPECT_EQ(masses->Nominal, 120'000'000'000);
}

TEST(AverageMass, WhatTheFormulaModeWeighsForTheHillText) {
  for (const char* hill : {"C2H6O", "C8H10N4O2", "C6H12O6", "H2O4S", "C10H16N5O13P3", "ClNa", "Cl3CoH18N6"}) {
    TMolecule typed;
    RecordingSink sink;
    ParseFormula(hill, typed, sink);
    const double formulaMode = FormulaWeight(typed, Shipped().elements, sink);
    const TOutcome<double> average = AverageMass(Formula(hill), Shipped().elements);
    ASSERT_TRUE(average) << hill;
    EXPECT_EQ(*average, formulaMode) << hill;
  }
  // By hand: 2 x 1.008 + 15.999.
  EXPECT_NEAR(*AverageMass(Formula("H2O"), Shipped().elements), 18.015, 1e-12);
}

// The weights looked up once for many formulas follow the table's rule: the
// first row with the symbol, 0 an ordinary weight, a symbol of any shape.
TEST(AverageMass, WeightsLookedUpOnceAreTheTablesOwn) {
  TPonderons table = Shipped().elements;
  table.insert(table.begin(), {"Heavy water", "D", "", 2.014});
  table.push_back({"Hydrogen again", "H", "", 99.0});  // never taken: H comes first
  table.push_back({"Nothing", "Nx", "", 0.0});
  table.push_back({"Odd", "x1", "", 5.0});
  const TElementWeights weights(table);
  struct Case {
    std::vector<TAtomCount> atoms;
    double average;  // by hand
  };
  const Case cases[] = {
      {{{"H", 2}, {"O", 1}}, 2 * 1.008 + 15.999},
      {{{"D", 2}, {"O", 1}}, 2 * 2.014 + 15.999},
      {{{"Nx", 3}, {"O", 1}}, 15.999},
      {{{"O", 1}, {"x1", 2}}, 15.999 + 10.0},
  };
  for (const Case& c : cases) {
    const TFormula formula{c.atoms};
    EXPECT_NEAR(*AverageMass(formula, weights), c.average, 1e-12) << HillText(formula);
    EXPECT_EQ(*AverageMass(formula, weights), *AverageMass(formula, table)) << HillText(formula);
  }
  EXPECT_EQ(AverageMass(Formula("C2Xy"), weights).message, "Element Xy is not in elements.txt");
  EXPECT_EQ(MassFractions(Formula("Nx"), weights).message, "The molecule weighs 0");
}

TEST(MassFractions, ShareOfEachElementInHillOrder) {
  const TOutcome<std::vector<TMassFraction>> glucose = MassFractions(Formula("C6H12O6"), Shipped().elements);
  ASSERT_TRUE(glucose);
  ASSERT_EQ(glucose->size(), 3u);
  // 72.066, 12.096 and 95.994 of 180.156.
  const char* symbols[] = {"C", "H", "O"};
  const double fractions[] = {0.4000199827, 0.0671418104, 0.5328382069};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*glucose)[i].Symbol, symbols[i]);
    EXPECT_NEAR((*glucose)[i].Fraction, fractions[i], 1e-9);
  }
}

TEST(ChargeStates, ProtonatedAndDeprotonatedIons) {
  // A proton is 1H, 1.00782503227 u, less an electron, 0.000548579909065 u:
  // 1.007276452360935 u.
  const std::vector<TChargeState> positive = ChargeStates(1000.0, 1001.0, false);
  ASSERT_EQ(positive.size(), 10u);
  EXPECT_EQ(positive[0].Charge, 1);
  EXPECT_NEAR(positive[0].MonoisotopicMz, 1001.007276452361, 1e-9);
  EXPECT_NEAR(positive[0].MostAbundantMz, 1002.007276452361, 1e-9);
  EXPECT_EQ(positive[9].Charge, 10);
  EXPECT_NEAR(positive[9].MonoisotopicMz, 101.007276452361, 1e-9);  // (1000 + 10 x proton) / 10

  const std::vector<TChargeState> negative = ChargeStates(1000.0, 1001.0, true, 2);
  ASSERT_EQ(negative.size(), 2u);
  EXPECT_EQ(negative[1].Charge, -2);
  EXPECT_NEAR(negative[1].MonoisotopicMz, 498.992723547639, 1e-9);  // (1000 - 2 x proton) / 2
  EXPECT_NEAR(negative[1].MostAbundantMz, 499.492723547639, 1e-9);

  // Water's [M+H]+: 18.0105647 + 1.0072765.
  EXPECT_NEAR(ChargeStates(ExactMasses(Formula("H2O"))->Monoisotopic, 0, false, 1)[0].MonoisotopicMz,
              19.017841, 1e-6);
}

TEST(ChargeStates, AreTheIonsOfTheProtonLadder) {
  // The hydrogen atom the ladder adds is the isotope table's own.
  EXPECT_EQ(FindIsotopes("H")->Isotopes.front().Mass, kHydrogenAtomMass);
  // [M+zH] and [M-zH] worked from a mass and from the ion's atoms agree
  // to rounding, at every charge of both signs.
  const TFormula peptide = Formula("C53H86N12O17");
  const double mass = ExactMasses(peptide)->Monoisotopic;
  for (const bool negative : {false, true}) {
    const std::vector<TChargeState> states = ChargeStates(mass, mass, negative);
    const std::vector<TAdduct> ladder = ProtonLadder(negative);
    ASSERT_EQ(states.size(), ladder.size());
    for (std::size_t i = 0; i < ladder.size(); ++i) {
      const TOutcome<TIon> ion = IonOf({peptide, {}}, ladder[i], false);
      ASSERT_TRUE(ion) << ion.message;
      EXPECT_EQ(states[i].Charge, ion->Charge);
      EXPECT_NEAR(states[i].MonoisotopicMz, ion->MonoisotopicMz, 1e-12 * ion->MonoisotopicMz) << ion->Name;
    }
  }
}

TEST(Masses, WhatCannotBeWeighedIsAMessage) {
  EXPECT_EQ(ExactMasses(Formula("C2Xy")).message, "No isotope data for element Xy");
  EXPECT_EQ(ExactMasses(Formula("TcO4")).message, "No isotope data for element Tc");
  EXPECT_EQ(ExactMasses(TFormula{}).message, "The molecule has no atoms");
  EXPECT_EQ(ExactMasses(TFormula{{{"U", std::int64_t{1} << 62}}}).message,
            "The molecule has too many atoms to be counted");
  EXPECT_EQ(AverageMass(Formula("C2Xy"), Shipped().elements).message, "Element Xy is not in elements.txt");
  EXPECT_EQ(MassFractions(TFormula{}, Shipped().elements).message, "The molecule has no atoms");
}

}  // namespace
}  // namespace ponderon
