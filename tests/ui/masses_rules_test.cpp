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

TEST(MassesRules, APlotIsOfferedUnderTheMoleculesName) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"Masses of C8H10N4O2", "C8H10N4O2-isotope-pattern"},
      {"Masses of protein MKTAYIAKQR\u2026 (270 residues)",
       "protein-MKTAYIAKQR-270-residues-isotope-pattern"},
      {"Masses of dsDNA acgt (1,234 bases)", "dsDNA-acgt-1-234-bases-isotope-pattern"},
      {"Masses of Ca(OH)2", "Ca-OH-2-isotope-pattern"},
      // No folder, no hidden file.
      {"Masses of ../../.x", "x-isotope-pattern"},
      {"", "isotope-pattern"},
      {"Masses of \u2026", "isotope-pattern"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlotFileName(c.title), c.name) << c.title;
  // A long sequence name is cut.
  EXPECT_EQ(PlotFileName("Masses of " + std::string(200, 'A')), std::string(80, 'A') + "-isotope-pattern");
}

// Heights in pixels up from the plot's bottom; labels 12 high, lifted 2
// above the bars, 4 apart at least.
TEST(MassesRules, PeakLabelsSitAboveEveryBarTheySpanOrAreLeftOut) {
  const auto place = [](std::vector<double> xs, std::vector<double> widths, std::vector<double> heights,
                        double ceiling, double low = -1000, double high = 1000) {
    return PlacePeakLabels(
        xs, widths, heights,
        {.labelHeight = 12, .lift = 2, .gap = 4, .ceiling = ceiling, .low = low, .high = high});
  };
  const struct {
    const char* what;
    std::vector<TPeakLabel> labels, expected;
  } cases[] = {
      {"the tallest first; a label too near a placed one is left out",
       place({0, 20, 40, 60, 80}, std::vector<double>(5, 30), {10, 60, 100, 70, 5}, 200),
       {{0, -15, 12}, {2, 25, 102}, {4, 65, 7}}},
      // The third peak's label spans the second peak's bar, taller than its
      // own: it sits above that bar, not across it.
      {"above the taller bar of a neighbour whose label was left out",
       place({0, 20, 28}, {20, 20, 20}, {100, 90, 50}, 120),
       {{0, -10, 102}, {2, 18, 92}}},
      // Without room above the tallest bar, its neighbour's label comes.
      {"a label whose top passes the ceiling is left out",
       place({0, 20, 28}, {20, 20, 20}, {100, 90, 50}, 110),
       {{1, 10, 92}}},
      {"no room for any", place({0, 20, 28}, {20, 20, 20}, {100, 90, 50}, 100), {}},
      // Kept within the picture: the label of the peak at x 2 starts at 0
      // and so reaches x 30, still 4 clear of the next one at 35.
      {"labels kept within the picture",
       place({2, 40}, {30, 10}, {50, 80}, 200, 0, 200),
       {{0, 0, 52}, {1, 35, 82}}},
      {"no peaks", place({}, {}, {}, 200), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.labels, c.expected) << c.what;
  }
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
}

TEST(MassesRules, FormulaCaptionNamesTheMeasuredSpecies) {
  const std::pair<TSpeciesRole, const char*> cases[] = {
      {TSpeciesRole::Molecule, "Formula:"},
      {TSpeciesRole::Residues, "Formula:"},
      {TSpeciesRole::FreeChain, "Formula of the free chain:"},
      {TSpeciesRole::FirstStrand, "Formula of the strand:"},
      {TSpeciesRole::SecondStrand, "Formula:"},
      {TSpeciesRole::Duplex, "Formula of the duplex:"},
  };
  for (const auto& [role, caption] : cases) EXPECT_EQ(FormulaCaption(role), caption) << caption;
}

// DNA's own ends are 5'-OH and 3'-OH, RNA's 5'-triphosphate and 3'-OH: those
// stay unchosen; any other pair is chosen whole, both ends.
TEST(MassesRules, OnlyEndsOtherThanTheKindsOwnAreChosen) {
  using F = TFivePrime;
  using T = TThreePrime;
  struct Case {
    MoleculeKind kind;
    bool dna;
    F five;
    T three;
    TStrandEnds chosen;
  };
  const Case cases[] = {
      {MoleculeKind::Nucleotide, true, F::Hydroxyl, T::Hydroxyl, {}},
      {MoleculeKind::Nucleotide, true, F::Phosphate, T::Hydroxyl, {F::Phosphate, T::Hydroxyl}},
      {MoleculeKind::Nucleotide, true, F::Hydroxyl, T::Phosphate, {F::Hydroxyl, T::Phosphate}},
      {MoleculeKind::Nucleotide, true, F::Triphosphate, T::Hydroxyl, {F::Triphosphate, T::Hydroxyl}},
      {MoleculeKind::Nucleotide, false, F::Triphosphate, T::Hydroxyl, {}},
      {MoleculeKind::Nucleotide, false, F::Hydroxyl, T::Hydroxyl, {F::Hydroxyl, T::Hydroxyl}},
      {MoleculeKind::Protein, true, F::Phosphate, T::Phosphate, {}},
      {MoleculeKind::Formula, false, F::Hydroxyl, T::Phosphate, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChosenStrandEnds(c.kind, c.dna, c.five, c.three), c.chosen)
        << static_cast<int>(c.kind) << " " << c.dna << " " << EndName(c.five) << " " << EndName(c.three);
}

}  // namespace
}  // namespace ponderon
