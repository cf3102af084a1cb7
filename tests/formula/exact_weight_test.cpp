// Formula weights as exact decimal sums of the table's written weights: an
// exact half rounds away from zero in every order of the elements, and a
// molecule that weighs a row without an exact decimal is summed in doubles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "common/number_format.h"
#include "data/reference_tables.h"
#include "formula/formula.h"
#include "support/exact_halves.h"

namespace ponderon {
namespace {

const TSeparators kPointComma{".", ","};

// A row as the reader makes it from a line, weight in columns 24 to 31.
TPonderon Row(const std::string& symbol, const std::string& weight) {
  std::string line = "Element         " + symbol;
  line.resize(23, ' ');
  return ParsePonderonLine(line + std::string(8 - weight.size(), ' ') + weight);
}

struct Weighed {
  double weight = 0.0;
  TExactSum exact;
};

Weighed Weigh(const std::string& formula, const TPonderons& table) {
  std::string inputText;
  TMolecule molecule;
  double weight = -1.0;
  RecordingSink sink;
  const TBranchResult result = FormulaBranch(formula, table, inputText, molecule, weight, sink);
  EXPECT_TRUE(sink.messages.empty()) << formula;
  EXPECT_TRUE(result.weighed) << formula;
  return {weight, result.exactWeight};
}

TEST(ExactFormulaWeight, HalvesRoundAwayFromZeroInEveryOrder) {
  const TPonderons elements = ReadPonderonFile(std::string(PONDERON_SHARE_DIR) + "/elements.txt");
  int belowTheHalfInDoubles = 0;
  for (const test::THalfFormula& half : test::HalfFormulas(60)) {
    // The double nearest to the exact sum, as the C library reads its text.
    const double nearest = std::strtod(half.exact.c_str(), nullptr);
    for (const std::vector<test::THalfGroup>& order : test::EveryOrder(half)) {
      const std::string formula = test::Written(order);
      SCOPED_TRACE(formula + " = " + half.exact);
      const Weighed weighed = Weigh(formula, elements);
      EXPECT_EQ(FormatWeight(weighed.weight, weighed.exact, kPointComma), half.shown);
      EXPECT_EQ(weighed.weight, nearest);

      // The same terms added up in doubles, in the order written (the order
      // of the molecule's entries here), which is where the halves got lost.
      double inDoubles = 0.0;
      for (const test::THalfGroup& group : order)
        inDoubles += static_cast<double>(group.count) *
                     (static_cast<double>(test::kFourDecimalWeights[group.element].tenThousandths) / 10'000);
      if (inDoubles < nearest) ++belowTheHalfInDoubles;
    }
  }
  // The table must hold the cases that went wrong.
  EXPECT_GT(belowTheHalfInDoubles, 50);
}

TEST(ExactFormulaWeight, ARowWithoutAnExactDecimalWeighsTheMoleculeInDoubles) {
  const TPonderons table = {Row("V", "50.9415"), Row("Xx", "1e-12"), Row("Yy", "Inf")};
  ASSERT_TRUE(table[0].ExactWeight.known);
  ASSERT_FALSE(table[1].ExactWeight.known);

  const Weighed exact = Weigh("V5", table);
  EXPECT_TRUE(exact.exact.known);
  EXPECT_EQ(exact.weight, 254.7075);

  // One inexact row: the whole molecule is the sum in doubles, entry by
  // entry.
  const Weighed mixed = Weigh("V5Xx", table);
  EXPECT_FALSE(mixed.exact.known);
  EXPECT_EQ(mixed.weight, 5.0 * 50.9415 + 1.0 * 1e-12);

  const Weighed infinite = Weigh("VYy", table);
  EXPECT_FALSE(infinite.exact.known);
  EXPECT_EQ(infinite.weight, std::numeric_limits<double>::infinity());
}

TEST(ExactFormulaWeight, ARowWhoseWeightChangedAfterReadingIsWeighedByItsWeight) {
  TPonderons table = {Row("V", "50.9415")};
  table[0].Weight = 51.0;
  const Weighed weighed = Weigh("V5", table);
  EXPECT_FALSE(weighed.exact.known);
  EXPECT_EQ(weighed.weight, 255.0);
  EXPECT_EQ(FormatWeight(weighed.weight, weighed.exact, kPointComma), "255.000");
}

}  // namespace
}  // namespace ponderon
