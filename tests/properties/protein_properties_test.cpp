// Protein figures against values worked by hand from the published
// parameters: the Bjellqvist and EMBOSS pK sets, Pace's extinction
// coefficients and the Kyte-Doolittle scale.
#include "properties/protein_properties.h"

#include <gtest/gtest.h>

#include <string>

namespace ponderon {
namespace {

TProteinFigures FiguresOf(const std::string& chain, std::optional<double> mass = std::nullopt,
                          double pH = 7.0) {
  return ProteinFigures(ProfileProteinText(chain), {PkSetKind::Bjellqvist, pH, mass});
}

// A lone residue with no charged side chain is neutral halfway between the
// pK of its two ends, and the first residue sets the N-terminal pK.
TEST(IsoelectricPoint, MidwayBetweenTheEndsOfALoneResidue) {
  struct Case {
    const char* chain;
    PkSetKind set;
    double pI;
  };
  const Case cases[] = {
      {"G", PkSetKind::Bjellqvist, (7.5 + 3.55) / 2},
      {"A", PkSetKind::Bjellqvist, (7.59 + 3.55) / 2},
      {"M", PkSetKind::Bjellqvist, (7.0 + 3.55) / 2},
      {"S", PkSetKind::Bjellqvist, (6.93 + 3.55) / 2},
      {"P", PkSetKind::Bjellqvist, (8.36 + 3.55) / 2},
      {"T", PkSetKind::Bjellqvist, (6.82 + 3.55) / 2},
      {"V", PkSetKind::Bjellqvist, (7.44 + 3.55) / 2},
      {"GGG", PkSetKind::Emboss, (7.5 + 3.6) / 2},
      // Only the first residue's kind counts: A inside the chain does not.
      {"GAA", PkSetKind::Bjellqvist, (7.5 + 3.55) / 2},
  };
  for (const Case& c : cases) {
    const TFigure pI = IsoelectricPoint(ProfileProteinText(c.chain), PkSet(c.set));
    ASSERT_TRUE(pI.Known()) << c.chain;
    EXPECT_NEAR(*pI.value, c.pI, 1e-4) << c.chain;
  }
}

// Henderson-Hasselbalch for each group, worked out by hand.
TEST(NetCharge, EachGroupAtItsShareOfCharge) {
  struct Case {
    const char* chain;
    double pH;
    double charge;
  };
  const Case cases[] = {
      // N-terminus at its pK (1/2), C-terminus 1/(10^-3.95 + 1).
      {"G", 7.5, 0.5 - 1 / (0.000112201845 + 1)},
      // N-terminus 1/(10^2.5 + 1), K at its pK, C-terminus almost whole.
      {"K", 10.0, -0.496847336},
      // A last D gives the C-terminus 4.55; its side chain keeps 4.05.
      {"D", 4.55, -0.260867688},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(NetCharge(ProfileProteinText(c.chain), PkSet(PkSetKind::Bjellqvist), c.pH), c.charge, 1e-8)
        << c.chain;
}

TEST(IsoelectricPoint, TheChargeIsZeroThereAndFallsThrough) {
  const TProteinProfile profile =
      ProfileProteinText("MKWVTFISLLFLFSSAYSRGVFRRDAHKSEVAHRFKDLGEENFKALVLIAFAQYLQQCPFEDHVK");
  for (const PkSetKind kind : {PkSetKind::Bjellqvist, PkSetKind::Emboss}) {
    const TFigure pI = IsoelectricPoint(profile, PkSet(kind));
    ASSERT_TRUE(pI.Known());
    EXPECT_GT(NetCharge(profile, PkSet(kind), *pI.value - 0.001), 0.0);
    EXPECT_LT(NetCharge(profile, PkSet(kind), *pI.value + 0.001), 0.0);
  }
}

// Past 101 arginines the chain stays positive at pH 14 (each R keeps
// 1/101 of its charge, the C-terminus takes one away).
TEST(IsoelectricPoint, SaidWhenOutsideTheRange) {
  const TFigure high =
      IsoelectricPoint(ProfileProteinText(std::string(200, 'R')), PkSet(PkSetKind::Bjellqvist));
  EXPECT_FALSE(high.Known());
  EXPECT_EQ(high.note, "Not given: above pH 14");
  const TFigure fine =
      IsoelectricPoint(ProfileProteinText(std::string(50, 'R')), PkSet(PkSetKind::Bjellqvist));
  EXPECT_TRUE(fine.Known());
}

TEST(Extinction280, TryptophanTyrosineAndPairedCysteines) {
  struct Case {
    const char* chain;
    std::uint64_t reduced, cystines;
  };
  const Case cases[] = {
      {"GAG", 0, 0},   {"WYC", 6990, 6990}, {"WWYCC", 12490, 12615},
      {"CCC", 0, 125}, {"CCCC", 0, 250},    {"YYYY", 5960, 5960},
  };
  for (const Case& c : cases) {
    const TProteinFigures f = FiguresOf(c.chain);
    ASSERT_TRUE(f.extinction280.Known()) << c.chain;
    EXPECT_EQ(*f.extinction280.value, static_cast<double>(c.reduced)) << c.chain;
    EXPECT_EQ(*f.extinction280Cystines.value, static_cast<double>(c.cystines)) << c.chain;
  }
}

TEST(Absorbance, ExtinctionOverTheChainMass) {
  const TProteinFigures f = FiguresOf("WWYCC", 12490.0);
  EXPECT_DOUBLE_EQ(*f.absorbance1g.value, 1.0);
  EXPECT_DOUBLE_EQ(*f.absorbance1gCystines.value, 12615.0 / 12490.0);
  EXPECT_EQ(FiguresOf("WWYCC").absorbance1g.note, "Not given: no weight");
}

TEST(Gravy, MeanOfTheKyteDoolittleValues) {
  struct Case {
    const char* chain;
    double gravy;
  };
  const Case cases[] = {
      {"AR", (1.8 - 4.5) / 2},
      {"IVL", (4.5 + 4.2 + 3.8) / 3},
      {"ACDEFGHIKLMNPQRSTVWY", (1.8 + 2.5 - 3.5 - 3.5 + 2.8 - 0.4 - 3.2 + 4.5 - 3.9 + 3.8 + 1.9 - 3.5 - 1.6 -
                                3.5 - 4.5 - 0.8 - 0.7 + 4.2 - 0.9 - 1.3) /
                                   20},
  };
  for (const Case& c : cases) EXPECT_NEAR(*FiguresOf(c.chain).gravy.value, c.gravy, 1e-12) << c.chain;
}

// Each code that is no standard residue leaves out what it could change,
// and only that, naming itself.
TEST(ProteinFigures, CodesThatCannotBeCountedLeaveOutWhatTheyTouch) {
  const TProteinFigures b = FiguresOf("WAB", 300.0);
  EXPECT_EQ(b.isoelectricPoint.note, "Not given: uncertain code B");
  EXPECT_EQ(b.charge.note, "Not given: uncertain code B");
  EXPECT_EQ(*b.extinction280.value, 5500.0);
  EXPECT_EQ(b.absorbance1g.note, "Not given: uncertain code B");  // the weight leaves B out
  EXPECT_EQ(b.gravy.note, "Not given: uncertain code B");

  const TProteinFigures x = FiguresOf("WXAZX", 300.0);
  EXPECT_EQ(x.isoelectricPoint.note, "Not given: uncertain codes X, Z");
  EXPECT_EQ(x.extinction280.note, "Not given: uncertain code X");
  EXPECT_EQ(x.absorbance1g.note, "Not given: uncertain code X");

  const TProteinFigures j = FiguresOf("GJW", 300.0);
  EXPECT_TRUE(j.isoelectricPoint.Known());  // I and L are both neutral
  EXPECT_EQ(j.absorbance1g.note, "Not given: uncertain code J");
  EXPECT_EQ(j.gravy.note, "Not given: uncertain code J");

  const TProteinFigures u = FiguresOf("GUW", 300.0);
  EXPECT_EQ(u.isoelectricPoint.note, "Not given: no value for U");
  EXPECT_DOUBLE_EQ(*u.absorbance1g.value, 5500.0 / 300.0);  // U is weighed
  EXPECT_EQ(u.gravy.note, "Not given: no value for U");

  const TProteinFigures both = FiguresOf("BOU");
  EXPECT_EQ(both.isoelectricPoint.note, "Not given: uncertain code B; no values for O, U");
}

TEST(ProteinFigures, AnEmptyChainHasNone) {
  const TProteinFigures f = FiguresOf("");
  EXPECT_FALSE(f.isoelectricPoint.Known());
  EXPECT_FALSE(f.extinction280.Known());
  EXPECT_EQ(f.gravy.note, "Not given: no residues");
}

}  // namespace
}  // namespace ponderon
