// The masses of a weighed molecule through the one weighing call, against
// public values (monoisotopic masses, [M+H]+ of a tryptic peptide) and sums
// worked out by hand from AME2020 isotope masses and elements.txt's weights.
#include "weighing/molecule_masses.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/messages.h"

namespace ponderon {
namespace {

const TReferenceTables& Tables() {
  static const TReferenceTables tables = ReadDataFolder(PONDERON_SHARE_DIR);
  return tables;
}

const TLazyFormulaTables& ShippedFormulas() {
  static const TLazyFormulaTables formulas(PONDERON_SHARE_DIR);
  return formulas;
}

struct TWeighed {
  TMoleculeRules rules;
  TWeighing weighing;
};

TWeighed WeighText(MoleculeKind kind, const std::string& text, const std::string& strandType = "ssDNA",
                   const std::string& codeKind = "1-letter code", bool uncertain = false) {
  TWeighingRequest request{kind, strandType, codeKind, {}};
  request.options.Uncertain = uncertain;
  TWeighed w{ReadRequest(request), {}};
  RecordingSink sink;
  w.weighing = Weigh(w.rules, text, Tables().View(), sink);
  return w;
}

TOutcome<TMoleculeMasses> MassesOf(const TWeighed& w, const TLazyFormulaTables& formulas = ShippedFormulas(),
                                   TMassesDetail detail = {}) {
  return MoleculeMasses(w.rules, w.weighing, Tables().View(), formulas, detail);
}

std::string HillOf(const TSpeciesMasses& s) { return HillText(s.formula); }

TEST(MoleculeMasses, FormulasOfEachKindAndWhichOneIsMeasured) {
  struct Case {
    MoleculeKind kind;
    const char* text;
    const char* strandType;
    std::vector<std::pair<TSpeciesRole, const char*>> species;
    std::size_t measured;
  };
  const Case cases[] = {
      {MoleculeKind::Formula, "CH3-CH2-OH", "ssDNA", {{TSpeciesRole::Molecule, "C2H6O"}}, 0},
      {MoleculeKind::Formula, "CuSO4(H2O)5", "ssDNA", {{TSpeciesRole::Molecule, "CuH10O9S"}}, 0},
      {MoleculeKind::Formula, "NaCl", "ssDNA", {{TSpeciesRole::Molecule, "ClNa"}}, 0},
      // LVNELTEFAK: ten residues, then the chain with its water.
      {MoleculeKind::Protein,
       "LVNELTEFAK",
       "ssDNA",
       {{TSpeciesRole::Residues, "C53H84N12O16"}, {TSpeciesRole::FreeChain, "C53H86N12O17"}},
       1},
      // d(ACGT), 5'-OH and 3'-OH: four residues, + H2O - HPO3.
      {MoleculeKind::Nucleotide, "acgt", "ssDNA", {{TSpeciesRole::FirstStrand, "C39H50N15O22P3"}}, 0},
      // Its partner tgca holds the same four bases.
      {MoleculeKind::Nucleotide,
       "acgt",
       "dsDNA",
       {{TSpeciesRole::FirstStrand, "C39H50N15O22P3"},
        {TSpeciesRole::SecondStrand, "C39H50N15O22P3"},
        {TSpeciesRole::Duplex, "C78H100N30O44P6"}},
       2},
      // aaa pairs with uuu: 3 x C10H12N5O6P and 3 x C9H11N2O8P, each
      // strand + H4P2O7 (5' triphosphate).
      {MoleculeKind::Nucleotide,
       "aaa",
       "dsRNA",
       {{TSpeciesRole::FirstStrand, "C30H40N15O25P5"},
        {TSpeciesRole::SecondStrand, "C27H37N6O31P5"},
        {TSpeciesRole::Duplex, "C57H77N21O56P10"}},
       2},
  };
  for (const Case& c : cases) {
    const TWeighed w = WeighText(c.kind, c.text, c.strandType);
    ASSERT_TRUE(w.weighing.shown) << c.text;
    const TOutcome<TMoleculeMasses> m = MassesOf(w);
    ASSERT_TRUE(m) << c.text << ": " << m.message;
    ASSERT_EQ(m->species.size(), c.species.size()) << c.text;
    for (std::size_t i = 0; i < c.species.size(); ++i) {
      EXPECT_EQ(m->species[i].role, c.species[i].first) << c.text;
      EXPECT_EQ(HillOf(m->species[i]), c.species[i].second) << c.text;
    }
    EXPECT_EQ(m->measured, c.measured) << c.text;
  }
}

TEST(MoleculeMasses, NumbersAgainstIndependentValues) {
  struct Case {
    MoleculeKind kind;
    const char* text;
    double shown;         // as the main window shows it
    double average;       // of the measured species, elements.txt's weights by hand
    double monoisotopic;  // of the measured species
    std::int64_t nominal;
    double firstIon;  // [M+H]+, or [M-H]- for an oligonucleotide
  };
  const Case cases[] = {
      {MoleculeKind::Formula, "H2O", 18.015, 18.015, 18.010565, 18, 19.017841},
      {MoleculeKind::Formula, "C8H10N4O2", 194.194, 194.194, 194.080376, 194, 195.087652},  // caffeine
      // BSA's tryptic peptide LVNELTEFAK, [M+H]+ 1163.6306; by hand 53 x 12
      // + 86 x 1.00782503223 + 12 x 14.00307400443 + 17 x 15.99491461957.
      // The window weighs the residues, 1145.323; the chain adds a water.
      {MoleculeKind::Protein, "LVNELTEFAK", 1145.323, 1163.338, 1162.623389, 1162, 1163.6306},
      // d(ACGT) by hand: 39 x 12 + 50 x 1.00782503223 + 15 x 14.00307400443
      // + 22 x 15.99491461957 + 3 x 30.97376199842; its average from
      // elements.txt lies a little below what dna.txt's weights give.
      {MoleculeKind::Nucleotide, "acgt", 313.21 + 289.18 + 329.21 + 304.2 - 61.96, 1173.833, 1173.246769,
       1173, 1172.239493},
  };
  for (const Case& c : cases) {
    const TWeighed w = WeighText(c.kind, c.text);
    const TOutcome<TMoleculeMasses> m = MassesOf(w);
    ASSERT_TRUE(m) << c.text << ": " << m.message;
    if (!std::isnan(c.shown)) {
      EXPECT_NEAR(m->shownWeight, c.shown, 5e-4) << c.text;
    }
    const TSpeciesMasses& s = m->Measured();
    EXPECT_NEAR(s.averageMass, c.average, 5e-4) << c.text;
    EXPECT_NEAR(s.monoisotopic, c.monoisotopic, 1e-5) << c.text;
    EXPECT_EQ(s.nominal, c.nominal) << c.text;
    ASSERT_FALSE(s.charges.empty());
    EXPECT_NEAR(s.charges[c.kind == MoleculeKind::Nucleotide ? 10 : 0].MonoisotopicMz, c.firstIon, 1e-4)
        << c.text;
    // No pattern, and so no most abundant mass, unless asked for.
    EXPECT_TRUE(std::isnan(s.mostAbundant)) << c.text;
    EXPECT_TRUE(m->pattern.Peaks.empty()) << c.text;
  }
}

TEST(MoleculeMasses, ChargeStatesOfEachKind) {
  const TOutcome<TMoleculeMasses> peptide = MassesOf(WeighText(MoleculeKind::Protein, "LVNELTEFAK"));
  ASSERT_TRUE(peptide);
  const std::vector<TChargeState>& ions = peptide->Measured().charges;
  ASSERT_EQ(ions.size(), 10u);
  EXPECT_EQ(ions.front().Charge, 1);
  EXPECT_EQ(ions.back().Charge, 10);
  // [M+2H]2+ = (1162.623389 + 2 x 1.007276467) / 2.
  EXPECT_NEAR(ions[1].MonoisotopicMz, 582.318971, 1e-5);

  const TOutcome<TMoleculeMasses> oligo = MassesOf(WeighText(MoleculeKind::Nucleotide, "acgt"));
  ASSERT_TRUE(oligo);
  const std::vector<TChargeState>& both = oligo->Measured().charges;
  ASSERT_EQ(both.size(), 20u);
  EXPECT_EQ(both[9].Charge, 10);
  EXPECT_EQ(both[10].Charge, -1);
  EXPECT_EQ(both[19].Charge, -10);
  // [M-3H]3- = (1173.246769 - 3 x 1.007276467) / 3.
  EXPECT_NEAR(both[12].MonoisotopicMz, 390.074980, 1e-5);
}

TEST(MoleculeMasses, ResidueFormulasMadeOnceServeEveryRecord) {
  struct Case {
    MoleculeKind kind;
    const char* strandType;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{MoleculeKind::Protein, "ssDNA", "LVNELTEFAK", "GAGA"},
                        {MoleculeKind::Nucleotide, "dsDNA", "acgt", "aaaa"}};
  for (const Case& c : cases) {
    const TWeighed first = WeighText(c.kind, c.first, c.strandType);
    const TResidueFormulas residues =
        ResidueFormulasFor(first.rules, Tables().View(), *ShippedFormulas().Tables());
    for (const char* text : {c.first, c.second}) {
      const TWeighed w = WeighText(c.kind, text, c.strandType);
      const TOutcome<TMoleculeMasses> alone = MassesOf(w);
      const TOutcome<TMoleculeMasses> shared = MoleculeMasses(
          {w.rules, w.weighing.record, w.weighing.firstStrand, Tables().View(), w.weighing.weight, &residues},
          ShippedFormulas());
      ASSERT_TRUE(alone && shared) << text;
      ASSERT_EQ(alone->species.size(), shared->species.size());
      for (std::size_t i = 0; i < alone->species.size(); ++i) {
        EXPECT_EQ(alone->species[i].formula, shared->species[i].formula) << text;
        EXPECT_EQ(alone->species[i].monoisotopic, shared->species[i].monoisotopic) << text;
      }
    }
  }
}

TEST(MoleculeMasses, MassFractionsOfCaffeine) {
  // Caffeine by mass: C 49.48 %, H 5.19 %, N 28.85 %, O 16.48 %.
  const TOutcome<TMoleculeMasses> m = MassesOf(WeighText(MoleculeKind::Formula, "C8H10N4O2"));
  ASSERT_TRUE(m);
  const std::vector<TMassFraction>& f = m->Measured().fractions;
  ASSERT_EQ(f.size(), 4u);
  const std::pair<const char*, double> expected[] = {
      {"C", 0.4948}, {"H", 0.0519}, {"N", 0.2885}, {"O", 0.1648}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f[i].Symbol, expected[i].first);
    EXPECT_NEAR(f[i].Fraction, expected[i].second, 5e-5) << f[i].Symbol;
  }
}

TEST(MoleculeMasses, PatternAndMostAbundantMassOnRequest) {
  const TWeighed caffeine = WeighText(MoleculeKind::Formula, "C8H10N4O2");
  const TOutcome<TMoleculeMasses> m = MassesOf(caffeine, ShippedFormulas(), {.pattern = true});
  ASSERT_TRUE(m) << m.message;
  const TIsotopePattern& p = m->pattern;
  ASSERT_GE(p.Peaks.size(), 3u);
  // The light molecule is the tallest peak, so the most abundant mass is the
  // monoisotopic one, and [M+H]+ follows from it.
  EXPECT_EQ(p.Tallest, 0u);
  EXPECT_EQ(p.Peaks[0].Nucleons, 194);
  EXPECT_NEAR(m->Measured().mostAbundant, 194.080376, 1e-6);
  EXPECT_NEAR(m->Measured().charges[0].MostAbundantMz, 195.087652, 1e-6);
  // M+1 over M: 8 x 1.07/98.93 + 10 x 0.0115/99.9885 + 4 x 0.364/99.636 +
  // 2 x 0.038/99.757, about 10.3 %.
  EXPECT_EQ(p.Peaks[1].Nucleons, 195);
  EXPECT_NEAR(p.Peaks[1].Abundance, 10.3, 0.2);

  // A 30 kDa protein's tallest peak lies well above its monoisotopic mass.
  std::string protein;
  while (protein.size() < 270)
    protein += "MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKALPDAQFEV";
  protein.resize(270);
  const TOutcome<TMoleculeMasses> big =
      MassesOf(WeighText(MoleculeKind::Protein, protein), ShippedFormulas(), {.mostAbundant = true});
  ASSERT_TRUE(big) << big.message;
  const TSpeciesMasses& chain = big->Measured();
  EXPECT_GT(chain.mostAbundant - chain.monoisotopic, 10.0);
  EXPECT_LT(chain.mostAbundant - chain.monoisotopic, 25.0);
  EXPECT_TRUE(big->pattern.Peaks.empty());
}

TEST(MoleculeMasses, FineStructureOfOneNominalMass) {
  const TOutcome<TMoleculeMasses> m = MassesOf(WeighText(MoleculeKind::Formula, "C8H10N4O2"));
  ASSERT_TRUE(m);
  // At 195: one 13C, one 15N, one 2H or one 17O in the light molecule.
  const TOutcome<TIsotopePattern> fine = FineStructureOf(m->Measured().formula, 195);
  ASSERT_TRUE(fine) << fine.message;
  ASSERT_EQ(fine->Peaks.size(), 4u);
  const TIsotopePeak& carbon13 = fine->Peaks[fine->Tallest];
  EXPECT_NEAR(carbon13.Mass, 194.080376 + 1.003355, 1e-5);
  EXPECT_DOUBLE_EQ(carbon13.Abundance, 100.0);
  for (const TIsotopePeak& peak : fine->Peaks) EXPECT_EQ(peak.Nucleons, 195);
  // 15N: 4 x 0.364/99.636 against 8 x 1.07/98.93, about 16.9 %.
  bool nitrogen15 = false;
  for (const TIsotopePeak& peak : fine->Peaks)
    if (std::abs(peak.Mass - (194.080376 + 0.997035)) < 1e-5) {
      nitrogen15 = true;
      EXPECT_NEAR(peak.Abundance, 16.9, 0.3);
    }
  EXPECT_TRUE(nitrogen15);
  EXPECT_EQ(
      FineStructureOf(m->Measured().formula, 150).message,
      "No isotopic composition of nominal mass 150 lies above the threshold 0.0001; lower the threshold");
}

TEST(MoleculeMasses, CodesWithoutAFormulaGiveTheMessageNeverANumber) {
  struct Case {
    MoleculeKind kind;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {MoleculeKind::Protein, "AXA", "No elemental formula for amino acid X: it is an uncertain code"},
      {MoleculeKind::Nucleotide, "acgn", "No elemental formula for base n: it is an uncertain code"},
  };
  for (const Case& c : cases) {
    const TWeighed w = WeighText(c.kind, c.text, "ssDNA", "1-letter code", true);
    ASSERT_FALSE(w.weighing.failed) << c.text;
    const TOutcome<TMoleculeMasses> m = MassesOf(w, ShippedFormulas(), {.pattern = true});
    EXPECT_FALSE(m) << c.text;
    EXPECT_EQ(m.message, c.message);
  }
  // An element without isotopes weighs, but has no exact mass.
  const TOutcome<TMoleculeMasses> technetium = MassesOf(WeighText(MoleculeKind::Formula, "TcO4"));
  EXPECT_FALSE(technetium);
  EXPECT_EQ(technetium.message, "No isotope data for element Tc");
}

// The masses of a weighed record with chosen ends, labels and ions.
TOutcome<TMoleculeMasses> ChosenMassesOf(const TWeighed& w, const TStrandEnds& ends,
                                         const std::string& labels, const std::string& ions = "") {
  const TOutcome<TLabelRequest> request = ParseLabels(labels);
  EXPECT_TRUE(request) << request.message;
  TMassesDetail detail{.mostAbundant = true};
  if (!ions.empty()) detail.ions = *ParseAdducts(ions);
  const TMassesRequest masses{
      w.rules, w.weighing.record, w.weighing.firstStrand, Tables().View(), kNoMass, nullptr, ends, *request};
  return MoleculeMasses(masses, ShippedFormulas(), detail);
}

TEST(MoleculeMasses, SilacLabelsOnTheMeasuredChainInEitherCodeKind) {
  // LVNELTEFAK, C53H86N12O17, 1162.623389; one lysine, Lys8 + 8.014199.
  for (const auto& [text, kind] : {std::pair{"LVNELTEFAK", "1-letter code"},
                                   std::pair{"LeuValAsnGluLeuThrGluPheAlaLys", "3-letters code"}}) {
    const TWeighed w = WeighText(MoleculeKind::Protein, text, "ssDNA", kind);
    const TOutcome<TMoleculeMasses> m = ChosenMassesOf(w, {}, "Lys8", "M+2H");
    ASSERT_TRUE(m) << text << ": " << m.message;
    EXPECT_EQ(m->Measured().labels, (TLabels{{"C", 13, 6}, {"N", 15, 2}})) << text;
    EXPECT_NEAR(m->Measured().monoisotopic, 1170.637588, 1e-6) << text;
    EXPECT_EQ(m->Measured().nominal, 1170) << text;
    EXPECT_TRUE(m->species[0].labels.empty());  // the residues as weighed stay light
    ASSERT_EQ(m->ions.size(), 1u);
    ASSERT_TRUE(m->ions[0]) << m->ions[0].message;
    // (1170.637588 + 2 x 1.00782503227 - 2 e) / 2.
    EXPECT_NEAR(m->ions[0]->MonoisotopicMz, 586.326071, 1e-6) << text;
    EXPECT_FALSE(std::isnan(m->ions[0]->MostAbundantMz));
  }
}

TEST(MoleculeMasses, LabelsTheMoleculeCannotCarryAreRefused) {
  const TWeighed peptide = WeighText(MoleculeKind::Protein, "LVNELTEFAK");
  EXPECT_EQ(ChosenMassesOf(peptide, {}, "Arg10").message,
            "The label Arg10 needs arginine (R) residues; the molecule has none");
  const TWeighed caffeine = WeighText(MoleculeKind::Formula, "C8H10N4O2");
  EXPECT_EQ(ChosenMassesOf(caffeine, {}, "13C9").message,
            "The label 13C9 asks for 9 atoms of C; the molecule has 8");
  EXPECT_EQ(ChosenMassesOf(caffeine, {}, "Lys8").message,
            "The label Lys8 needs lysine (K) residues; the molecule has none");
  // Every carbon may be labelled: + 8 x 1.0033548352.
  EXPECT_NEAR(ChosenMassesOf(caffeine, {}, "13C8")->Measured().monoisotopic, 202.107214, 1e-6);
}

TEST(MoleculeMasses, ChosenEndsAndIonsOfEachMolecule) {
  // A 5'-OH RNA a is adenosine, C10H13N5O4, 267.096754.
  const TWeighed rna = WeighText(MoleculeKind::Nucleotide, "a", "ssRNA");
  const TOutcome<TMoleculeMasses> adenosine =
      ChosenMassesOf(rna, {TFivePrime::Hydroxyl, std::nullopt}, "", "M-H, M+Cl");
  ASSERT_TRUE(adenosine) << adenosine.message;
  EXPECT_EQ(HillOf(adenosine->Measured()), "C10H13N5O4");
  EXPECT_NEAR(adenosine->Measured().monoisotopic, 267.096754, 1e-6);
  ASSERT_EQ(adenosine->ions.size(), 2u);
  // 267.096754 - 1.00782503227 + e and + 34.96885273 + e.
  EXPECT_NEAR(adenosine->ions[0]->MonoisotopicMz, 266.089477, 1e-6);
  EXPECT_NEAR(adenosine->ions[1]->MonoisotopicMz, 302.066155, 1e-6);
  // An ion the molecule cannot make leaves the others.
  const TOutcome<TMoleculeMasses> salt =
      ChosenMassesOf(WeighText(MoleculeKind::Formula, "NaCl"), {}, "", "M+H,M-H");
  ASSERT_TRUE(salt) << salt.message;
  ASSERT_EQ(salt->ions.size(), 2u);
  EXPECT_TRUE(salt->ions[0]);
  EXPECT_EQ(salt->ions[1].message, "[M-H]- needs 1 atom of H; the molecule has none");
}

TEST(MoleculeMasses, MissingFormulaFileTurnsSequenceMassesOffByName) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ponderon_masses_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"dna_formulas.txt", "rna_formulas.txt", "end_groups.txt"})
    std::filesystem::copy_file(std::filesystem::path(PONDERON_SHARE_DIR) / name, folder / name,
                               std::filesystem::copy_options::overwrite_existing);
  const TLazyFormulaTables missing(folder.string());
  const TOutcome<TMoleculeMasses> protein = MassesOf(WeighText(MoleculeKind::Protein, "LVNELTEFAK"), missing);
  EXPECT_FALSE(protein);
  EXPECT_NE(protein.message.find("Elemental formulas and exact masses are off: cannot read "),
            std::string::npos);
  EXPECT_NE(protein.message.find("aa_formulas.txt"), std::string::npos) << protein.message;
  // A chemical formula needs none of the files.
  EXPECT_TRUE(MassesOf(WeighText(MoleculeKind::Formula, "C8H10N4O2"), missing));

  // A damaged file names its line.
  std::ofstream(folder / "aa_formulas.txt") << "Alanine         A  Ala C3H5N?O\n";
  const TLazyFormulaTables damaged(folder.string());
  const TOutcome<TMoleculeMasses> again = MassesOf(WeighText(MoleculeKind::Protein, "AAA"), damaged);
  EXPECT_FALSE(again);
  EXPECT_NE(again.message.find("aa_formulas.txt"), std::string::npos) << again.message;
  EXPECT_NE(again.message.find("line 1"), std::string::npos) << again.message;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ponderon
