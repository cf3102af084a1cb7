// Melting temperatures worked by hand from the nearest-neighbour parameters
// (SantaLucia 1998, Xia et al. 1998) and the salt corrections of SantaLucia
// (1998) and Owczarzy et al. (2008).
#include "properties/melting.h"

#include <gtest/gtest.h>

namespace ponderon {
namespace {

TEST(DuplexEnergy, StacksEndsAndSymmetry) {
  // GC CA AT TG GC with two G-C ends and the symmetry term.
  const TDuplexEnergy dna = DuplexEnergy(ProfileOligo("GCATGC"), NucleicAcid::Dna);
  EXPECT_NEAR(dna.enthalpy, -9.8 - 8.5 - 7.2 - 8.5 - 9.8 + 2 * 0.1, 1e-9);
  EXPECT_NEAR(dna.entropy, -24.4 - 22.7 - 20.4 - 22.7 - 24.4 + 2 * -2.8 - 1.4, 1e-9);
  // CG GT TT TG(=CA) GA, one G-C and one A-T end.
  const TDuplexEnergy mixed = DuplexEnergy(ProfileOligo("CGTTGA"), NucleicAcid::Dna);
  EXPECT_NEAR(mixed.enthalpy, -10.6 - 8.4 - 7.9 - 8.5 - 8.2 + 0.1 + 2.3, 1e-9);
  EXPECT_NEAR(mixed.entropy, -27.2 - 22.4 - 22.2 - 22.7 - 22.2 - 2.8 + 4.1, 1e-9);
  // RNA: initiation 3.61/-1.5, two A-U ends.
  const TDuplexEnergy rna = DuplexEnergy(ProfileOligo("AUGA"), NucleicAcid::Rna);
  EXPECT_NEAR(rna.enthalpy, 3.61 - 9.38 - 10.44 - 12.44 + 2 * 3.72, 1e-9);
  EXPECT_NEAR(rna.entropy, -1.5 - 26.7 - 26.9 - 32.5 + 2 * 10.5, 1e-9);
}

TEST(MeltingTemperature, ByNearestNeighboursUnderTheConditions) {
  struct Case {
    const char* strand;
    NucleicAcid acid;
    Pairing pairing;
    TMeltingConditions conditions;
    double tm;
  };
  // Tm = 1000 dH / (dS + 0.368 (N - 1) ln[Na+] + 1.987 ln Ct) - 273.15,
  // Ct the strand for a self-complementary or excess strand, half of it for
  // two equal strands; with Mg2+, 1/Tm = 1/Tm(1 M) + the Owczarzy terms.
  const Case cases[] = {
      {"GCATGC", NucleicAcid::Dna, Pairing::SingleInExcess, {}, 3.99541839},
      {"GCATGC", NucleicAcid::Dna, Pairing::DoubleStrand, {}, 3.99541839},  // its own partner either way
      {"CGTTGA", NucleicAcid::Dna, Pairing::SingleInExcess, {}, -0.51561142},
      {"CGTTGA", NucleicAcid::Dna, Pairing::DoubleStrand, {}, -2.97794660},
      {"GCAUGC", NucleicAcid::Rna, Pairing::SingleInExcess, {}, 19.25382385},
      // sqrt(Mg)/Na+ 0.89: the Mg2+ terms with the Na+-dependent a, d, g.
      {"GCATGC", NucleicAcid::Dna, Pairing::SingleInExcess, {50, 2, 0, 250}, 9.73718228},
      // 0.2: the monovalent term alone.
      {"GCATGC", NucleicAcid::Dna, Pairing::SingleInExcess, {50, 0.1, 0, 250}, 4.72027527},
      // 14: the Mg2+ terms as published.
      {"GCATGC", NucleicAcid::Dna, Pairing::SingleInExcess, {10, 20, 0, 250}, 17.97750013},
      // dNTPs bind Mg2+: 1.22 mM of 2 mM left free.
      {"GCATGC", NucleicAcid::Dna, Pairing::SingleInExcess, {50, 2, 0.8, 250}, 7.19053350},
  };
  for (const Case& c : cases) {
    const TFigure tm = MeltingTemperature(ProfileOligo(c.strand), c.acid, c.pairing, c.conditions);
    ASSERT_TRUE(tm.Known()) << c.strand << " " << tm.note;
    EXPECT_NEAR(*tm.value, c.tm, 1e-6) << c.strand;
  }
}

TEST(MeltingTemperature, RisesWithSaltAndStrand) {
  const TOligoProfile p = ProfileOligo("AGCTTGCATGCCTGCAGGTC");
  auto tm = [&](TMeltingConditions c) {
    return *MeltingTemperature(p, NucleicAcid::Dna, Pairing::SingleInExcess, c).value;
  };
  EXPECT_LT(tm({50, 0, 0, 250}), tm({100, 0, 0, 250}));
  EXPECT_LT(tm({50, 0, 0, 250}), tm({50, 0, 0, 1000}));
  EXPECT_LT(tm({50, 0, 0, 250}), tm({50, 1.5, 0, 250}));
  EXPECT_LT(tm({50, 1.5, 0.6, 250}), tm({50, 1.5, 0, 250}));
}

TEST(MeltingTemperature, LeftOutWithAReason) {
  struct Case {
    const char* strand;
    TMeltingConditions conditions;
    const char* note;
  };
  const Case cases[] = {
      {"ACGNTR", {}, "Not given: uncertain codes n, r"},
      {"ACGS", {}, "Not given: uncertain code s"},
      {"A", {}, "Not given: fewer than two bases"},
      {"", {}, "Not given: fewer than two bases"},
      {"ACGT", {0, 0, 0, 250}, "Not given: Na+ or Mg2+ must be more than 0"},
      {"ACGT", {50, -1, 0, 250}, "Not given: salt concentrations must be numbers of 0 or more"},
      {"ACGT", {50, 0, 0, 0}, "Not given: the strand concentration must be more than 0"},
  };
  for (const Case& c : cases) {
    const TFigure tm =
        MeltingTemperature(ProfileOligo(c.strand), NucleicAcid::Dna, Pairing::SingleInExcess, c.conditions);
    EXPECT_FALSE(tm.Known()) << c.strand;
    EXPECT_EQ(tm.note, c.note) << c.strand;
  }
  // Mg2+ alone is enough.
  EXPECT_TRUE(
      MeltingTemperature(ProfileOligo("ACGT"), NucleicAcid::Dna, Pairing::SingleInExcess, {0, 2, 0, 250})
          .Known());
}

}  // namespace
}  // namespace ponderon
