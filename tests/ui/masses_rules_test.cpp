// The masses window's rules without a widget: numbers in the user's
// separators, the title, the formula as rich text, the ions, the axis ticks,
// which peak labels fit, and the copies.
#include "ui/masses_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ponderon {
namespace {

const TSeparators kGerman{",", "."};

TEST(MassesRules, DecimalsInTheUsersSeparators) {
  struct Case {
    double value;
    int places;
    TSeparators separators;
    const char* text;
  };
  const Case cases[] = {
      {29917.1692, 5, {}, "29,917.16920"},
      {29917.1692, 5, kGerman, "29.917,16920"},
      {148169.56775, 4, kGerman, "148.169,5678"},  // a half rounds away from zero
      {194.0803755, 5, {}, "194.08038"},
      {999.9996, 3, {}, "1,000.000"},
      {18.0, 0, {}, "18"},
      {1234567.0, 0, {".", "\u202f"}, "1\u202f234\u202f567"},
      {-0.4, 0, {}, "0"},
      {-1.5, 1, {}, "-1.5"},
      {std::nan(""), 5, {}, "n/a"},
      {INFINITY, 5, {}, "n/a"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDecimal(c.value, c.places, c.separators), c.text) << c.value;
}

TEST(MassesRules, TitleNamesTheKindAndTheStartOfASequence) {
  EXPECT_EQ(MassesTitle(MoleculeKind::Formula, "ssDNA", "C8H10N4O2", 24, ","), "Masses of C8H10N4O2");
  EXPECT_EQ(MassesTitle(MoleculeKind::Protein, "ssDNA", "LVNELTEFAK", 10, ","),
            "Masses of protein LVNELTEFAK (10 residues)");
  EXPECT_EQ(MassesTitle(MoleculeKind::Protein, "ssDNA", "M", 1, ","), "Masses of protein M (1 residue)");
  EXPECT_EQ(MassesTitle(MoleculeKind::Nucleotide, "dsRNA", std::string(100, 'a'), 100000000, "."),
            "Masses of dsRNA aaaaaaaaaaaaaaaaaaaaaaaa\u2026 (100.000.000 bases)");
  // A long title is cut between characters, never inside one.
  std::string accents;
  for (int i = 0; i < 30; ++i) accents += "\u00e9";
  const std::string cut = MassesTitle(MoleculeKind::Formula, "", accents, 30, ",");
  EXPECT_EQ(cut, "Masses of " + accents.substr(0, 48) + "\u2026");
}

TEST(MassesRules, FormulaAsRichTextSubscriptsCountsButOne) {
  EXPECT_EQ(FormulaRichText(TFormula{{{"C", 8}, {"H", 10}, {"N", 4}, {"O", 2}}}),
            "C<sub>8</sub>H<sub>10</sub>N<sub>4</sub>O<sub>2</sub>");
  EXPECT_EQ(FormulaRichText(TFormula{{{"Cl", 1}, {"Na", 1}}}), "ClNa");
}

TEST(MassesRules, IonsAndTheirMz) {
  const std::pair<int, const char*> names[] = {{0, "M"},           {1, "[M+H]+"},  {2, "[M+2H]2+"},
                                               {10, "[M+10H]10+"}, {-1, "[M-H]-"}, {-3, "[M-3H]3-"}};
  for (const auto& [charge, name] : names) EXPECT_EQ(IonName(charge), name);
  // Water: (18.010565 + 1.007276) and (18.010565 - 2 x 1.007276) / 2.
  EXPECT_NEAR(IonMz(18.010565, 1), 19.017841, 1e-6);
  EXPECT_NEAR(IonMz(18.010565, -2), 7.998006, 1e-6);
  EXPECT_DOUBLE_EQ(IonMz(18.010565, 0), 18.010565);
}

TEST(MassesRules, AxisTicksAreRoundSteps) {
  struct Case {
    double low, high;
    int maxTicks;
    std::vector<double> values;
    int decimals;
  };
  const Case cases[] = {
      {0.0, 1.0, 6, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}, 1},
      {148136.3, 148208.7, 8, {148140, 148160, 148180, 148200}, 0},
      {195.0838, 195.0917, 5, {195.084, 195.086, 195.088, 195.090}, 3},
      {5.0, 5.0, 6, {}, 0},
  };
  for (const Case& c : cases) {
    const TAxisTicks ticks = AxisTicks(c.low, c.high, c.maxTicks);
    ASSERT_EQ(ticks.values.size(), c.values.size()) << c.low;
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(ticks.values[i], c.values[i], 1e-9);
    EXPECT_EQ(ticks.decimals, c.decimals) << c.low;
  }
}

TEST(MassesRules, LabelsGoToTheTallestPeaksThatLeaveRoom) {
  // Five peaks 20 pixels apart, labels 30 wide: the tallest (at 40) keeps its
  // label, its neighbours lose theirs, the outer two keep theirs.
  const std::vector<double> xs{0, 20, 40, 60, 80};
  const std::vector<double> widths(5, 30);
  const std::vector<double> abundances{10, 60, 100, 70, 5};
  EXPECT_EQ(LabelledPeaks(xs, widths, abundances, 4), (std::vector<std::size_t>{0, 2, 4}));
  // With more room between labels than between peaks, only the tallest.
  EXPECT_EQ(LabelledPeaks(xs, widths, abundances, 50), (std::vector<std::size_t>{2}));
  EXPECT_TRUE(LabelledPeaks({}, {}, {}, 4).empty());
}

TEST(MassesRules, CopiesAreTabSeparatedWithoutGrouping) {
  TMoleculeMasses masses;
  masses.kind = MoleculeKind::Protein;
  masses.shownWeight = 29900.5;
  TSpeciesMasses residues;
  residues.role = TSpeciesRole::Residues;
  residues.formula = TFormula{{{"C", 1300}, {"H", 2000}}};
  residues.averageMass = 17630.1;
  residues.monoisotopic = 17615.65006;
  residues.nominal = 17600;
  TSpeciesMasses chain = residues;
  chain.role = TSpeciesRole::FreeChain;
  masses.species = {residues, chain};
  masses.measured = 1;

  const TMassesTable table = MassesGrid(masses, kGerman);
  ASSERT_EQ(table.header, (std::vector<std::string>{"", "Residues as weighed", "Free chain (+H2O)"}));
  EXPECT_EQ(table.rows[1], (std::vector<std::string>{"Molecular weight (main window)", "29.900,500", ""}));
  EXPECT_EQ(table.rows[3][1], "17.615,650060");
  EXPECT_EQ(table.rows[5][2], "n/a");  // no most abundant mass was computed
  EXPECT_EQ(table.copyText,
            "\tResidues as weighed\tFree chain (+H2O)\n"
            "Formula\tC1300H2000\tC1300H2000\n"
            "Molecular weight (main window)\t29900,500\t\n"
            "Average mass (formula)\t17630,100\t17630,100\n"
            "Monoisotopic mass\t17615,650060\t17615,650060\n"
            "Nominal mass\t17600\t17600\n"
            "Most abundant mass\tn/a\tn/a\n");

  const std::vector<TPlotPeak> peaks{{1001.0, 100.0, 1000}, {1002.00336, 12.345, 1001}};
  EXPECT_EQ(PeaksGrid(peaks, 1, 4, {}).copyText,
            "m/z [M+H]+\tNominal mass\tAbundance (%)\n1001.0000\t1000\t100.00\n1002.0034\t1001\t12.35\n");
}

}  // namespace
}  // namespace ponderon
