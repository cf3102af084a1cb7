// The molecule of a weighing, read for the lab figures: the ends of a chain
// in either code kind, the free chain's mass from the element table, and the
// given strand of an oligonucleotide without its derived partner.
#include "properties/molecule_properties.h"

#include <gtest/gtest.h>

#include "common/messages.h"

namespace ponderon {
namespace {

const TReferenceTables& Tables() {
  static const TReferenceTables tables = ReadDataFolder(PONDERON_SHARE_DIR);
  return tables;
}

TMoleculeProperties Read(MoleculeKind kind, const std::string& text, const std::string& type = "ssDNA",
                         const std::string& code = "1-letter code") {
  TWeighingRequest request{kind, type, code, {}};
  request.options.Uncertain = true;
  request.options.Uracil = true;
  const TMoleculeRules rules = ReadRequest(request);
  RecordingSink sink;
  const TWeighing w = Weigh(rules, text, Tables().View(), sink);
  EXPECT_TRUE(w.shown) << text;
  return ReadProperties(rules, w, Tables().View());
}

TEST(ReadProperties, AChainInEitherCodeKind) {
  for (const auto& [text, code] : {std::pair<std::string, std::string>{"DWAKG", "1-letter code"},
                                   {"AspTrpAlaLysGly", "3-letters code"}}) {
    const TMoleculeProperties m = Read(MoleculeKind::Protein, text, "ssDNA", code);
    ASSERT_TRUE(m.protein) << code;
    EXPECT_EQ(m.protein->nTerminal, 'D') << code;
    EXPECT_EQ(m.protein->cTerminal, 'G') << code;
    EXPECT_EQ(m.protein->Count('W'), 1u) << code;
    EXPECT_EQ(m.protein->length, 5u) << code;
    // D 115.088 + W 186.214 + A 71.079 + K 128.175 + G 57.052 = 557.608,
    // and a water of 2 x 1.008 + 15.999.
    ASSERT_TRUE(m.chainMass) << code;
    EXPECT_NEAR(*m.chainMass, 557.608 + 18.015, 1e-9) << code;
    const TProteinFigures f = ProteinFigures(*m.protein, {PkSetKind::Bjellqvist, 7.0, m.chainMass});
    EXPECT_NEAR(*f.absorbance1g.value, 5500 / 575.623, 1e-9) << code;
  }
}

TEST(ReadProperties, TheGivenStrandOfAnOligonucleotide) {
  const TMoleculeProperties ds = Read(MoleculeKind::Nucleotide, "ATGCA", "dsDNA");
  ASSERT_TRUE(ds.oligo);
  EXPECT_EQ(ds.oligo->length, 5u);  // not the partner the weighing adds
  EXPECT_TRUE(ds.doubleStrand);
  EXPECT_EQ(ds.acid, NucleicAcid::Dna);
  EXPECT_NEAR(*Extinction260(*ds.oligo, ds.acid, ds.doubleStrand).value, 99300 * 0.8042, 1e-6);

  // An RNA strand typed with T (the option allows it) is read as U.
  const TMoleculeProperties rna = Read(MoleculeKind::Nucleotide, "ATGCA", "ssRNA");
  EXPECT_EQ(rna.acid, NucleicAcid::Rna);
  EXPECT_NEAR(*Extinction260(*rna.oligo, rna.acid, false).value, 53800, 1e-6);

  const TMoleculeProperties uncertain = Read(MoleculeKind::Nucleotide, "ACGTNN", "ssDNA");
  EXPECT_EQ(uncertain.oligo->uncertain, std::vector<std::string>{"n"});
}

TEST(WaterWeight, FromTheElementTable) {
  EXPECT_NEAR(*WaterWeight(Tables().ElementTable), 18.015, 1e-12);
  EXPECT_FALSE(WaterWeight({}).has_value());
}

}  // namespace
}  // namespace ponderon
