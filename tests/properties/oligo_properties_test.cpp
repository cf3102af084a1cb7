// Oligonucleotide figures: the profile of a strand read in pieces, GC
// content, and the extinction at 260 nm against sums worked by hand from the
// nearest-neighbour and monomer values.
#include <gtest/gtest.h>

#include <string>

#include "properties/oligo_extinction.h"
#include "properties/oligo_profile.h"

namespace ponderon {
namespace {

TOligoProfile InPieces(const std::string& strand, std::size_t piece) {
  TOligoProfiler profiler;
  for (std::size_t at = 0; at < strand.size(); at += piece)
    profiler.Add(strand.data() + at, std::min(piece, strand.size() - at));
  return profiler.Finish();
}

TEST(OligoProfile, StacksEndsAndCodesInAnyPieces) {
  const std::string strand = "ATgcaNnsGT";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, strand.size()}) {
    const TOligoProfile p = InPieces(strand, piece);
    EXPECT_EQ(p.length, 10u);
    EXPECT_EQ(p.bases, (std::array<std::uint64_t, 4>{2, 1, 2, 2}));
    // AT TG GC CA, then GT after the uncertain run; none across it.
    std::array<std::uint64_t, 16> stacks{};
    stacks[4 * kA + kT] = stacks[4 * kT + kG] = stacks[4 * kG + kC] = stacks[4 * kC + kA] = 1;
    stacks[4 * kG + kT] = 1;
    EXPECT_EQ(p.stacks, stacks) << piece;
    EXPECT_EQ(p.first, kA);
    EXPECT_EQ(p.last, kT);
    EXPECT_EQ(p.uncertain, std::vector<std::string>{"n"});
    EXPECT_EQ(p.uncertainCount, 2u);
    EXPECT_EQ(p.strong, 1u);
    EXPECT_FALSE(p.Certain());
  }
}

TEST(OligoProfile, SelfComplementaryStrands) {
  struct Case {
    const char* strand;
    bool self;
  };
  const Case
      cases[] =
          {
              {"GCATGC", true},       {"gaattc", true}, {"GCAUGC", true}, {"AT", true},
              {"GCATGG", false},      {"ACGTA", false}, {"A", false},     {"", false},
              {"GCNNGC", false},  // uncertain codes never make a strand its own partner
              {"CGCGAATTCGCG", true},
          };
  for (const Case& c : cases) {
    EXPECT_EQ(ProfileOligo(c.strand).selfComplementary, c.self) << c.strand;
    EXPECT_EQ(InPieces(c.strand, 1).selfComplementary, c.self) << c.strand;
  }
  // A long palindrome, read in uneven pieces.
  std::string half;
  for (int i = 0; i < 5000; ++i) half += "ACGGT"[i % 5];
  std::string partner;
  for (auto it = half.rbegin(); it != half.rend(); ++it)
    partner += *it == 'A' ? 'T' : *it == 'T' ? 'A' : *it == 'C' ? 'G' : 'C';
  EXPECT_TRUE(InPieces(half + partner, 7).selfComplementary);
  std::string changed = half + partner;
  changed[4321] = changed[4321] == 'A' ? 'C' : 'A';
  EXPECT_FALSE(InPieces(changed, 7).selfComplementary);
}

// A strand read in parts side by side, each in pieces, and the parts taken
// over in order: the profile of the whole, the seams' stacks and the partner
// check included.
TEST(OligoProfile, PartsMergedInOrderGiveTheWhole) {
  std::string half;
  for (int i = 0; i < 40; ++i) half += "ACGGTCTA"[(i * 5 + i / 3) % 8];
  std::string partner;
  for (auto it = half.rbegin(); it != half.rend(); ++it)
    partner += *it == 'A' ? 'T' : *it == 'T' ? 'A' : *it == 'C' ? 'G' : 'C';
  const std::string strands[] = {half + partner, half + "G" + partner, "ACGNTTSWNACGT", "GC", "A"};
  for (const std::string& strand : strands) {
    const TOligoProfile whole = ProfileOligo(strand);
    for (const std::size_t parts : {std::size_t{2}, std::size_t{3}, std::size_t{7}})
      for (const std::size_t piece : {std::size_t{1}, std::size_t{5}}) {
        TOligoProfiler merged;
        const std::size_t step = std::max<std::size_t>(1, strand.size() / parts);
        for (std::size_t at = 0; at < strand.size(); at += step) {
          TOligoProfiler part;
          const std::size_t end = std::min(strand.size(), at + step);
          for (std::size_t p = at; p < end; p += piece) part.Add(strand.data() + p, std::min(piece, end - p));
          merged.Merge(part);
        }
        merged.Merge(TOligoProfiler());  // an empty part changes nothing
        const TOligoProfile m = merged.Finish();
        EXPECT_EQ(m.length, whole.length) << strand;
        EXPECT_EQ(m.bases, whole.bases) << strand;
        EXPECT_EQ(m.stacks, whole.stacks) << strand << " " << parts;
        EXPECT_EQ(m.first, whole.first) << strand;
        EXPECT_EQ(m.last, whole.last) << strand;
        EXPECT_EQ(m.uncertain, whole.uncertain) << strand;
        EXPECT_EQ(m.uncertainCount, whole.uncertainCount) << strand;
        EXPECT_EQ(m.strong, whole.strong) << strand;
        EXPECT_EQ(m.selfComplementary, whole.selfComplementary) << strand << " " << parts << " " << piece;
      }
  }
  EXPECT_TRUE(ProfileOligo(strands[0]).selfComplementary);
}

TEST(GcContent, OfTheBasesWhosePairingIsCertain) {
  struct Case {
    const char* strand;
    double percent;
    std::uint64_t leftOut;
    const char* note;
  };
  const Case cases[] = {
      {"acgt", 50.0, 0, ""},
      {"GGGC", 100.0, 0, ""},
      {"acgsw", 60.0, 0, ""},  // S pairs as G or C, W as A or T
      {"acgn", 200.0 / 3, 1, "Of the certain bases; 1 base left out (n)"},
      {"rAyyC", 50.0, 3, "Of the certain bases; 3 bases left out (r, y)"},
  };
  for (const Case& c : cases) {
    const TGcContent gc = GcContent(ProfileOligo(c.strand));
    ASSERT_TRUE(gc.known) << c.strand;
    EXPECT_NEAR(gc.percent, c.percent, 1e-9) << c.strand;
    EXPECT_EQ(gc.leftOut, c.leftOut) << c.strand;
    EXPECT_EQ(gc.note, c.note) << c.strand;
  }
  const TGcContent none = GcContent(ProfileOligo("nnrn"));
  EXPECT_FALSE(none.known);
  EXPECT_EQ(none.note, "Not given: uncertain codes n, r");
}

TEST(Extinction260, StacksLessTheInnerBases) {
  struct Case {
    const char* strand;
    NucleicAcid acid;
    bool doubleStrand;
    double extinction;
  };
  const Case cases[] = {
      // 22800 + 19000 + 17600 + 21200 - 8700 - 11500 - 7400
      {"ATGCA", NucleicAcid::Dna, false, 53000},
      // 24000 + 20000 + 17400 + 21000 - 9900 - 11500 - 7200
      {"augca", NucleicAcid::Rna, false, 53800},
      {"a", NucleicAcid::Dna, false, 15400},
      {"GC", NucleicAcid::Dna, false, 17600},
      // ATGCA and its partner TGCAT (80600 - 34300), f_AT 0.6, f_GC 0.4:
      // 99300 x (1 - (0.287 x 0.6 + 0.059 x 0.4))
      {"ATGCA", NucleicAcid::Dna, true, 99300 * 0.8042},
      // GC is its own partner: 2 x 17600 x (1 - 0.059)
      {"GC", NucleicAcid::Dna, true, 35200 * 0.941},
      // AU and its partner AU: 2 x 24000 x (1 - 0.287)
      {"AU", NucleicAcid::Rna, true, 48000 * 0.713},
  };
  for (const Case& c : cases) {
    const TFigure e = Extinction260(ProfileOligo(c.strand), c.acid, c.doubleStrand);
    ASSERT_TRUE(e.Known()) << c.strand;
    EXPECT_NEAR(*e.value, c.extinction, 1e-6) << c.strand;
  }
}

TEST(Extinction260, UncertainCodesAreNamedNotGuessed) {
  EXPECT_EQ(Extinction260(ProfileOligo("ACGN"), NucleicAcid::Dna, false).note, "Not given: uncertain code n");
  EXPECT_EQ(Extinction260(ProfileOligo("ACSWkk"), NucleicAcid::Dna, true).note,
            "Not given: uncertain codes k, s, w");
  EXPECT_EQ(Extinction260(ProfileOligo(""), NucleicAcid::Dna, false).note, "Not given: no bases");
}

TEST(A260Unit, NmolAndMicrograms) {
  EXPECT_NEAR(NmolPerA260(53000), 1e6 / 53000, 1e-12);  // 18.868 nmol
  EXPECT_NEAR(MicrogramsPerA260(53000, 1500.0), 1500.0 * 1e6 / 53000 * 1e-3, 1e-12);
}

}  // namespace
}  // namespace ponderon
