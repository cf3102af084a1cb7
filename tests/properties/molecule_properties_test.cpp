// The molecule of a weighing, read for the lab figures: the ends of a chain
// in either code kind, the free chain's mass from the element table, and the
// given strand of an oligonucleotide without its derived partner.
#include "properties/molecule_properties.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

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

// A record read in pieces of any size gives the ends of the whole chain.
TEST(ProteinEnds, OfAChainReadInPieces) {
  struct Case {
    const char* code;
    std::string chain;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"1-letter code", "MKWVTFD", "M", "D"},
      {"1-letter code", "Y", "Y", "Y"},
      {"3-letters code", "AspTrpAlaLysGly", "Asp", "Gly"},
      {"3-letters code", "Trp", "Trp", "Trp"},
  };
  for (const Case& c : cases)
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{4}, c.chain.size()}) {
      TProteinEnds ends(ParseCodeKind(c.code));
      for (std::size_t at = 0; at < c.chain.size(); at += piece)
        ends.Add(c.chain.data() + at, std::min(piece, c.chain.size() - at));
      EXPECT_EQ(ends.First(), c.first) << c.chain << " " << piece;
      EXPECT_EQ(ends.Last(), c.last) << c.chain << " " << piece;
    }
  // Parts read side by side and taken over in order, a part shorter than a
  // code among them.
  for (const auto& [code, parts, first, last] :
       {std::tuple<const char*, std::vector<std::string>, const char*, const char*>{
            "3-letters code", {"AspT", "r", "pAlaG", "ly"}, "Asp", "Gly"},
        {"3-letters code", {"A", "s", "pTrp"}, "Asp", "Trp"},
        {"1-letter code", {"M", "", "KW"}, "M", "W"}}) {
    TProteinEnds merged(ParseCodeKind(code));
    for (const std::string& text : parts) {
      TProteinEnds part(ParseCodeKind(code));
      part.Add(text.data(), text.size());
      merged.Merge(part);
    }
    EXPECT_EQ(merged.First(), first);
    EXPECT_EQ(merged.Last(), last);
  }
  // The profile takes its ends from them.
  const TCodeKind three = ParseCodeKind("3-letters code");
  TProteinEnds ends(three);
  ends.Add("AspTrpGly", 9);
  const TProtein protein{3, {{}, {"Asp", 1}, {"Trp", 1}, {"Gly", 1}}};
  const TProteinProfile p = ProfileProtein(three, protein, ends, Tables().AminoAcidTable);
  EXPECT_EQ(p.nTerminal, 'D');
  EXPECT_EQ(p.cTerminal, 'G');
  EXPECT_EQ(p.Count('W'), 1u);
}

TEST(WaterWeight, FromTheElementTable) {
  EXPECT_NEAR(*WaterWeight(Tables().ElementTable), 18.015, 1e-12);
  EXPECT_FALSE(WaterWeight({}).has_value());
}

}  // namespace
}  // namespace ponderon
