// Ions of a molecule: the adducts' m/z worked by hand from the isotope masses
// (1H 1.00782503227, 12C 12, 14N 14.0030740042, 16O 15.9949146202, 23Na
// 22.989769282, 39K 38.963706493, 35Cl 34.96885273, 37Cl 36.96590264, 56Fe
// 55.9349363) and the electron, 0.000548579909065 u: m/z = (n M + the
// adduct's atoms - z electrons) / |z|.
#include "masses/ions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "masses/labelled_masses.h"
#include "masses/masses_test_support.h"

namespace ponderon {
namespace {

using test::Formula;

// Caffeine, C8H10N4O2: M = 96 + 10.0782503227 + 56.0122960168 + 31.9898292404
// = 194.0803755799.
const TLabelledFormula kCaffeine{Formula("C8H10N4O2"), {}};

TIon IonOfText(const TLabelledFormula& molecule, const std::string& text, bool mostAbundant = false) {
  const TOutcome<TAdduct> adduct = ParseAdduct(text);
  EXPECT_TRUE(adduct) << adduct.message;
  if (!adduct) return {};
  const TOutcome<TIon> ion = IonOf(molecule, *adduct, mostAbundant);
  EXPECT_TRUE(ion) << ion.message;
  return ion ? *ion : TIon{};
}

TEST(Ions, EveryCommonAdductOfCaffeine) {
  struct Case {
    const char* name;
    int charge;
    double mz;
  };
  // e.g. [M+Na]+ = 194.0803755799 + 22.989769282 - 0.000548579909 = 217.069596;
  // [M+HCOO]- = (M + 12 + 1.00782503227 + 2 x 15.9949146202 + e) = 239.078578.
  const Case cases[] = {
      {"[M+H]+", 1, 195.087652},       {"[M+Na]+", 1, 217.069596},  {"[M+K]+", 1, 233.043533},
      {"[M+NH4]+", 1, 212.114201},     {"[M+2H]2+", 2, 98.047464},  {"[M+H+Na]2+", 2, 109.038436},
      {"[M+3H]3+", 3, 65.700735},      {"[2M+H]+", 1, 389.168028},  {"[2M+Na]+", 1, 411.149972},
      {"[M-H]-", -1, 193.073099},      {"[M+Cl]-", -1, 229.049777}, {"[M+HCOO]-", -1, 239.078578},
      {"[M+CH3COO]-", -1, 253.094228}, {"[M-2H]2-", -2, 96.032911}, {"[2M-H]-", -1, 387.153475},
  };
  const std::vector<TAdduct>& common = CommonAdducts();
  ASSERT_EQ(common.size(), std::size(cases));
  for (std::size_t i = 0; i < common.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(common[i].Name, c.name);
    const TOutcome<TIon> ion = IonOf(kCaffeine, common[i], false);
    ASSERT_TRUE(ion) << ion.message;
    EXPECT_EQ(ion->Name, c.name);
    EXPECT_EQ(ion->Charge, c.charge) << c.name;
    EXPECT_NEAR(ion->MonoisotopicMz, c.mz, 6e-7) << c.name;
  }
}

TEST(Ions, ProtonLaddersToTenCharges) {
  const std::vector<TAdduct> up = ProtonLadder(false);
  const std::vector<TAdduct> down = ProtonLadder(true);
  ASSERT_EQ(up.size(), 10u);
  ASSERT_EQ(down.size(), 10u);
  EXPECT_EQ(up[0].Name, "[M+H]+");
  EXPECT_EQ(up[9].Name, "[M+10H]10+");
  EXPECT_EQ(down[1].Name, "[M-2H]2-");
  // (M + 10 x 1.00782503227 - 10 e) / 10 and (M - 10 x 1.00782503227 + 10 e) / 10.
  EXPECT_NEAR(IonOf(kCaffeine, up[9], false)->MonoisotopicMz, 20.415314, 6e-7);
  EXPECT_NEAR(IonOf(kCaffeine, down[9], false)->MonoisotopicMz, 18.400761, 6e-7);
  EXPECT_EQ(IonOf(kCaffeine, down[9], false)->Charge, -10);
}

TEST(Ions, AllIsTheCommonAdductsThenTheLaddersWithoutRepeats) {
  const std::vector<TAdduct> all = AllAdducts();
  const std::vector<TAdduct>& common = CommonAdducts();
  // 15 common ones; the ladders add z = 4..10 above and 3..10 below.
  ASSERT_EQ(all.size(), 15u + 7u + 8u);
  for (std::size_t i = 0; i < common.size(); ++i) EXPECT_EQ(all[i].Name, common[i].Name);
  EXPECT_EQ(all[15].Name, "[M+4H]4+");
  EXPECT_EQ(all[22].Name, "[M-3H]3-");
  EXPECT_EQ(all.back().Name, "[M-10H]10-");
}

TEST(Ions, NamesAsUsersWriteThem) {
  struct Case {
    const char* text;
    const char* name;
    int charge;
    int multimer;
    double mz;  // of caffeine
  };
  const Case cases[] = {
      {"M+H", "[M+H]+", 1, 1, 195.087652},
      {"M+Na", "[M+Na]+", 1, 1, 217.069596},
      {"2M+H", "[2M+H]+", 1, 2, 389.168028},
      {"M-2H", "[M-2H]2-", -2, 1, 96.032911},
      {"M+H+Na", "[M+H+Na]2+", 2, 1, 109.038436},
      {"[M+2H]2+", "[M+2H]2+", 2, 1, 98.047464},
      {"[M+2H]+2", "[M+2H]2+", 2, 1, 98.047464},
      {" M+HCOO ", "[M+HCOO]-", -1, 1, 239.078578},
      {"M\u2212H", "[M-H]-", -1, 1, 193.073099},
      // M - e, the radical cation.
      {"[M]+", "[M]+", 1, 1, 194.079827},
      // M + H - H2O - e: 194.0803755799 - 1.00782503227 - 15.9949146202 - e.
      {"[M+H-H2O]+", "[M+H-H2O]+", 1, 1, 177.077087},
      // (M + 55.9349363 - 3 e) / 3, a charge the groups leave open.
      {"[M+Fe]3+", "[M+Fe]3+", 3, 1, 83.337889},
      // The bounds: (M - 1000 e) / 1000, and 100 molecules with one proton.
      {"[M]1000+", "[M]1000+", 1000, 1, 0.193532},
      {"100M+H", "[100M+H]+", 1, 100, 19409.044834},
  };
  for (const Case& c : cases) {
    const TOutcome<TAdduct> adduct = ParseAdduct(c.text);
    ASSERT_TRUE(adduct) << c.text << ": " << adduct.message;
    EXPECT_EQ(adduct->Name, c.name) << c.text;
    EXPECT_EQ(adduct->Charge, c.charge) << c.text;
    EXPECT_EQ(adduct->Multimer, c.multimer) << c.text;
    EXPECT_NEAR(IonOf(kCaffeine, *adduct, false)->MonoisotopicMz, c.mz, 6e-7) << c.text;
  }
}

TEST(Ions, TextsThatAreNoIonSaySo) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"M+H2O", "The ion \"M+H2O\" has no charge that can be worked out: write it, as in [M+X]2+"},
      {"M+H+Fe", "The ion \"M+H+Fe\" has no charge that can be worked out: write it, as in [M+X]2+"},
      {"[M+H]2-", "The ion \"[M+H]2-\" cannot carry that charge: its groups carry 1+"},
      {"M+Xx", "The ion \"M+Xx\" holds Xx, which is no element with isotope data"},
      {"M+Tc", "The ion \"M+Tc\" holds Tc, which is no element with isotope data"},
      {"[M+H", "The ion \"[M+H\" does not read as an ion: a \"]\" is missing after its groups"},
      {"H+M", "The ion \"H+M\" does not read as an ion: write it as M+H, [M+Na]+ or 2M-H"},
      {"M+", "The ion \"M+\" has a sign without a group after it"},
      {"M++H", "The ion \"M++H\" has a sign without a group after it"},
      {"M+0H", "The ion \"M+0H\" has a count of another shape"},
      {"M+H2", "The ion \"M+H2\" has no charge that can be worked out: write it, as in [M+X]2+"},
      {"[M+H]x", "The ion \"[M+H]x\" has a charge of another shape: write it as +, 2+, - or 3-"},
      {"[M+H]+-", "The ion \"[M+H]+-\" has a charge of another shape: write it as +, 2+, - or 3-"},
      {"101M+H", "The ion \"101M+H\" has more than 100 molecules"},
      {"[M]1001+", "The ion \"[M]1001+\" has a charge past 1000"},
      {"M+1001H", "The ion \"M+1001H\" has a charge past 1000"},
      {"M-9999H-9999H", "The ion \"M-9999H-9999H\" has a charge past 1000"},
      {"", "The ion \"\" does not read as an ion: write it as M+H, [M+Na]+ or 2M-H"},
  };
  for (const Case& c : cases) {
    const TOutcome<TAdduct> adduct = ParseAdduct(c.text);
    EXPECT_FALSE(adduct) << c.text;
    EXPECT_EQ(adduct.message, c.message) << c.text;
  }
}

TEST(Ions, ListsOfIons) {
  const TOutcome<std::vector<TAdduct>> two = ParseAdducts("M+H, M+Na,M+H [2M-H]-");
  ASSERT_TRUE(two) << two.message;
  ASSERT_EQ(two->size(), 3u);
  EXPECT_EQ((*two)[1].Name, "[M+Na]+");
  EXPECT_EQ((*two)[2].Name, "[2M-H]-");
  EXPECT_EQ(ParseAdducts(" ALL ")->size(), AllAdducts().size());
  EXPECT_EQ(ParseAdducts(" , ").message, "No ion is given: name one, as M+H, or all");
  EXPECT_EQ(ParseAdducts("M+H,M+Q").message,
            "The ion \"M+Q\" holds Q, which is no element with isotope data");
}

TEST(Ions, AnIonCannotTakeAwayAtomsTheMoleculeLacks) {
  const TLabelledFormula salt{Formula("ClNa"), {}};
  const TOutcome<TIon> none = IonOf(salt, *ParseAdduct("M-H"), false);
  EXPECT_EQ(none.message, "[M-H]- needs 1 atom of H; the molecule has none");
  const TLabelledFormula hydrogen{Formula("H2"), {}};
  EXPECT_EQ(IonOf(hydrogen, *ParseAdduct("M-3H"), false).message,
            "[M-3H]3- needs 3 atoms of H; the molecule has 2");
  // Two molecules have the atoms one lacks.
  EXPECT_TRUE(IonOf(hydrogen, *ParseAdduct("[2M-3H]3-"), false));
  EXPECT_EQ(IonOf({}, *ParseAdduct("M+H"), false).message, kEmptyFormulaMessage);
  EXPECT_EQ(IonOf(hydrogen, *ParseAdduct("[M-2H]2-"), false).message, "[M-2H]2- leaves no atoms");
}

TEST(Ions, TheMostAbundantMzIsThatOfTheIonsOwnTallestPeak) {
  // CHCl3 alone is tallest with three 35Cl (0.758^3 = 0.435 against
  // 3 x 0.758^2 x 0.242 = 0.417); its [M+Cl]- CHCl4- with one 37Cl (4 x 0.758^3
  // x 0.242 = 0.422 against 0.758^4 = 0.329): 12 + 1.00782503227 + 3 x
  // 34.96885273 + 36.96590264 + e.
  const TLabelledFormula chloroform{Formula("CHCl3"), {}};
  const TIon ion = IonOfText(chloroform, "M+Cl", true);
  EXPECT_NEAR(ion.MonoisotopicMz, 152.883785, 6e-7);
  EXPECT_NEAR(ion.MostAbundantMz, 154.880834, 2e-6);
  EXPECT_EQ(ion.Nominal, 153);
  // Caffeine's tallest peak is its monoisotopic one, at every charge.
  const TIon twice = IonOfText(kCaffeine, "M+2H", true);
  EXPECT_NEAR(twice.MostAbundantMz, twice.MonoisotopicMz, 1e-5);
  EXPECT_TRUE(std::isnan(IonOfText(kCaffeine, "M+H").MostAbundantMz));
}

TEST(Ions, EveryMoleculeOfAMultimerCarriesTheLabels) {
  // Lysine C6H14N2O2, 146.105528, labelled 13C6 15N2: + 6 x 1.0033548352 + 2 x
  // 0.9970348952 = 154.119727; [2M+H]+ = 2 x 154.119727 + 1.00782503227 - e.
  const TLabelledFormula heavy{Formula("C6H14N2O2"), {{"C", 13, 6}, {"N", 15, 2}}};
  const TIon ion = IonOfText(heavy, "2M+H", true);
  EXPECT_NEAR(ion.MonoisotopicMz, 309.246729, 6e-7);
  EXPECT_EQ(ion.Formula.Labels, (TLabels{{"C", 13, 12}, {"N", 15, 4}}));
  EXPECT_EQ(HillText(ion.Formula.Formula), "C12H29N4O4");
  // 2 x (146 + 8) + 1.
  EXPECT_EQ(ion.Nominal, 309);
}

TEST(Ions, PeaksOfAnIonCarryTheIonsNominalMass) {
  const TIon ion = IonOfText(kCaffeine, "M+2H");
  const TOutcome<std::vector<TIonPeak>> peaks = IonPeaks(ion);
  ASSERT_TRUE(peaks) << peaks.message;
  // C8H12N4O2 2+: 96 + 12 + 56 + 32.
  EXPECT_EQ(peaks->front().Nucleons, 196);
  EXPECT_NEAR(peaks->front().Mz, 98.047464, 6e-7);
  EXPECT_EQ((*peaks)[1].Nucleons, 197);
  // One nominal mass up, its most probable composition holds one 13C:
  // (194.0803755799 + 13.0033548352 - 12 + 2 x 1.00782503227 - 2 e) / 2.
  const TOutcome<std::vector<TIonPeak>> fine = IonFineStructure(ion, 197, 1e-4);
  ASSERT_TRUE(fine) << fine.message;
  const auto top = std::max_element(fine->begin(), fine->end(), [](const TIonPeak& a, const TIonPeak& b) {
    return a.Abundance < b.Abundance;
  });
  EXPECT_EQ(top->Nucleons, 197);
  EXPECT_NEAR(top->Abundance, 100.0, 1e-9);
  EXPECT_NEAR(top->Mz, 98.549142, 6e-7);
  EXPECT_EQ(
      IonFineStructure(ion, 150, 1e-4).message,
      "No isotopic composition of nominal mass 150 lies above the threshold 0.0001; lower the threshold");
  EXPECT_EQ(SticksOf(*fine).size(), fine->size());
}

}  // namespace
}  // namespace ponderon
