// Weighing a counted protein against an amino-acid table.
#include <gtest/gtest.h>

#include <limits>

#include "protein/protein.h"
#include "protein_test_support.h"

namespace ponderon {
namespace {

using namespace test;

struct WeightCase {
  const char* name;
  std::string_view kind;
  Entries entries;
  bool uncertain;
  double weight;
  std::vector<Message> messages;
};

void Check(const WeightCase& c) {
  SCOPED_TRACE(c.name);
  RecordingSink sink;
  EXPECT_EQ(
      ProteinWeight(ParseCodeKind(c.kind), Record(c.entries), TestTable(), Opts(false, c.uncertain), sink)
          .weight,
      c.weight);
  EXPECT_EQ(sink.messages, c.messages);
}

TEST(ProteinWeight, SumsCountTimesWeightWithoutEndCorrection) {
  const WeightCase cases[] = {
      {"one-letter", kOneLetterCode, {{"M", 2}, {"K", 1}, {"V", 1}}, false, 2 * kM + kK + kV, {}},
      {"three-letter", kThreeLetterCode, {{"Met", 2}, {"Lys", 1}}, false, 2 * kM + kK, {}},
      {"typed kind looks in Code3", "three", {{"Met", 3}}, false, 3 * kM, {}},
      {"no entries", kThreeLetterCode, {}, true, 0, {}},
      {"first of two weighed rows", kOneLetterCode, {{"S", 2}}, false, 2 * kS, {}},
      {"weight-0 row passed over", kOneLetterCode, {{"G", 4}}, false, 4 * kG, {}},
      {"weight -1 row is no match", kThreeLetterCode, {{"Gln", 2}}, false, 2 * kQ, {}},
  };
  for (const WeightCase& c : cases) Check(c);
}

TEST(ProteinWeight, FirstInvalidCodeStopsWithWeightZeroAndNoWarning) {
  const WeightCase cases[] = {
      {"small letter", kOneLetterCode, {{"m", 2}, {"k", 1}}, false, 0, {InvalidAcid("m")}},
      {"after a weighed code", kOneLetterCode, {{"M", 2}, {"k", 1}, {"K", 1}}, false, 0, {InvalidAcid("k")}},
      {"three-letter code in Symbol column", kOneLetterCode, {{"Met", 1}}, false, 0, {InvalidAcid("Met")}},
      {"one letter in Code3 column", "3-letter code", {{"M", 1}, {"e", 1}}, false, 0, {InvalidAcid("M")}},
      {"uncertain code not allowed",
       kThreeLetterCode,
       {{"Met", 2}, {"Xaa", 1}},
       false,
       0,
       {InvalidAcid("Xaa")}},
      {"only row weighs -1", kOneLetterCode, {{"A", 1}, {"W", 1}}, false, 0, {InvalidAcid("W")}},
      {"missing code before an uncertain one",
       kOneLetterCode,
       {{"A", 1}, {"J", 1}, {"X", 1}},
       true,
       0,
       {InvalidAcid("J")}},
      {"missing code after an uncertain one",
       kOneLetterCode,
       {{"A", 1}, {"X", 1}, {"J", 1}},
       true,
       0,
       {InvalidAcid("J")}},
  };
  for (const WeightCase& c : cases) Check(c);
}

TEST(ProteinWeight, UncertainCodesAreCountedNotWeighed) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const WeightCase cases[] = {
      {"one uncertain", kThreeLetterCode, {{"Met", 2}, {"Xaa", 1}}, true, 2 * kM, {UncertainAcids("1")}},
      {"occurrences, not entries", kOneLetterCode, {{"X", 3}, {"A", 1}}, true, kA, {UncertainAcids("3")}},
      {"every code uncertain", kOneLetterCode, {{"X", 2}}, true, 0, {UncertainAcids("2")}},
      {"first row of weight 0 accepted",
       kOneLetterCode,
       {{"X", 3}, {"G", 2}, {"A", 1}},
       true,
       kA,
       {UncertainAcids("5")}},
      {"total beyond 32 bits",
       kOneLetterCode,
       {{"X", kMax}, {"G", kMax}},
       true,
       0,
       {UncertainAcids("4294967294")}},
  };
  for (const WeightCase& c : cases) Check(c);
}

}  // namespace
}  // namespace ponderon
