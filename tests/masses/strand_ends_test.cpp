// The chosen ends of a strand, on one residue, against the nucleosides and
// nucleotides they make (formulas worked by hand: dA residue C10H12N5O5P, A
// residue C10H12N5O6P; the 5' rows OH-HPO3, OH, H3P2O7, the 3' rows H, H2PO3).
#include "masses/strand_ends.h"

#include <gtest/gtest.h>

#include "masses/masses.h"
#include "masses/sequence_formulas.h"
#include "masses_test_support.h"

namespace ponderon {
namespace {

using test::Shipped;

TNucleotide Strand(bool isDna, std::string sequence) {
  TNucleotide strand;
  EXPECT_TRUE(ParseNucleotide(ParseStrandType(isDna ? "ssDNA" : "ssRNA"), sequence, strand, {}));
  return strand;
}

TOutcome<TOligoFormulas> Formulas(bool isDna, const std::string& sequence, const TStrandEnds& ends,
                                  bool doubleStrand = false,
                                  const TFormulaTables& files = Shipped().formulas) {
  return NucleotideFormulas(Strand(isDna, sequence), isDna, doubleStrand,
                            isDna ? Shipped().dna : Shipped().rna, Shipped().elements, files, ends);
}

TEST(StrandEnds, EachPairOfEndsOnOneResidue) {
  using F = TFivePrime;
  using T = TThreePrime;
  struct Case {
    bool isDna;
    TStrandEnds ends;
    const char* formula;
  };
  const Case cases[] = {
      // Unchosen: the kind's row, deoxyadenosine and ATP.
      {true, {}, "C10H13N5O3"},
      {false, {}, "C10H16N5O13P3"},
      {true, {F::Hydroxyl, T::Hydroxyl}, "C10H13N5O3"},
      {true, {F::Phosphate, T::Hydroxyl}, "C10H14N5O6P"},       // dAMP
      {true, {F::Triphosphate, T::Hydroxyl}, "C10H16N5O12P3"},  // dATP
      {true, {F::Hydroxyl, T::Phosphate}, "C10H14N5O6P"},       // 3'-dAMP
      {true, {F::Phosphate, T::Phosphate}, "C10H15N5O9P2"},     // pdAp
      {true, {F::Triphosphate, T::Phosphate}, "C10H17N5O15P4"},
      {false, {F::Hydroxyl, std::nullopt}, "C10H13N5O4"},     // adenosine
      {false, {F::Phosphate, std::nullopt}, "C10H14N5O7P"},   // AMP
      {false, {std::nullopt, T::Hydroxyl}, "C10H16N5O13P3"},  // ATP, the RNA 5' end kept
      {false, {std::nullopt, T::Phosphate}, "C10H17N5O16P4"},
      {true, {std::nullopt, T::Phosphate}, "C10H14N5O6P"},  // the DNA 5'-OH kept
  };
  for (const Case& c : cases) {
    const TOutcome<TOligoFormulas> oligo = Formulas(c.isDna, "a", c.ends);
    ASSERT_TRUE(oligo) << oligo.message;
    EXPECT_EQ(HillText(oligo->FirstStrand), c.formula) << c.formula;
  }
}

TEST(StrandEnds, AdenosineByItsMonoisotopicMass) {
  const TOutcome<TOligoFormulas> oligo = Formulas(false, "a", {TFivePrime::Hydroxyl, std::nullopt});
  ASSERT_TRUE(oligo) << oligo.message;
  // 120 + 13 x 1.00782503227 + 5 x 14.0030740042 + 4 x 15.9949146202.
  EXPECT_NEAR(ExactMasses(oligo->FirstStrand)->Monoisotopic, 267.096754, 5e-7);
}

TEST(StrandEnds, BothStrandsOfADuplexAndTheFastCountGetTheEnds) {
  // a pairs with u (C9H11N2O8P): uridine beside adenosine.
  const TStrandEnds hydroxyls{TFivePrime::Hydroxyl, std::nullopt};
  const TOutcome<TOligoFormulas> duplex = Formulas(false, "a", hydroxyls, true);
  ASSERT_TRUE(duplex) << duplex.message;
  EXPECT_EQ(HillText(*duplex->SecondStrand), "C9H12N2O6");
  EXPECT_EQ(HillText(*duplex->Duplex), "C19H25N7O10");
  const TResidueFormulas residues = TResidueFormulas::ForNucleotides(false, Shipped().rna, Shipped().elements,
                                                                     Shipped().formulas, hydroxyls);
  TSlotAtoms atoms;
  ASSERT_TRUE(residues.CountWithEnds(Strand(false, "aa"), atoms));
  std::string text;
  residues.AppendHillText(atoms, text);
  // 2 x C10H12N5O6P + O-2 P-1 + H.
  EXPECT_EQ(text, "C20H25N10O10P");
}

TEST(StrandEnds, AMissingRowIsNamedAndAnOldFileKeepsTheKindsEnds) {
  TFormulaTables noTriphosphate = Shipped().formulas;
  std::erase_if(noTriphosphate.EndGroups,
                [](const TFormulaRow& row) { return row.Symbol == "5'" && row.Code3 == "PPP"; });
  EXPECT_EQ(Formulas(false, "a", {std::nullopt, TThreePrime::Phosphate}, false, noTriphosphate).message,
            "No elemental formula for the 5'-triphosphate end: end_groups.txt has no row 5' PPP");
  // A file of the kinds' rows alone still gives them.
  TFormulaTables kindsOnly = Shipped().formulas;
  kindsOnly.EndGroups.resize(3);
  EXPECT_EQ(HillText(Formulas(true, "a", {}, false, kindsOnly)->FirstStrand), "C10H13N5O3");
  EXPECT_EQ(Formulas(true, "a", {TFivePrime::Phosphate, std::nullopt}, false, kindsOnly).message,
            "No elemental formula for the 5'-phosphate end: end_groups.txt has no row 5' P");
}

TEST(StrandEnds, CodesAsTheCommandLineTakesThem) {
  EXPECT_EQ(ParseFivePrime("oh"), TFivePrime::Hydroxyl);
  EXPECT_EQ(ParseFivePrime("P"), TFivePrime::Phosphate);
  EXPECT_EQ(ParseFivePrime("pPp"), TFivePrime::Triphosphate);
  EXPECT_EQ(ParseFivePrime("pp"), std::nullopt);
  EXPECT_EQ(ParseFivePrime(""), std::nullopt);
  EXPECT_EQ(ParseThreePrime("Oh"), TThreePrime::Hydroxyl);
  EXPECT_EQ(ParseThreePrime("p"), TThreePrime::Phosphate);
  EXPECT_EQ(ParseThreePrime("ppp"), std::nullopt);
}

TEST(StrandEnds, TheEndsInForceAsHelpDescribesThem) {
  const TFormulaRows& rows = Shipped().formulas.EndGroups;
  EXPECT_EQ(EndsInForce(rows, true, {}), "DNA strands: 5'-OH and 3'-OH, H2O-HPO3 in end_groups.txt");
  EXPECT_EQ(EndsInForce(rows, false, {}), "RNA strands: 5'-triphosphate and 3'-OH, H4P2O7 in end_groups.txt");
  EXPECT_EQ(EndsInForce(rows, false, {TFivePrime::Hydroxyl, std::nullopt}),
            "RNA strands: 5'-OH and 3'-OH, OH-HPO3 and H in end_groups.txt");
  EXPECT_EQ(EndsInForce({}, true, {std::nullopt, TThreePrime::Phosphate}),
            "DNA strands: 5'-OH and 3'-phosphate, not in end_groups.txt");
}

}  // namespace
}  // namespace ponderon
