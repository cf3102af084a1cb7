// The masses a batch run gives each row, through the run itself: the molecule
// a spectrometer sees for each kind, against public values and sums worked
// out by hand from AME2020 isotope masses and elements.txt's weights; the
// tallest isotope peaks; and what a row gets when its masses cannot be had.
#include "batch/row_masses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

const TReferenceTables& Shipped() {
  static const TReferenceTables tables = ReadDataFolder(PONDERON_SHARE_DIR);
  return tables;
}

const TLazyFormulaTables& ShippedFormulas() {
  static const TLazyFormulaTables formulas(PONDERON_SHARE_DIR);
  return formulas;
}

TBatchSettings Settings(MoleculeKind kind, const std::string& strandType = "ssDNA") {
  TBatchSettings s;
  s.kind = kind;
  s.strandType = strandType;
  s.keepRecords = false;
  s.masses.exact = s.masses.formula = true;
  s.masses.formulas = &ShippedFormulas();
  return s;
}

std::vector<TBatchRow> Weigh(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings) {
  TBatchProgress progress;
  std::vector<TBatchRow> rows;
  RunBatch(inputs, settings, Shipped(), progress, [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
  return rows;
}

TBatchRow WeighOne(const std::string& text, const TBatchSettings& settings) {
  std::vector<TBatchRow> rows = Weigh({{TBatchInput::Source::Text, text}}, settings);
  EXPECT_EQ(rows.size(), 1u);
  return rows.empty() ? TBatchRow{} : std::move(rows.front());
}

// Monoisotopic masses by hand: C 12, H 1.00782503223, N 14.00307400443,
// O 15.99491461957, P 30.97376199842, S 31.9720711744 (AME2020); average
// masses from elements.txt: C 12.011, H 1.008, N 14.007, O 15.999,
// P 30.97376, S 32.06.
TEST(RowMasses, EachKindGivesTheMoleculeASpectrometerSees) {
  struct Case {
    MoleculeKind kind;
    const char* strandType;
    const char* text;
    const char* formula;
    double monoisotopic, average;
  };
  const Case cases[] = {
      {MoleculeKind::Formula, "ssDNA", "H2O", "H2O", 18.010565, 18.015},
      {MoleculeKind::Formula, "ssDNA", "C8H10N4O2", "C8H10N4O2", 194.080376, 194.194},  // caffeine
      // The free chain, with its water; its [M+H]+ is 1163.6306.
      {MoleculeKind::Protein, "ssDNA", "LVNELTEFAK", "C53H86N12O17", 1162.623389, 1163.338},
      // Insulin's chains, the cysteines free.
      {MoleculeKind::Protein, "ssDNA", "GIVEQCCTSICSLYQLENYCN", "C99H155N25O35S4", 2382.000026, 2383.709},
      {MoleculeKind::Protein, "ssDNA", "FVNQHLCGSHLVEALYLVCGERGFFYTPKT", "C158H234N40O42S2", 3427.684574,
       3429.968},
      // d(ACGT) with its 5'-OH and 3'-OH, and the duplex with d(ACGT) again.
      {MoleculeKind::Nucleotide, "ssDNA", "acgt", "C39H50N15O22P3", 1173.246769, 1173.833},
      {MoleculeKind::Nucleotide, "dsDNA", "acgt", "C78H100N30O44P6", 2346.493539, 2347.66656},
      // r(AAA) and r(UUU), each with a 5' triphosphate.
      {MoleculeKind::Nucleotide, "dsRNA", "aaa", "C57H77N21O56P10", 2261.119920, 2262.072},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TBatchRow row = WeighOne(c.text, Settings(c.kind, c.strandType));
    ASSERT_TRUE(row.Masses().made);
    EXPECT_EQ(row.Masses().message, "");
    EXPECT_EQ(row.Masses().formula, c.formula);
    // The isotope tables of IsoSpec and of AME2020 differ in the last digits.
    EXPECT_NEAR(row.Masses().monoisotopic, c.monoisotopic, 5e-6);
    EXPECT_NEAR(row.Masses().average, c.average, 5e-4);
    EXPECT_FALSE(std::isnan(row.weight));
  }
}

TEST(RowMasses, MostAbundantMassAndTheTallestPeaksByHand) {
  TBatchSettings settings = Settings(MoleculeKind::Formula);
  settings.masses.isotopes = 2;
  struct Case {
    const char* formula;
    double mostAbundant;
    std::vector<std::pair<std::int64_t, double>> peaks;  // nominal mass, % of the tallest
  };
  // C60: M+1 is 60 x 1.0788 / 98.921 = 65.4 % of M. C100: M+1 is 109 % of
  // M, M+2 (C(100,2) q^2 / p^2) 58.9 %. Br2: 79Br 81Br is the tallest,
  // 79Br2 51.40 %, 81Br2 48.64 % of it (p79 / 2 p81, p81 / 2 p79).
  const Case cases[] = {
      {"C60", 720.0, {{720, 100.0}, {721, 65.43}}},
      {"(C50)2", 99 * 12.0 + 13.0033548352, {{1200, 91.69}, {1201, 100.0}}},
      {"Br2", 78.9183381 + 80.9162901, {{158, 51.40}, {160, 100.0}}},
      {"H2O", 18.010565, {{18, 100.0}, {20, 0.21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const TBatchRow row = WeighOne(c.formula, settings);
    EXPECT_NEAR(row.Masses().mostAbundant, c.mostAbundant, 1e-6);
    ASSERT_EQ(row.Masses().peaks.size(), c.peaks.size());
    for (std::size_t i = 0; i < c.peaks.size(); ++i) {
      EXPECT_EQ(row.Masses().peaks[i].Nucleons, c.peaks[i].first);
      EXPECT_NEAR(row.Masses().peaks[i].Abundance, c.peaks[i].second, 0.01);
    }
  }
}

TEST(RowMasses, MassFractionsOfCaffeine) {
  TBatchSettings settings = Settings(MoleculeKind::Formula);
  settings.masses.fractions = true;
  const TBatchRow row = WeighOne("C8H10N4O2", settings);
  // By mass: C 49.48 %, H 5.19 %, N 28.85 %, O 16.48 %, in Hill order.
  const std::vector<std::pair<std::string, double>> expected{
      {"C", 0.4948}, {"H", 0.0519}, {"N", 0.2885}, {"O", 0.1648}};
  ASSERT_EQ(row.Masses().fractions.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(row.Masses().fractions[i].Symbol, expected[i].first);
    EXPECT_NEAR(row.Masses().fractions[i].Fraction, expected[i].second, 5e-5);
  }
}

// A record that spans chunks is finished on the run's own thread, and a
// double strand's masses come from its first strand alone.
TEST(RowMasses, RecordsOfAFileAcrossChunksAndDoubleStrands) {
  std::string fasta = ">tiny\nacgt\n>long\n";
  for (int line = 0; line < 20000; ++line)
    fasta += "acgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgtacgt\n";
  test::TempFile file("dna.fa", fasta);
  const std::vector<TBatchRow> rows =
      Weigh({{TBatchInput::Source::File, file.path()}}, Settings(MoleculeKind::Nucleotide, "dsDNA"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Masses().formula, "C78H100N30O44P6");
  // 300,000 of each base on either strand: 600,000 x the residues of dA,
  // dC, dG and dT (C39H49N15O24P4 together), and two ends of H2O - HPO3.
  EXPECT_EQ(rows[1].Masses().formula, "C23400000H29400002N9000000O14399996P2399998");
  EXPECT_TRUE(std::isnan(rows[1].Masses().mostAbundant));
  EXPECT_EQ(rows[1].Masses().message.rfind("The molecule is too large for an isotope pattern", 0), 0u);
  EXPECT_FALSE(std::isnan(rows[1].Masses().monoisotopic));
}

TEST(RowMasses, WhatHasNoMassesSaysWhyAndKeepsItsWeight) {
  TBatchSettings uncertain = Settings(MoleculeKind::Nucleotide);
  uncertain.options.Uncertain = true;
  const std::vector<TBatchRow> rows =
      Weigh({{TBatchInput::Source::Text, "acgn"}, {TBatchInput::Source::Text, "ac1"}}, uncertain);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Masses().message, "No elemental formula for base n: it is an uncertain code");
  EXPECT_EQ(rows[0].Masses().formula, "");
  EXPECT_TRUE(std::isnan(rows[0].Masses().monoisotopic));
  EXPECT_NEAR(rows[0].weight, 313.21 + 289.18 + 329.21 - 61.96, 1e-9);
  // A record that failed gets no masses and no word of them.
  EXPECT_TRUE(rows[1].failed);
  EXPECT_FALSE(rows[1].Masses().made);

  // Without the formula files every row is made empty and silent: the run
  // says why once.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("ponderon-no-formulas-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  const TLazyFormulaTables missing(empty.string());
  TBatchSettings settings = Settings(MoleculeKind::Protein);
  settings.masses.formulas = &missing;
  const TRowMassesMaker maker(ReadRequest(settings), Shipped(), settings.masses);
  EXPECT_EQ(maker.FilesMessage(), "Elemental formulas and exact masses are off: cannot read " +
                                      (empty / "dna_formulas.txt").string() + ": No such file or directory");
  const TBatchRow row = WeighOne("MKV", settings);
  std::filesystem::remove_all(empty);
  EXPECT_TRUE(row.Masses().made);
  EXPECT_EQ(row.Masses().message, "");
  EXPECT_TRUE(std::isnan(row.Masses().monoisotopic));
  EXPECT_NEAR(row.weight, 358.501, 1e-9);
}

}  // namespace
}  // namespace ponderon
