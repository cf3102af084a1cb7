// The masses window's ion rules without a widget: the ion shown first, the
// Ions table with an ion that cannot form, the peaks table naming its
// species, the measured m/z as typed and the table of its errors.
#include "ui/masses_ions.h"

#include <gtest/gtest.h>

namespace ponderon {
namespace {

const TSeparators kGerman{",", "."};

TAdduct Parsed(const char* text) {
  TOutcome<TAdduct> adduct = ParseAdduct(text);
  EXPECT_TRUE(adduct) << text << ": " << adduct.message;
  return *adduct.value;
}

TEST(MassesIons, FirstIonFollowsTheKind) {
  const std::vector<TAdduct> all = AllAdducts();
  EXPECT_EQ(all[FirstIon(MoleculeKind::Formula, all)].Name, "[M+H]+");
  EXPECT_EQ(all[FirstIon(MoleculeKind::Protein, all)].Name, "[M+H]+");
  EXPECT_EQ(all[FirstIon(MoleculeKind::Nucleotide, all)].Name, "[M-H]-");
  // A list without either starts at its first ion.
  EXPECT_EQ(FirstIon(MoleculeKind::Nucleotide, {Parsed("M+Na")}), 0U);
  EXPECT_EQ(FirstIon(MoleculeKind::Formula, {}), 0U);
}

// NaCl by hand: 22.98976928 + 34.96885268 = 57.95862196; [M+Na]+ adds Na
// and gives an electron: 57.95862196 + 22.98976928 - 0.00054858 = 80.94784266.
TEST(MassesIons, IonsTableSaysWhyAnIonCannotForm) {
  const TLabelledFormula nacl{TFormula{{{"Cl", 1}, {"Na", 1}}}, {}};
  const std::vector<TAdduct> adducts{Parsed("M+Na"), Parsed("M-H"), Parsed("[M+2Na]2+")};
  std::vector<TOutcome<TIon>> ions;
  for (const TAdduct& adduct : adducts) ions.push_back(IonOf(nacl, adduct, false));
  const TMassesTable table = IonsGrid(adducts, ions, {});
  ASSERT_EQ(table.rows.size(), 3U);
  EXPECT_EQ(table.rows[0][0], "[M+Na]+");
  EXPECT_EQ(table.rows[0][1], "1+");
  EXPECT_EQ(table.rows[0][2], "80.947843");
  EXPECT_EQ(table.rows[1][0], "[M-H]-");
  EXPECT_EQ(table.rows[1][1], "1-");
  EXPECT_NE(table.rows[1][2].find("H"), std::string::npos) << table.rows[1][2];
  // (57.95862196 + 2 x 22.98976928 - 2 x 0.00054858) / 2 = 51.96853168.
  EXPECT_EQ(table.rows[2][1], "2+");
  EXPECT_EQ(table.rows[2][2], "51.968532");
  // Not asked for: the most abundant m/z is blank, not "nan".
  EXPECT_EQ(table.rows[0][3].find("nan"), std::string::npos);
}

TEST(MassesIons, PeaksTableNamesTheSpeciesOfItsNominalMass) {
  const std::vector<TPlotPeak> peaks{{1001.0, 100.0, 2002}, {1001.50168, 12.345, 2003}};
  TIon ion;
  ion.Name = "[M+2H]2+";
  ion.Charge = 2;
  EXPECT_EQ(PeaksGrid(peaks, &ion, 4, {}).copyText,
            "m/z\tNominal mass of [M+2H]2+ (z = 2)\tAbundance (%)\n"
            "1001.0000\t2002\t100.00\n1001.5017\t2003\t12.35\n");
  EXPECT_EQ(PeaksGrid(peaks, nullptr, 4, kGerman).rows[0],
            (std::vector<std::string>{"1.001,0000", "2.002", "100,00"}));
  EXPECT_EQ(PeaksGrid(peaks, nullptr, 4, {}).header[1], "Nominal mass of M");
  EXPECT_EQ(PeakAxisTitle(&ion), "m/z of [M+2H]2+");
  EXPECT_EQ(PeakAxisTitle(nullptr), "Mass (u)");
}

TEST(MassesIons, PlotPeaksOfAnIonAreAtItsMz) {
  TIsotopePattern pattern;
  pattern.Peaks.push_back({});
  pattern.Peaks[0].Mass = 1000.0;
  pattern.Peaks[0].Nucleons = 1000;
  pattern.Peaks[0].Abundance = 100.0;
  TIon ion;
  ion.Charge = -2;
  // (1000 + 2 electrons) / 2.
  EXPECT_DOUBLE_EQ(PlotPeaks(pattern, &ion)[0].x, 500.000548579909065);
  EXPECT_DOUBLE_EQ(PlotPeaks(pattern, nullptr)[0].x, 1000.0);
}

TEST(MassesIons, MeasuredMzAsTyped) {
  struct Case {
    const char* text;
    TSeparators separators;
    double value;  // 0 for refused
  };
  const Case cases[] = {
      {"195.0877", {}, 195.0877},
      {"  195.0877\t", {}, 195.0877},
      {"195,0877", kGerman, 195.0877},
      {"195.0877", kGerman, 195.0877},  // a point reads everywhere
      {"195", {}, 195.0},
      {"1,163.63", {}, 0},  // no digit groups: 1,163 could be either
      {"1.163,63", kGerman, 0},
      {"195,0877", {}, 0},
      {"", {}, 0},
      {"   ", {}, 0},
      {"0", {}, 0},
      {"-195.1", {}, 0},
      {"+195.1", {}, 0},
      {"1e3", {}, 0},
      {"inf", {}, 0},
      {"nan", {}, 0},
      {"195.08.77", {}, 0},
      {"abc", {}, 0},
  };
  for (const Case& c : cases) {
    const TOutcome<double> read = ReadMeasuredMz(c.text, c.separators);
    if (c.value > 0) {
      ASSERT_TRUE(read) << c.text << ": " << read.message;
      EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
    } else {
      EXPECT_FALSE(read) << c.text;
      EXPECT_FALSE(read.message.empty()) << c.text;
    }
  }
  EXPECT_NE(ReadMeasuredMz("abc", kGerman).message.find("195,0877"), std::string::npos);
}

TEST(MassesIons, ErrorsTableSignsEachError) {
  const std::vector<TMzError> errors{{"[M+H]+", 1, 195.087652, 1.7837, 0.348},
                                     {"[M+Na]+", 1, 217.069596, -0.0004, -0.00004},
                                     {"[M+2H]2+", 2, 98.047464, -49.25, -9.657}};
  const TMassesTable table = MzErrorsGrid(errors, {});
  EXPECT_EQ(table.copyText,
            "Ion\tm/z (monoisotopic)\tError (ppm)\tError (mDa)\n"
            "[M+H]+\t195.087652\t+1.78\t+0.348\n"
            "[M+Na]+\t217.069596\t0.00\t0.000\n"
            "[M+2H]2+\t98.047464\t-49.25\t-9.657\n");
  EXPECT_EQ(MzErrorsGrid(errors, kGerman).rows[0][2], "+1,78");
}

TEST(MassesIons, FormedIonsLeavesOutThoseThatCannotForm) {
  std::vector<TOutcome<TIon>> ions;
  TIon ion;
  ion.Name = "[M+Na]+";
  ions.push_back(TOutcome<TIon>::Of(ion));
  ions.push_back(TOutcome<TIon>::Failed("no"));
  const std::vector<TIon> formed = FormedIons(ions);
  ASSERT_EQ(formed.size(), 1U);
  EXPECT_EQ(formed[0].Name, "[M+Na]+");
}

// [M+Na]+ of NaCl at 80.94784266 (above): 80.9479 lies 0.00005734 above it,
// 0.71 ppm and 0.057 mDa; the ion that did not form is left out.
TEST(MassesIons, ErrorsOfTheMeasuredMzAsTyped) {
  TIon sodiated;
  sodiated.Name = "[M+Na]+";
  sodiated.Charge = 1;
  sodiated.MonoisotopicMz = 80.94784266;
  const std::vector<TOutcome<TIon>> ions{TOutcome<TIon>::Of(sodiated), TOutcome<TIon>::Failed("no H")};
  const TMassesTable errors = MeasuredErrorsGrid(" 80.9479 ", ions, {});
  ASSERT_EQ(errors.rows.size(), 1U);
  EXPECT_EQ(errors.rows[0], (std::vector<std::string>{"[M+Na]+", "80.947843", "+0.71", "+0.057"}));
  EXPECT_EQ(MeasuredErrorsGrid("80,9479", ions, kGerman).rows[0][2], "+0,71");

  // Text that is no m/z, and an m/z with no ion to hold it against: the one
  // row says why, under the table's own header.
  for (const TMassesTable& refused :
       {MeasuredErrorsGrid("80.9.479", ions, {}), MeasuredErrorsGrid("-5", ions, {}),
        MeasuredErrorsGrid("80.9479", {TOutcome<TIon>::Failed("no H")}, {})}) {
    EXPECT_EQ(refused.header, errors.header);
    ASSERT_EQ(refused.rows.size(), 1U);
    EXPECT_FALSE(refused.rows[0][0].empty());
    EXPECT_EQ(refused.rows[0], (std::vector<std::string>{refused.rows[0][0], "", "", ""}));
  }
  EXPECT_EQ(MeasuredErrorsGrid("80.9479", {}, {}).rows[0][0],
            "There is no ion m/z to hold the measured m/z against");
}

// [M+Na]+ of NaCl holds Na2Cl: sodium has one isotope, chlorine 35Cl and
// 37Cl (75.76 % and 24.24 %), so the pattern is two peaks, at 81 and 83,
// the second 24.24 / 75.76 = 32.0 % of the first.
TEST(MassesIons, PatternOfTheChosenIonOrWhyItHasNone) {
  const TLabelledFormula nacl{TFormula{{{"Cl", 1}, {"Na", 1}}}, {}};
  const std::vector<TOutcome<TIon>> ions{IonOf(nacl, Parsed("M+Na"), false),
                                         TOutcome<TIon>::Failed("NaCl has no H to lose")};
  const TOutcome<TIsotopePattern> sodiated = IonPattern(ions, 0);
  ASSERT_TRUE(sodiated) << sodiated.message;
  ASSERT_EQ(sodiated->Peaks.size(), 2U);
  EXPECT_EQ(sodiated->Peaks[0].Nucleons, 81);
  EXPECT_EQ(sodiated->Peaks[1].Nucleons, 83);
  EXPECT_NEAR(sodiated->Peaks[1].Abundance, 32.0, 0.1);

  EXPECT_EQ(IonPattern(ions, 1).message, "NaCl has no H to lose");
  EXPECT_FALSE(IonPattern(ions, 1));
  // The molecule's own place, and one past the list: no pattern, no message.
  for (const int outside : {-1, 2}) {
    EXPECT_FALSE(IonPattern(ions, outside)) << outside;
    EXPECT_TRUE(IonPattern(ions, outside).message.empty()) << outside;
  }
}

}  // namespace
}  // namespace ponderon
