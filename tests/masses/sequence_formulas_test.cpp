// Elemental formulas of proteins and oligonucleotides from the shipped
// residue formulas, checked against formulas worked out by hand from the
// residues and against public formulas of the same molecules.
#include "masses/sequence_formulas.h"

#include <gtest/gtest.h>

#include "masses_test_support.h"

namespace ponderon {
namespace {

using test::Shipped;

TProtein Counted(std::string_view codeKind, std::string sequence, TOptions options = {}) {
  TProtein protein;
  EXPECT_TRUE(ParseProtein(ParseCodeKind(codeKind), sequence, protein, options));
  return protein;
}

TEST(ProteinFormulas, ResiduesAndFreeChain) {
  struct Case {
    const char* codeKind;
    const char* sequence;
    const char* residues;
    const char* chain;
  };
  const Case cases[] = {
      // Glycylglycine: 2 x C2H3NO, and the free dipeptide C4H8N2O3.
      {"1-letter code", "GG", "C4H6N2O2", "C4H8N2O3"},
      {"3-letters code", "GLYgly", "C4H6N2O2", "C4H8N2O3"},
      // Angiotensin II, C50H71N13O12 in public tables.
      {"1-letter code", "DRVYIHPF", "C50H69N13O11", "C50H71N13O12"},
      // The tryptic peptide LVNELTEFAK of serum albumin, counted residue by
      // residue: L2 V N E2 T F A K.
      {"1-letter code", "LVNELTEFAK", "C53H84N12O16", "C53H86N12O17"},
      // Insulin's A and B chains with free thiols; together less the 6 H of
      // the three disulfide bridges they make human insulin, C257H383N65O77S6.
      {"1-letter code", "GIVEQCCTSICSLYQLENYCN", "C99H153N25O34S4", "C99H155N25O35S4"},
      {"1-letter code", "FVNQHLCGSHLVEALYLVCGERGFFYTPKT", "C158H232N40O41S2", "C158H234N40O42S2"},
      // Selenocysteine and pyrrolysine: C3H5NOSe + C12H19N3O2 + H2O.
      {"1-letter code", "UO", "C15H24N4O3Se", "C15H26N4O4Se"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    const TOutcome<TProteinFormulas> formulas =
        ProteinFormulas(ParseCodeKind(c.codeKind), Counted(c.codeKind, c.sequence), Shipped().aminoAcids,
                        Shipped().elements, Shipped().formulas);
    ASSERT_TRUE(formulas) << formulas.message;
    EXPECT_EQ(HillText(formulas->Residues), c.residues);
    EXPECT_EQ(HillText(formulas->Chain), c.chain);
    // The chain straight from the record, as a file's records take it.
    const TOutcome<TFormula> chain =
        TResidueFormulas::ForProteins(ParseCodeKind(c.codeKind), Shipped().aminoAcids, Shipped().elements,
                                      Shipped().formulas)
            .WithEnds(Counted(c.codeKind, c.sequence));
    ASSERT_TRUE(chain) << chain.message;
    EXPECT_EQ(HillText(*chain), c.chain);
    // The same chain the fast way, which takes one-byte codes only.
    const TResidueFormulas residues = TResidueFormulas::ForProteins(
        ParseCodeKind(c.codeKind), Shipped().aminoAcids, Shipped().elements, Shipped().formulas);
    TSlotAtoms atoms;
    const bool oneByte = std::string_view(c.codeKind) == "1-letter code";
    ASSERT_EQ(residues.CountWithEnds(Counted(c.codeKind, c.sequence), atoms), oneByte);
    if (!oneByte) continue;
    std::string text = "id\t";
    residues.AppendHillText(atoms, text);
    EXPECT_EQ(text, std::string("id\t") + c.chain);
    EXPECT_EQ(HillText(residues.FormulaOf(atoms)), c.chain);
  }
}

TEST(ProteinFormulas, TheFastWayPastThirtyTwoBits) {
  // G C2H3NO and A C3H5NO, 2^31 - 1 each, and one H2O.
  TProtein protein;
  protein.Count = 2;
  protein.AminoAcids = {{}, {"G", 2'147'483'647}, {"A", 2'147'483'647}};
  const TResidueFormulas residues = TResidueFormulas::ForProteins(
      ParseCodeKind(kOneLetterCode), Shipped().aminoAcids, Shipped().elements, Shipped().formulas);
  TSlotAtoms atoms;
  ASSERT_TRUE(residues.CountWithEnds(protein, atoms));
  std::string text;
  residues.AppendHillText(atoms, text);
  EXPECT_EQ(text, "C10737418235H17179869178N4294967294O4294967295");
  // A count below 0 has no formula: the general way says why.
  protein.AminoAcids[2].Count = -1;
  EXPECT_FALSE(residues.CountWithEnds(protein, atoms));
}

TEST(ProteinFormulas, CountsOfAProteomeStreamedPastThirtyTwoBits) {
  const TCodeTallies tallies = {{"G", 3'000'000'000}, {"A", 1}};
  const TResidueFormulas residues = TResidueFormulas::ForProteins(
      ParseCodeKind(kOneLetterCode), Shipped().aminoAcids, Shipped().elements, Shipped().formulas);
  const TOutcome<TProteinFormulas> formulas = ProteinFormulas(residues, tallies);
  ASSERT_TRUE(formulas) << formulas.message;
  EXPECT_EQ(HillText(formulas->Chain), "C6000000003H9000000007N3000000001O3000000002");
}

TEST(ProteinFormulas, ACodeWithoutAFormulaGivesAMessageAndNoFormula) {
  const test::TShippedTables& shipped = Shipped();
  TPonderons ownRows = shipped.aminoAcids;
  ownRows.push_back({"Hydroxyproline", "", "Hyp", 113.116});
  TPonderons carbamidomethyl = shipped.aminoAcids;
  for (TPonderon& row : carbamidomethyl)
    if (row.Symbol == "C") row.Weight = 160.17;
  TPonderons noSelenium;
  for (const TPonderon& row : shipped.elements)
    if (row.Symbol != "Se") noSelenium.push_back(row);
  TFormulaTables noEnds = shipped.formulas;
  noEnds.EndGroups.clear();

  const TOptions uncertain{true, false, false, true};
  struct Case {
    const char* codeKind;
    TProtein protein;
    const TPonderons& aminoAcids;
    const TPonderons& elements;
    const TFormulaTables& formulas;
    const char* message;
  };
  const Case cases[] = {
      {"1-letter code", Counted("1-letter code", "MKXV", uncertain), shipped.aminoAcids, shipped.elements,
       shipped.formulas, "No elemental formula for amino acid X: it is an uncertain code"},
      {"1-letter code", Counted("1-letter code", "Mk"), shipped.aminoAcids, shipped.elements,
       shipped.formulas, "No elemental formula for amino acid k: aa.txt has no weight for it"},
      {"3-letters code", Counted("3-letters code", "GlyHyp"), ownRows, shipped.elements, shipped.formulas,
       "No elemental formula for amino acid Hyp: aa_formulas.txt has no row for it"},
      {"1-letter code", Counted("1-letter code", "ACD"), carbamidomethyl, shipped.elements, shipped.formulas,
       "No elemental formula for amino acid C: its weight in aa.txt, 160.170, is not that of its formula "
       "C3H5NOS, 103.139"},
      {"1-letter code", Counted("1-letter code", "GU"), shipped.aminoAcids, noSelenium, shipped.formulas,
       "No elemental formula for amino acid U: elements.txt has no element Se"},
      {"1-letter code", Counted("1-letter code", "GG"), shipped.aminoAcids, shipped.elements, noEnds,
       "No elemental formula for the ends of a protein chain: end_groups.txt has no row AA"},
      {"1-letter code", TProtein{}, shipped.aminoAcids, shipped.elements, shipped.formulas,
       "The sequence has no residues"},
  };
  for (const Case& c : cases) {
    const TOutcome<TProteinFormulas> formulas =
        ProteinFormulas(ParseCodeKind(c.codeKind), c.protein, c.aminoAcids, c.elements, c.formulas);
    EXPECT_FALSE(formulas) << c.message;
    EXPECT_EQ(formulas.message, c.message);
    const TOutcome<TFormula> chain =
        TResidueFormulas::ForProteins(ParseCodeKind(c.codeKind), c.aminoAcids, c.elements, c.formulas)
            .WithEnds(c.protein);
    EXPECT_EQ(chain.message, c.message);
    // The fast way leaves every such record to the general one.
    TSlotAtoms atoms;
    EXPECT_FALSE(
        TResidueFormulas::ForProteins(ParseCodeKind(c.codeKind), c.aminoAcids, c.elements, c.formulas)
            .CountWithEnds(c.protein, atoms));
  }
}

// The first strand counted as the options fold it: what ParseNucleotide gives
// for the single-strand type of the same kind.
TNucleotide FirstStrand(bool isDna, std::string sequence, TOptions options = {}) {
  TNucleotide strand;
  EXPECT_TRUE(ParseNucleotide(ParseStrandType(isDna ? "ssDNA" : "ssRNA"), sequence, strand, options));
  return strand;
}

const TPonderons& BaseTable(bool isDna) { return isDna ? Shipped().dna : Shipped().rna; }

TEST(NucleotideFormulas, StrandsWithTheirEndsAndTheDuplex) {
  struct Case {
    bool isDna, doubleStrand;
    const char* sequence;
    const char* first;
    const char* second;  // "" for a single strand
    const char* duplex;
  };
  const Case cases[] = {
      // One residue with 5'-OH and 3'-OH is the nucleoside: deoxyadenosine,
      // and its partner thymidine.
      {true, false, "a", "C10H13N5O3", "", ""},
      {true, true, "a", "C10H13N5O3", "C10H14N2O5", "C20H27N7O8"},
      // d(ACGT): the four residues, one water more and one HPO3 less.
      {true, false, "acgt", "C39H50N15O22P3", "", ""},
      // The partner of aac counted by pairing: t2 g1.
      {true, true, "AAC", "C29H37N13O14P2", "C30H39N9O18P2", "C59H76N22O32P4"},
      // One RNA residue with a 5' triphosphate is the nucleoside triphosphate:
      // ATP, and its partner UTP.
      {false, false, "a", "C10H16N5O13P3", "", ""},
      {false, true, "a", "C10H16N5O13P3", "C9H15N2O15P3", "C19H31N7O28P6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    const TOutcome<TOligoFormulas> oligo =
        NucleotideFormulas(FirstStrand(c.isDna, c.sequence), c.isDna, c.doubleStrand, BaseTable(c.isDna),
                           Shipped().elements, Shipped().formulas);
    ASSERT_TRUE(oligo) << oligo.message;
    EXPECT_EQ(HillText(oligo->FirstStrand), c.first);
    EXPECT_EQ(oligo->SecondStrand ? HillText(*oligo->SecondStrand) : "", c.second);
    EXPECT_EQ(oligo->Duplex ? HillText(*oligo->Duplex) : "", c.duplex);
    EXPECT_EQ(HillText(oligo->Molecule()), c.doubleStrand ? c.duplex : c.first);
    // A single strand the fast way.
    TSlotAtoms atoms;
    const TResidueFormulas residues =
        TResidueFormulas::ForNucleotides(c.isDna, BaseTable(c.isDna), Shipped().elements, Shipped().formulas);
    ASSERT_TRUE(residues.CountWithEnds(FirstStrand(c.isDna, c.sequence), atoms));
    std::string text;
    residues.AppendHillText(atoms, text);
    EXPECT_EQ(text, c.first);
  }
}

TEST(NucleotideFormulas, AGenomeStrandPastThirtyTwoBits) {
  const TCodeTallies strand = {{"a", 5'000'000'000}};
  const TResidueFormulas residues =
      TResidueFormulas::ForNucleotides(true, Shipped().dna, Shipped().elements, Shipped().formulas);
  const TOutcome<TOligoFormulas> oligo = NucleotideFormulas(residues, strand, true);
  ASSERT_TRUE(oligo) << oligo.message;
  // a C10H12N5O5P and t C10H13N2O7P, 5 x 10^9 each, and H O-2 P-1 per strand.
  EXPECT_EQ(HillText(*oligo->Duplex), "C100000000000H125000000002N35000000000O59999999996P9999999998");
}

TEST(NucleotideFormulas, ABaseWithoutAFormulaGivesAMessageAndNoFormula) {
  const TOptions uncertain{true, false, false, true};
  const TOptions upperCaseRefused{false, false, false, false};
  TFormulaTables noRnaEnds = Shipped().formulas;
  noRnaEnds.EndGroups.erase(noRnaEnds.EndGroups.begin() + 1);
  struct Case {
    bool isDna, doubleStrand;
    TNucleotide strand;
    const TFormulaTables& formulas;
    const char* message;
  };
  const Case cases[] = {
      {true, false, FirstStrand(true, "acgn", uncertain), Shipped().formulas,
       "No elemental formula for base n: it is an uncertain code"},
      {true, true, FirstStrand(true, "Acgt", upperCaseRefused), Shipped().formulas,
       "No elemental formula for base A: dna.txt has no weight for it"},
      // A t in RNA without the uracil option: rna.txt has no t.
      {false, true, FirstStrand(false, "acgt"), Shipped().formulas,
       "No elemental formula for base t: rna.txt has no weight for it"},
      {false, false, FirstStrand(false, "acgu"), noRnaEnds,
       "No elemental formula for the ends of an RNA strand: end_groups.txt has no row RNA"},
  };
  for (const Case& c : cases) {
    const TOutcome<TOligoFormulas> oligo = NucleotideFormulas(
        c.strand, c.isDna, c.doubleStrand, BaseTable(c.isDna), Shipped().elements, c.formulas);
    EXPECT_FALSE(oligo) << c.message;
    EXPECT_EQ(oligo.message, c.message);
    TSlotAtoms atoms;
    EXPECT_FALSE(TResidueFormulas::ForNucleotides(c.isDna, BaseTable(c.isDna), Shipped().elements, c.formulas)
                     .CountWithEnds(c.strand, atoms));
  }
}

}  // namespace
}  // namespace ponderon
