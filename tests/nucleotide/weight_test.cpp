// Weighing a counted sequence against a base table.
#include <gtest/gtest.h>

#include <limits>

#include "nucleotide/nucleotide.h"
#include "nucleotide_test_support.h"

namespace ponderon {
namespace {

using test::Opts;
using test::Record;

Message Invalid(const std::string& base) {
  return {MessageKind::Error, "Invalid data", "Nucleotide contains invalid base " + base + "!"};
}
Message Uncertain(const std::string& count) {
  return {MessageKind::Warning, "Incomplete data",
          "Calculation doesn't include molecular weight of " + count + " uncertain base(s)!"};
}

struct WeightCase {
  const char* name;
  const char* type;
  TNucleotide record;
  TPonderons table;
  bool uncertain;
  double weight;
  std::vector<Message> messages;
};

void Check(const WeightCase& c) {
  SCOPED_TRACE(c.name);
  RecordingSink sink;
  const double weight =
      NucleotideWeight(ParseStrandType(c.type), c.record, c.table, Opts(true, false, c.uncertain), sink)
          .weight;
  EXPECT_NEAR(weight, c.weight, 1e-9);
  EXPECT_EQ(sink.messages, c.messages);
}

TEST(NucleotideWeight, SumsEntriesAndCorrectsOncePerStrand) {
  using namespace test;
  const TNucleotide acgt2 = Record({{'a', 2}, {'c', 2}, {'g', 2}, {'t', 2}});
  const TNucleotide acgu2 = Record({{'a', 2}, {'c', 2}, {'g', 2}, {'u', 2}});
  const WeightCase cases[] = {
      {"ssDNA", "ssDNA", acgt2, DnaTestTable(), false, 2 * (kDa + kDc + kDg + kDt) - 61.96, {}},
      {"dsDNA", "dsDNA", acgt2, DnaTestTable(), false, 2 * (kDa + kDc + kDg + kDt) - 2 * 61.96, {}},
      {"ssRNA", "ssRNA", acgu2, RnaTestTable(), false, 2 * (kRa + kRc + kRg + kRu) + 159, {}},
      {"dsRNA", "dsRNA", acgu2, RnaTestTable(), false, 2 * (kRa + kRc + kRg + kRu) + 2 * 159, {}},
      {"other type", "dsXYZ", acgu2, RnaTestTable(), false, 2 * (kRa + kRc + kRg + kRu) + 2 * 159, {}},
      {"DNA alone", "DNA", acgt2, DnaTestTable(), false, 2 * (kDa + kDc + kDg + kDt) - 61.96, {}},
      {"no entries", "dsDNA", Record({}), DnaTestTable(), false, 0, {}},
  };
  for (const WeightCase& c : cases) Check(c);
}

TEST(NucleotideWeight, InvalidBaseStopsEverything) {
  using namespace test;
  const WeightCase cases[] = {
      {"t in RNA",
       "ssRNA",
       Record({{'a', 1}, {'c', 1}, {'g', 1}, {'t', 1}}),
       RnaTestTable(),
       false,
       0,
       {Invalid("t")}},
      {"upper case", "ssDNA", Record({{'A', 1}, {'C', 1}}), DnaTestTable(), false, 0, {Invalid("A")}},
      {"uncertain not allowed",
       "ssDNA",
       Record({{'a', 1}, {'n', 1}}),
       DnaTestTable(),
       false,
       0,
       {Invalid("n")}},
      // n is counted as uncertain first, yet the error means no warning.
      {"error after uncertain",
       "ssDNA",
       Record({{'n', 1}, {'x', 1}}),
       DnaTestTable(),
       true,
       0,
       {Invalid("x")}},
      {"only the first",
       "dsDNA",
       Record({{'a', 1}, {'x', 1}, {'z', 1}, {'c', 1}}),
       DnaTestTable(),
       false,
       0,
       {Invalid("x")}},
      {"weight -1 is no match", "ssDNA", Record({{'a', 1}}), {{"", "a", "", -1.0}}, false, 0, {Invalid("a")}},
      {"symbol compared whole",
       "ssDNA",
       Record({{'a', 1}}),
       {{"", "aa", "", 5.0}, {"", "", "", 6.0}},
       false,
       0,
       {Invalid("a")}},
  };
  for (const WeightCase& c : cases) Check(c);
}

TEST(NucleotideWeight, FirstAcceptableRowGivesTheWeight) {
  const TPonderons table = {
      {"", "a", "", 0.0}, {"", "a", "", -1.0}, {"", "a", "", 100.0}, {"", "a", "", 200.0}};
  const WeightCase cases[] = {
      {"weight 0 passed over", "ssDNA", Record({{'a', 3}}), table, false, 300 - 61.96, {}},
      {"weight 0 taken when allowed", "ssDNA", Record({{'a', 3}}), table, true, 0, {Uncertain("3")}},
      {"weight -1 passed over",
       "ssRNA",
       Record({{'a', 1}}),
       {{"", "a", "", -1.0}, {"", "a", "", 50.0}},
       false,
       50 + 159,
       {}},
  };
  for (const WeightCase& c : cases) Check(c);
}

TEST(NucleotideWeight, UncertainBasesAreCountedNotWeighed) {
  using namespace test;
  TPonderons twoUncertain = DnaTestTable();
  twoUncertain.push_back({"", "N", "", 0.0});
  constexpr int kMax = std::numeric_limits<int>::max();
  const WeightCase cases[] = {
      {"one",
       "ssDNA",
       Record({{'a', 1}, {'c', 1}, {'g', 1}, {'n', 1}}),
       DnaTestTable(),
       true,
       kDa + kDc + kDg - 61.96,
       {Uncertain("1")}},
      {"both strands",
       "dsDNA",
       Record({{'a', 1}, {'n', 2}, {'t', 1}}),
       DnaTestTable(),
       true,
       kDa + kDt - 2 * 61.96,
       {Uncertain("2")}},
      {"nothing weighed, no correction",
       "dsDNA",
       Record({{'n', 6}}),
       DnaTestTable(),
       true,
       0,
       {Uncertain("6")}},
      {"total past 32 bits",
       "ssDNA",
       Record({{'n', kMax}, {'N', kMax}}),
       twoUncertain,
       true,
       0,
       {Uncertain("4294967294")}},
  };
  for (const WeightCase& c : cases) Check(c);
}

}  // namespace
}  // namespace ponderon
