// Labelled atoms: the labels as users write them, the SILAC labels per
// residue, and the masses and patterns of labelled molecules, worked by hand
// from the isotope masses (13C 13.0033548352, 15N 15.0001088994, 2H
// 2.01410177819, 1H 1.00782503227) and elements.txt's weights.
#include "masses/labels.h"

#include <gtest/gtest.h>

#include "masses/labelled_masses.h"
#include "masses_test_support.h"

namespace ponderon {
namespace {

using test::Formula;
using test::Shipped;

const TFormula kLysine = Formula("C6H14N2O2");
const TFormula kArginine = Formula("C6H14N4O2");

TEST(Labels, WrittenAsUsersWriteThem) {
  struct Case {
    const char* text;
    TLabels atoms;
    std::vector<TSilacLabel> silac;
  };
  const Case cases[] = {
      {"13C6 15N2", {{"C", 13, 6}, {"N", 15, 2}}, {}},
      {" 13C6,15N2 ,", {{"C", 13, 6}, {"N", 15, 2}}, {}},
      {"2H", {{"H", 2, 1}}, {}},
      {"13C6 18O2 13C2", {{"C", 13, 8}, {"O", 18, 2}}, {}},
      {"lys8, ARG10 Lys8", {}, {TSilacLabel::Lys8, TSilacLabel::Arg10}},
      {"Lys6 Arg6 34S", {{"S", 34, 1}}, {TSilacLabel::Lys6, TSilacLabel::Arg6}},
      {"", {}, {}},
      {"13C1000000000", {{"C", 13, 1'000'000'000}}, {}},
  };
  for (const Case& c : cases) {
    const TOutcome<TLabelRequest> request = ParseLabels(c.text);
    ASSERT_TRUE(request) << c.text << ": " << request.message;
    EXPECT_EQ(request->Atoms, c.atoms) << c.text;
    EXPECT_EQ(request->Silac, c.silac) << c.text;
  }
  EXPECT_EQ(LabelText({{"C", 13, 6}, {"N", 15, 2}, {"H", 2, 1}}), "13C6 15N2 2H");
}

TEST(Labels, ItemsThatAreNoLabelSaySo) {
  const char* neither = "is neither an isotope with its count (13C6) nor Lys8, Arg10, Lys6 or Arg6";
  struct Case {
    const char* text;
    std::string message;
  };
  const Case cases[] = {
      {"C13", std::string("The label \"C13\" ") + neither},
      {"Lys9", std::string("The label \"Lys9\" ") + neither},
      {"13C6x", std::string("The label \"13C6x\" ") + neither},
      {"1234C", std::string("The label \"1234C\" ") + neither},
      {"14C6", "The label \"14C6\" names an isotope that C has not among its stable ones"},
      {"13Xx2", "The label \"13Xx2\" names no element with isotope data"},
      {"99Tc", "The label \"99Tc\" names no element with isotope data"},
      {"13C0", "The label \"13C0\" must count from 1 to 1000000000 atoms"},
      {"13C1000000001", "The label \"13C1000000001\" must count from 1 to 1000000000 atoms"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLabels(c.text).message, c.message) << c.text;
}

TEST(Labels, SilacLabelsGoOnEveryResidueOfTheirAminoAcid) {
  const TLabelRequest both = *ParseLabels("Lys8 Arg10 2H");
  // Two lysines and one arginine: 2 x 13C6 15N2 + 13C6 15N4.
  EXPECT_EQ(*ResolveLabels(both, 2, 1), (TLabels{{"H", 2, 1}, {"C", 13, 18}, {"N", 15, 8}}));
  EXPECT_EQ(*ResolveLabels(*ParseLabels("Lys6"), 3, 0), (TLabels{{"C", 13, 18}}));
  // A peptide without arginine gets Lys8 alone; one with neither is refused.
  EXPECT_EQ(*ResolveLabels(both, 2, 0), (TLabels{{"H", 2, 1}, {"C", 13, 12}, {"N", 15, 4}}));
  EXPECT_EQ(ResolveLabels(both, 0, 0).message,
            "The labels Lys8 and Arg10 need lysine (K) or arginine (R) residues; the molecule has none");
  EXPECT_EQ(ResolveLabels(*ParseLabels("Arg10"), 3, 0).message,
            "The label Arg10 needs arginine (R) residues; the molecule has none");
  EXPECT_EQ(ResolveLabels(*ParseLabels("Lys8"), 0, 4).message,
            "The label Lys8 needs lysine (K) residues; the molecule has none");
}

TEST(LabelledMasses, SilacShiftsOfLysineAndArginine) {
  struct Case {
    const TFormula& residue;
    const char* label;
    double shift;
    std::int64_t nominalShift;
  };
  // Lys8: 6 x 1.0033548352 + 2 x 0.9970348952; Arg10: 6 x ... + 4 x ...
  const Case cases[] = {{kLysine, "Lys8", 8.014199, 8},
                        {kArginine, "Arg10", 10.008269, 10},
                        {kLysine, "Lys6", 6.020129, 6},
                        {kArginine, "Arg6", 6.020129, 6}};
  for (const Case& c : cases) {
    const bool lysine = &c.residue == &kLysine;
    const TLabels labels = *ResolveLabels(*ParseLabels(c.label), lysine ? 1 : 0, lysine ? 0 : 1);
    const TOutcome<TExactMasses> heavy = ExactMasses(TLabelledFormula{c.residue, labels});
    const TOutcome<TExactMasses> light = ExactMasses(c.residue);
    ASSERT_TRUE(heavy) << heavy.message;
    EXPECT_NEAR(heavy->Monoisotopic - light->Monoisotopic, c.shift, 5e-7) << c.label;
    EXPECT_EQ(heavy->Nominal - light->Nominal, c.nominalShift) << c.label;
  }
}

TEST(LabelledMasses, AverageMassTakesTheLabelsIsotopes) {
  // 6 x 13.0033548352 + 2 x 15.0001088994 + 14 x 1.008 + 2 x 15.999.
  const TLabelledFormula heavy{kLysine, {{"C", 13, 6}, {"N", 15, 2}}};
  EXPECT_NEAR(*AverageMass(heavy, Shipped().elements), 154.130347, 1e-6);
  const TOutcome<std::vector<TMassFraction>> fractions = MassFractions(heavy, Shipped().elements);
  ASSERT_TRUE(fractions) << fractions.message;
  EXPECT_EQ((*fractions)[0].Symbol, "C");
  EXPECT_NEAR((*fractions)[0].Fraction, 78.0201290112 / 154.13034681, 1e-9);
}

TEST(LabelledMasses, ALabelCannotAskForMoreAtomsThanTheMoleculeHas) {
  struct Case {
    TLabels labels;
    const char* message;
  };
  const Case cases[] = {
      {{{"C", 13, 7}}, "The label 13C7 asks for 7 atoms of C; the molecule has 6"},
      // Two isotopes of one element share its atoms.
      {{{"O", 18, 1}, {"O", 17, 2}}, "The label 18O asks for 3 atoms of O; the molecule has 2"},
      {{{"S", 34, 1}}, "The label 34S asks for 1 atom of S; the molecule has none"},
  };
  for (const Case& c : cases) {
    const TLabelledFormula molecule{kLysine, c.labels};
    EXPECT_EQ(ExactMasses(molecule).message, c.message);
    EXPECT_EQ(AggregatedPattern(molecule).message, c.message);
    EXPECT_EQ(MostAbundantMass(molecule).message, c.message);
    EXPECT_EQ(FineStructure(molecule, 1e-3).message, c.message);
    EXPECT_EQ(AverageMass(molecule, Shipped().elements).message, c.message);
  }
}

TEST(LabelledMasses, PatternsOfTheNaturalAtomsMovedByTheLabels) {
  // Benzene with every carbon 13C: only deuterium spreads it, the second peak
  // 6 pD / pH = 0.069434 % of the first.
  const TLabelledFormula benzene{Formula("C6H6"), {{"C", 13, 6}}};
  const TOutcome<TIsotopePattern> pattern = AggregatedPattern(benzene, 1e-6);
  ASSERT_TRUE(pattern) << pattern.message;
  ASSERT_GE(pattern->Peaks.size(), 2u);
  EXPECT_EQ(pattern->Peaks[0].Nucleons, 84);
  EXPECT_NEAR(pattern->Peaks[0].Mass, 84.067079, 1e-6);
  EXPECT_NEAR(pattern->Peaks[1].Abundance, 0.069434, 1e-5);
  EXPECT_NEAR(*MostAbundantMass(benzene), 84.067079, 1e-6);
  // Every atom labelled: one peak, in every view.
  const TLabelledFormula allHeavy{Formula("C6H6"), {{"C", 13, 6}, {"H", 2, 6}}};
  for (const TOutcome<TIsotopePattern>& one : {AggregatedPattern(allHeavy), FineStructure(allHeavy, 1e-3)}) {
    ASSERT_TRUE(one) << one.message;
    ASSERT_EQ(one->Peaks.size(), 1u);
    EXPECT_EQ(one->Peaks[0].Nucleons, 90);
    EXPECT_NEAR(one->Peaks[0].Mass, 90.104740, 1e-6);
  }
  EXPECT_NEAR(*MostAbundantMass(allHeavy), 90.104740, 1e-6);
  EXPECT_TRUE(FineStructure(allHeavy, 1e-3, 91)->Peaks.empty());
  EXPECT_EQ(FineStructure(allHeavy, 0.0).message, "The threshold must lie above 0 and below 1");
  // The fine structure of one nominal mass counts the labels' mass numbers.
  const TOutcome<TIsotopePattern> fine = FineStructure(benzene, 1e-6, 85);
  ASSERT_TRUE(fine) << fine.message;
  ASSERT_EQ(fine->Peaks.size(), 1u);
  EXPECT_NEAR(fine->Peaks[0].Mass, 84.067079 + 2.01410177819 - 1.00782503227, 1e-6);
}

}  // namespace
}  // namespace ponderon
