// The branch against the amino-acid table the program ships.
#include <gtest/gtest.h>

#include "protein/protein.h"
#include "protein_test_support.h"

namespace ponderon {
namespace {

using namespace test;

const TPonderons& Shipped() {
  static const TPonderons table = ReadPonderonFile(PONDERON_SHARE_DIR "/aa.txt");
  return table;
}

// The weight of the first row with this symbol, looked up independently of
// the code under test.
double W(const std::string& symbol) {
  for (const TPonderon& row : Shipped())
    if (row.Symbol == symbol) return row.Weight;
  ADD_FAILURE() << "aa.txt has no row for " << symbol;
  return 0;
}

struct Weighed {
  double weight = 0;
  std::vector<Message> messages;
  Entries entries;
};

Weighed Weigh(std::string_view kind, const std::string& text, bool uncertain) {
  Weighed out;
  std::string inputText;
  TProtein protein;
  RecordingSink sink;
  const TBranchResult result = ProteinBranch(ParseCodeKind(kind), text, Opts(false, uncertain), Shipped(),
                                             inputText, protein, out.weight, sink);
  EXPECT_EQ(result.outcome, TBranchResult::Outcome::Done);
  out.messages = sink.messages;
  out.entries = EntriesOf(protein);
  return out;
}

TEST(ShippedAminoAcids, EdgeCasesWeighFromTheTableRows) {
  ASSERT_FALSE(Shipped().empty());
  struct ShippedCase {
    const char* name;
    std::string_view kind;
    std::string text;
    bool uncertain;
    double weight;
    std::vector<Message> messages;
  };
  const ShippedCase cases[] = {
      {"MKVM", kOneLetterCode, "MKVM", false, 2 * W("M") + W("K") + W("V"), {}},
      {"METLYSMET", kThreeLetterCode, "METLYSMET", false, 2 * W("M") + W("K"), {}},
      {"Xaa refused", kThreeLetterCode, "MetXaaMet", false, 0, {InvalidAcid("Xaa")}},
      {"Xaa allowed", kThreeLetterCode, "MetXaaMet", true, 2 * W("M"), {UncertainAcids("1")}},
      {"XAXX", kOneLetterCode, "XAXX", true, W("A"), {UncertainAcids("3")}},
      {"XX", kOneLetterCode, "XX", true, 0, {UncertainAcids("2")}},
      {"small letters", kOneLetterCode, "mkvm", false, 0, {InvalidAcid("m")}},
  };
  for (const ShippedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Weighed out = Weigh(c.kind, c.text, c.uncertain);
    EXPECT_DOUBLE_EQ(out.weight, c.weight);
    EXPECT_EQ(out.messages, c.messages);
  }
}

// Every row must be reachable through both code kinds: a Symbol that is one
// capital letter and a Code3 in the capital-small-small form the folding
// produces, whatever case the user types it in.
TEST(ShippedAminoAcids, EveryRowIsFoundByBothCodeKinds) {
  ASSERT_FALSE(Shipped().empty());
  for (const TPonderon& row : Shipped()) {
    SCOPED_TRACE(row.Name);
    std::string typed = row.Code3;
    for (char& c : typed) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const bool uncertain = row.Weight == 0;
    const std::vector<Message> messages =
        uncertain ? std::vector{UncertainAcids("2")} : std::vector<Message>{};
    for (const auto& [kind, text] :
         {std::pair{kOneLetterCode, row.Symbol + row.Symbol}, std::pair{kThreeLetterCode, typed + typed}}) {
      SCOPED_TRACE(text);
      const Weighed out = Weigh(kind, text, true);
      EXPECT_EQ(out.weight, 2 * row.Weight);
      EXPECT_EQ(out.messages, messages);
    }
    if (uncertain) {
      const Weighed refused = Weigh(kThreeLetterCode, typed, false);
      EXPECT_EQ(refused.messages, std::vector{InvalidAcid(row.Code3)});
    }
  }
}

}  // namespace
}  // namespace ponderon
