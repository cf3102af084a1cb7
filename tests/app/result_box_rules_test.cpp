#include "app/result_box_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using ponderon::WidestWeightTexts;

TEST(ResultBoxRules, TenToTheFifteenAndEveryDigitThroughoutInTheUsersSeparators) {
  const std::vector<std::string> english = WidestWeightTexts({".", ","});
  ASSERT_EQ(english.size(), 10u);
  EXPECT_EQ(english[0], "1,000,000,000,000,000.000");
  EXPECT_EQ(english[1], "111,111,111,111,111.111");
  EXPECT_EQ(english[8], "888,888,888,888,888.888");
  EXPECT_EQ(english[9], "999,999,999,999,999.999");

  const std::vector<std::string> german = WidestWeightTexts({",", "."});
  EXPECT_EQ(german[0], "1.000.000.000.000.000,000");
  EXPECT_EQ(german[5], "555.555.555.555.555,555");

  // French groups with a narrow no-break space, three bytes in UTF-8.
  const std::string narrow = "\u202F";
  const std::vector<std::string> french = WidestWeightTexts({",", narrow});
  EXPECT_EQ(french[0],
            "1" + narrow + "000" + narrow + "000" + narrow + "000" + narrow + "000" + narrow + "000,000");
  EXPECT_EQ(french[7], "777" + narrow + "777" + narrow + "777" + narrow + "777" + narrow + "777,777");
}

}  // namespace

namespace {

using ponderon::ChoiceChangesWeight;
using ponderon::LeftOutText;
using ponderon::MoleculeKind;
using ponderon::TOptions;
using ponderon::TWeighingRequest;

TWeighingRequest Choice(MoleculeKind kind, const char* strandType = "ssDNA",
                        const char* codeKind = "1-letter code", TOptions options = {}) {
  return {kind, strandType, codeKind, options};
}

TOptions With(bool TOptions::*option, bool value) {
  TOptions options;
  options.*option = value;
  return options;
}

TEST(ResultBoxRules, AWeightGoesStaleWhenCalculateWouldWeighSomethingElse) {
  const auto formula = MoleculeKind::Formula;
  const auto nucleotide = MoleculeKind::Nucleotide;
  const auto protein = MoleculeKind::Protein;
  const struct {
    const char* what;
    TWeighingRequest weighed, now;
    bool stale;
  } cases[] = {
      {"nothing changed", Choice(nucleotide), Choice(nucleotide), false},
      {"another kind", Choice(formula), Choice(protein), true},
      {"back from another kind", Choice(protein), Choice(protein), false},
      // A formula reads no option, strand type or code kind.
      {"formula, any option", Choice(formula),
       Choice(formula, "dsRNA", "3-letters code", With(&TOptions::Uncertain, true)), false},
      // The strand type as the rules read it.
      {"single to double strand", Choice(nucleotide, "ssDNA"), Choice(nucleotide, "dsDNA"), true},
      {"DNA to RNA", Choice(nucleotide, "ssDNA"), Choice(nucleotide, "ssRNA"), true},
      {"a typed type that means the same", Choice(nucleotide, "ssDNA"), Choice(nucleotide, "xxDNA"), false},
      {"a typed type of another kind", Choice(nucleotide, "ssDNA"), Choice(nucleotide, "ssDN"), true},
      {"uppercase bases", Choice(nucleotide),
       Choice(nucleotide, "ssDNA", "1-letter code", With(&TOptions::BaseUC, false)), true},
      {"uncertain bases", Choice(nucleotide),
       Choice(nucleotide, "ssDNA", "1-letter code", With(&TOptions::Uncertain, true)), true},
      // The uracil rule is an RNA rule.
      {"uracil rule, DNA", Choice(nucleotide, "dsDNA"),
       Choice(nucleotide, "dsDNA", "1-letter code", With(&TOptions::Uracil, true)), false},
      {"uracil rule, RNA", Choice(nucleotide, "ssRNA"),
       Choice(nucleotide, "ssRNA", "1-letter code", With(&TOptions::Uracil, true)), true},
      {"amino acid option, oligonucleotide", Choice(nucleotide),
       Choice(nucleotide, "ssDNA", "1-letter code", With(&TOptions::AminoAcidLC, true)), false},
      {"code kind", Choice(protein), Choice(protein, "ssDNA", "3-letters code"), true},
      {"code kind typed", Choice(protein), Choice(protein, "ssDNA", "1-letter cod"), true},
      {"lowercase amino acids", Choice(protein),
       Choice(protein, "ssDNA", "1-letter code", With(&TOptions::AminoAcidLC, true)), true},
      {"uncertain amino acids", Choice(protein),
       Choice(protein, "ssDNA", "1-letter code", With(&TOptions::Uncertain, true)), true},
      {"strand type, protein", Choice(protein), Choice(protein, "dsRNA"), false},
      {"base option, protein", Choice(protein),
       Choice(protein, "ssDNA", "1-letter code", With(&TOptions::BaseUC, false)), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ChoiceChangesWeight(c.weighed, c.now), c.stale) << c.what;
}

TEST(ResultBoxRules, TheNoteSaysHowManyCodesAreLeftOutAndWhatTheMoleculeCanWeigh) {
  const ponderon::TSeparators english{".", ","};
  const ponderon::TSeparators german{",", "."};
  const std::string narrow = "\u202F";
  const ponderon::TSeparators french{",", narrow};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::uint64_t uncertain;
    double lightest, heaviest;
    ponderon::TSeparators separators;
    std::string note;
  } cases[] = {
      {"none left out", 0, 18.01528, 18.01528, english, ""},
      // GGB: B is N (114.104) or D (115.088).
      {"one code", 1, 228.208, 229.192, english,
       "1 uncertain code left out of this weight\nThe molecule weighs 228.208 to 229.192"},
      {"thousands", 12345, 1919.192, 2048.3544, english,
       "12,345 uncertain codes left out of this weight\nThe molecule weighs 1,919.192 to 2,048.354"},
      {"German", 2, 1919.192, 2048.354, german,
       "2 uncertain codes left out of this weight\nThe molecule weighs 1.919,192 to 2.048,354"},
      {"French", 1000, 1919.192, 2048.354, french,
       "1" + narrow + "000 uncertain codes left out of this weight\nThe molecule weighs 1" + narrow +
           "919,192 to 2" + narrow + "048,354"},
      // J is I or L, both 113.160: one weight.
      {"one weight either way", 1, 226.32, 226.3204, english,
       "1 uncertain code left out of this weight\nThe molecule weighs 226.320"},
      {"a code without meanings", 3, nan, nan, english, "3 uncertain codes left out of this weight"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LeftOutText(c.uncertain, c.lightest, c.heaviest, c.separators), c.note) << c.what;
}

TEST(ResultBoxRules, TheWidestNotesAreThoseOfTheWidestWeights) {
  const std::vector<std::string> lines = ponderon::WidestLeftOutLines({",", "."});
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "1.000.000.000.000.000 uncertain codes left out of this weight");
  EXPECT_EQ(lines[1], "The molecule weighs 1.000.000.000.000.000,000 to 1.000.000.000.000.000,000");
  EXPECT_EQ(lines[19], "The molecule weighs 999.999.999.999.999,999 to 999.999.999.999.999,999");
}

}  // namespace
