// What the Properties window shows, as text: the rows of each kind with the
// user's separators, the copy, numbers as typed, and the calculator's answers
// and messages.
#include "ui/properties_rules.h"

#include <gtest/gtest.h>

namespace ponderon {
namespace {

const TSeparators kPoint{".", ","};
const TSeparators kComma{",", "."};

TMoleculeProperties Protein(const std::string& chain, double weight) {
  TMoleculeProperties m;
  m.kind = MoleculeKind::Protein;
  m.weight = weight;
  m.protein = ProfileProteinText(chain);
  m.chainMass = weight + 18.015;
  return m;
}

TMoleculeProperties Oligo(const std::string& strand, double weight, bool ds = false) {
  TMoleculeProperties m;
  m.kind = MoleculeKind::Nucleotide;
  m.weight = weight;
  m.oligo = ProfileOligo(strand);
  m.doubleStrand = ds;
  return m;
}

std::vector<std::string> Values(const std::vector<TPropertyRow>& rows) {
  std::vector<std::string> values;
  for (const TPropertyRow& r : rows) values.push_back(r.value);
  return values;
}

TEST(PropertyRows, AProteinsFiguresWithTheirUnits) {
  // G alone: pI (7.5 + 3.55) / 2; W and Y: 5500 + 1490 over 6972.985 g/mol.
  const std::vector<TPropertyRow> rows = PropertyRows(Protein("GWYCC", 6954.97), {}, kComma);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].label, "Weight");
  EXPECT_EQ(rows[0].value, "6.954,970 g/mol");
  EXPECT_EQ(rows[1].label, "Isoelectric point (Bjellqvist)");
  EXPECT_EQ(rows[2].label, "Net charge at pH 7,00");
  EXPECT_EQ(rows[3].value, "6.990 M\u207b\u00b9 cm\u207b\u00b9");
  EXPECT_EQ(rows[4].value, "7.115 M\u207b\u00b9 cm\u207b\u00b9");
  EXPECT_EQ(rows[5].value, "1,002");  // 6990 / 6972.985
  EXPECT_EQ(rows[6].value, "1,020");  // 7115 / 6972.985
  // (-0.4 - 0.9 - 1.3 + 2 x 2.5) / 5 = +0.48
  EXPECT_EQ(rows[7].value, "+0,480");

  const std::vector<TPropertyRow> lone = PropertyRows(Protein("G", 57.052), {}, kPoint);
  EXPECT_EQ(lone[1].value, "5.53");  // 5.525 solved to 0.0001, then rounded
  const std::vector<TPropertyRow> acid =
      PropertyRows(Protein("GDDDD", 517.4), {PkSetKind::Emboss, 9.0, {}}, kPoint);
  EXPECT_EQ(acid[1].label, "Isoelectric point (EMBOSS)");
  EXPECT_EQ(acid[2].label, "Net charge at pH 9.00");
  EXPECT_EQ(acid[2].value.substr(0, 1), "-");
}

TEST(PropertyRows, LeftOutFiguresSayWhy) {
  const std::vector<TPropertyRow> rows = PropertyRows(Protein("GXW", 300), {}, kPoint);
  EXPECT_FALSE(rows[1].known);
  EXPECT_EQ(rows[1].value, "Not given: uncertain code X");
  EXPECT_EQ(rows[3].value, "Not given: uncertain code X");

  const std::vector<TPropertyRow> oligo = PropertyRows(Oligo("ACGTN", 1500), {}, kPoint);
  EXPECT_EQ(Values(oligo),
            (std::vector<std::string>{"1,500.000 g/mol", "50.0 %", "1 base (n)",
                                      "Not given: uncertain code n", "Not given: uncertain code n",
                                      "Not given: uncertain code n", "Not given: uncertain code n"}));
}

TEST(PropertyRows, AnOligonucleotidesFigures) {
  // 53,000 M-1 cm-1: 10^6 / 53000 = 18.868 nmol, 10^3 x 1500 / 53000 = 28.302 ug.
  const std::vector<TPropertyRow> rows = PropertyRows(Oligo("ATGCA", 1500), {}, kPoint);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1].value, "40.0 %");
  EXPECT_EQ(rows[2].label, "Extinction at 260 nm");
  EXPECT_EQ(rows[2].value, "53,000 M\u207b\u00b9 cm\u207b\u00b9");
  EXPECT_EQ(rows[3].value, "18.868");
  EXPECT_EQ(rows[4].value, "28.302");
  EXPECT_EQ(rows[5].label, "Tm (nearest neighbours)");
  EXPECT_EQ(rows[6].value, "no");
  // GCATGC pairs with itself: 3.99542 C under the default conditions.
  const std::vector<TPropertyRow> self = PropertyRows(Oligo("GCATGC", 1800), {}, kPoint);
  EXPECT_EQ(self[5].value, "4.0 \u00b0C");
  EXPECT_EQ(self[6].value, "yes");
  EXPECT_EQ(PropertyRows(Oligo("ATGCA", 3000, true), {}, kPoint)[2].label,
            "Extinction at 260 nm of the duplex");
}

TEST(PropertiesCopyText, TitleThenOneLineARow) {
  EXPECT_EQ(PropertiesCopyText("Properties of C2H6O", {{"Weight", "46.069 g/mol", true}}),
            "Properties of C2H6O\nWeight\t46.069 g/mol\n");
  EXPECT_EQ(PropertiesTitle(MoleculeKind::Protein, "ssDNA", "MKW", 3, ","),
            "Properties of protein MKW (3 residues)");
}

TEST(FormatNumber, RoundedGroupedAndSigned) {
  struct Case {
    double value;
    int places;
    bool sign;
    const char* point;
    const char* comma;
  };
  const Case cases[] = {
      {53000, 0, false, "53,000", "53.000"}, {1234567.891, 2, false, "1,234,567.89", "1.234.567,89"},
      {-0.004, 2, true, "0.00", "0,00"},     {0.005, 2, true, "+0.01", "+0,01"},
      {-12.345, 1, false, "-12.3", "-12,3"}, {2.5, 0, false, "3", "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.places, kPoint, c.sign), c.point) << c.value;
    EXPECT_EQ(FormatNumber(c.value, c.places, kComma, c.sign), c.comma) << c.value;
  }
  EXPECT_EQ(FormatSignificant(29.22, kPoint), "29.22");
  EXPECT_EQ(FormatSignificant(0.0002922, kPoint), "0.0002922");
  EXPECT_EQ(FormatSignificant(149586.3, kPoint), "149,586");
  EXPECT_EQ(FormatSignificant(1e-12, kPoint), "0.0000000000");  // ten decimals at most
}

TEST(ReadNumber, AsTypedInEitherMark) {
  struct Case {
    const char* text;
    std::optional<double> point, comma;
  };
  const Case cases[] = {
      {"12.5", 12.5, 12.5},
      {"12,5", std::nullopt, 12.5},
      {" 7 ", 7, 7},
      {"1e-3", 1e-3, 1e-3},
      {"", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt},
      {"5 mg", std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadNumber(c.text, kPoint), c.point) << c.text;
    EXPECT_EQ(ReadNumber(c.text, kComma), c.comma) << c.text;
  }
}

TEST(AnswerSolution, TheFieldToFindFromTheOtherTwo) {
  TSolutionForm form;
  form.find = SolvedFor::Mass;
  form.mass = "ignored";
  form.volume = "50";
  form.concentration = "10";
  // 0.010 M x 0.050 L x 58.44 g/mol = 29.22 mg
  const TFormAnswer mass = AnswerSolution(form, 58.44, kPoint);
  EXPECT_TRUE(mass.ok);
  EXPECT_EQ(mass.text, "29.22");
  form.volume = "";
  EXPECT_EQ(AnswerSolution(form, 58.44, kPoint).message, "Type the other two values");
  form.volume = "fifty";
  EXPECT_EQ(AnswerSolution(form, 58.44, kPoint).message, "Type numbers, such as 12.5");
  EXPECT_EQ(AnswerSolution(form, 58.44, kComma).message, "Type numbers, such as 12,5");
  form.volume = "0";
  EXPECT_EQ(AnswerSolution(form, 58.44, kPoint).message,
            "Mass, volume and concentration must be numbers greater than 0");
  form = {SolvedFor::Concentration, "1", "1", "", MassUnit::mg, VolumeUnit::mL, ConcentrationUnit::uM};
  EXPECT_EQ(AnswerSolution(form, 50000, kPoint).text, "20.00");  // 1 mg/mL of 50 kDa
}

TEST(AnswerAbsorbance, ConcentrationWithItsUnit) {
  EXPECT_EQ(AnswerAbsorbance("0.53", "1", 53000, 16000, ConcentrationUnit::uM, kPoint).text, "10.00 \u00b5M");
  EXPECT_EQ(AnswerAbsorbance("0,53", "0,5", 53000, 16000, ConcentrationUnit::uM, kComma).text,
            "20,00 \u00b5M");
  EXPECT_EQ(AnswerAbsorbance("", "1", 53000, 16000, ConcentrationUnit::uM, kPoint).message,
            "Type the absorbance");
  EXPECT_EQ(AnswerAbsorbance("0.5", "1", 0, 16000, ConcentrationUnit::uM, kPoint).message,
            "The molecule has no extinction coefficient to go by");
}

TEST(ChargeCurve, FromPh0To14) {
  const std::vector<TChargePoint> curve = ChargeCurve(ProfileProteinText("GKD"), PkSetKind::Bjellqvist, 281);
  ASSERT_EQ(curve.size(), 281u);
  EXPECT_EQ(curve.front().pH, 0.0);
  EXPECT_EQ(curve.back().pH, 14.0);
  EXPECT_NEAR(curve[140].pH, 7.0, 1e-12);
  for (std::size_t i = 1; i < curve.size(); ++i) EXPECT_LT(curve[i].charge, curve[i - 1].charge);
  EXPECT_TRUE(ChargeCurve(ProfileProteinText("G"), PkSetKind::Bjellqvist, 1).empty());
}

}  // namespace
}  // namespace ponderon
