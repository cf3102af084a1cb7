// Hill order and text of elemental formulas, and summing counts past 32 bits.
#include "masses/elemental_formula.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/messages.h"
#include "formula/formula.h"

namespace ponderon {
namespace {

TFormula OfTyped(const std::string& typed) {
  TMolecule molecule;
  RecordingSink sink;
  ParseFormula(typed, molecule, sink);
  EXPECT_TRUE(sink.messages.empty()) << typed;
  return FormulaOf(molecule);
}

TEST(HillFormula, OrderAndTextOfTypedFormulas) {
  struct Case {
    const char* typed;
    const char* hill;
  };
  const Case cases[] = {
      {"CH3CH2OH", "C2H6O"},  // parsed as C, O, H: carbon first, then hydrogen
      {"H2SO4", "H2O4S"},     // no carbon: alphabetical, H among the others
      {"NaCl", "ClNa"},       //
      {"CCl4", "CCl4"},       // Cl after C, not with it
      {"CHCl3", "CHCl3"},     //
      {"CaCO3", "CCaO3"},     // with carbon, Ca is just another element after H
      {"HCOOH", "CH2O2"},     //
      {"[Co(NH3)6]Cl3", "Cl3CoH18N6"},
      {"C6H5Br", "C6H5Br"},  // the rest alphabetical: Br before N, O...
      {"NH4NO3", "H4N2O3"},  //
      {"He", "He"},          //
      {"C", "C"},            //
  };
  for (const Case& c : cases) EXPECT_EQ(HillText(OfTyped(c.typed)), c.hill) << c.typed;
}

TEST(HillFormula, CountsAsTheFormulaModeMultipliesThem) {
  const TFormula formula = OfTyped("(H(CH3)2)2");
  const TFormula expected{{{"C", 4}, {"H", 13}}};
  EXPECT_EQ(formula, expected);
}

TEST(FormulaSum, ResiduesTimesCountsWithEndsTakenAway) {
  // 3 x glycine residue C2H3NO and one water: triglycine C6H11N3O4.
  TFormulaSum sum;
  sum.Add({{"C", 2}, {"H", 3}, {"N", 1}, {"O", 1}}, 3);
  sum.Add({{"H", 2}, {"O", 1}});
  EXPECT_EQ(HillText(*sum.Result()), "C6H11N3O4");

  // A dinucleotide residue pair less HPO3 and plus H2O: P goes to 1, and an
  // element whose count sums to 0 is left out.
  TFormulaSum ends;
  ends.Add({{"P", 2}, {"O", 8}, {"C", 20}});
  ends.Add({{"H", 1}, {"O", -2}, {"P", -1}});
  ends.Add({{"Se", 1}});
  ends.Add({{"Se", -1}});
  EXPECT_EQ(HillText(*ends.Result()), "C20HO6P");
}

TEST(FormulaSum, GenomeCountsPastThirtyTwoBits) {
  // 3 x 10^9 adenine residues C10H12N5O5P.
  TFormulaSum sum;
  sum.Add({{"C", 10}, {"H", 12}, {"N", 5}, {"O", 5}, {"P", 1}}, 3'000'000'000);
  EXPECT_EQ(HillText(*sum.Result()), "C30000000000H36000000000N15000000000O15000000000P3000000000");
}

TEST(FormulaSum, OverflowAndNegativeCountsAreMessages) {
  TFormulaSum overflow;
  EXPECT_TRUE(overflow.Add({{"C", 2}}, std::numeric_limits<std::int64_t>::max() / 2));
  EXPECT_FALSE(overflow.Add({{"C", 1}}, 2));
  EXPECT_FALSE(overflow.Add({{"H", 1}}));  // stays failed
  EXPECT_EQ(overflow.Result().message, "The molecule has too many atoms to be counted");

  TFormulaSum negative;
  negative.Add({{"H", 1}, {"O", -2}, {"P", -1}});
  negative.Add({{"C", 1}});
  const TOutcome<TFormula> result = negative.Result();
  EXPECT_FALSE(result);
  EXPECT_EQ(result.message, "The formula would hold -2 atoms of O");
}

}  // namespace
}  // namespace ponderon
