// The protein branch of Calculate: spaces, the letters-only check, the
// three-letter length check, and what the branch leaves behind.
#include <gtest/gtest.h>

#include "protein/protein.h"
#include "protein_test_support.h"

namespace ponderon {
namespace {

using namespace test;

struct BranchCase {
  const char* name;
  std::string_view kind;
  std::string joined;
  TOptions options;
  std::string inputText;
  Entries entries;
  double weight;
  std::vector<Message> messages;
};

TEST(ProteinBranch, ParsesAndWeighs) {
  const TOptions none = Opts(false, false);
  const TOptions lc = Opts(true, false);
  const TOptions unc = Opts(false, true);
  const BranchCase cases[] = {
      {"one-letter",
       kOneLetterCode,
       "MKVM",
       none,
       "MKVM",
       {{"M", 2}, {"K", 1}, {"V", 1}},
       2 * kM + kK + kV,
       {}},
      {"spaces removed",
       kOneLetterCode,
       " M K  VM ",
       none,
       "MKVM",
       {{"M", 2}, {"K", 1}, {"V", 1}},
       2 * kM + kK + kV,
       {}},
      {"small letters refused",
       kOneLetterCode,
       "mkvm",
       none,
       "mkvm",
       {{"m", 2}, {"k", 1}, {"v", 1}},
       0,
       {InvalidAcid("m")}},
      {"small letters allowed",
       kOneLetterCode,
       "mkvm",
       lc,
       "MKVM",
       {{"M", 2}, {"K", 1}, {"V", 1}},
       2 * kM + kK + kV,
       {}},
      {"one letter in two cases",
       kOneLetterCode,
       "MkMK",
       none,
       "MkMK",
       {{"M", 2}, {"k", 1}, {"K", 1}},
       0,
       {InvalidAcid("k")}},
      {"three-letter",
       kThreeLetterCode,
       "METLYSMET",
       none,
       "MetLysMet",
       {{"Met", 2}, {"Lys", 1}},
       2 * kM + kK,
       {}},
      {"three-letter, LC makes no difference",
       kThreeLetterCode,
       "METLYSMET",
       lc,
       "MetLysMet",
       {{"Met", 2}, {"Lys", 1}},
       2 * kM + kK,
       {}},
      {"three-letter, space inside a code",
       kThreeLetterCode,
       "metLYS met",
       none,
       "MetLysMet",
       {{"Met", 2}, {"Lys", 1}},
       2 * kM + kK,
       {}},
      {"uncertain refused",
       kThreeLetterCode,
       "MetXaaMet",
       none,
       "MetXaaMet",
       {{"Met", 2}, {"Xaa", 1}},
       0,
       {InvalidAcid("Xaa")}},
      {"uncertain allowed",
       kThreeLetterCode,
       "MetXaaMet",
       unc,
       "MetXaaMet",
       {{"Met", 2}, {"Xaa", 1}},
       2 * kM,
       {UncertainAcids("1")}},
      {"uncertain occurrences",
       kOneLetterCode,
       "XAXX",
       unc,
       "XAXX",
       {{"X", 3}, {"A", 1}},
       kA,
       {UncertainAcids("3")}},
      {"only uncertain", kOneLetterCode, "XX", unc, "XX", {{"X", 2}}, 0, {UncertainAcids("2")}},
      {"missing code beats uncertain",
       kOneLetterCode,
       "AJX",
       unc,
       "AJX",
       {{"A", 1}, {"J", 1}, {"X", 1}},
       0,
       {InvalidAcid("J")}},
      {"typed kind: no length check, one byte per code",
       "3-letter code",
       "METLYS",
       none,
       "MetLys",
       {{"M", 1}, {"e", 1}, {"t", 1}, {"L", 1}, {"y", 1}, {"s", 1}},
       0,
       {InvalidAcid("M")}},
      {"typed kind, length 5",
       "3-letter code",
       "METLY",
       none,
       "Metly",
       {{"M", 1}, {"e", 1}, {"t", 1}, {"l", 1}, {"y", 1}},
       0,
       {InvalidAcid("M")}},
      {"spaces only", kOneLetterCode, "   ", unc, "", {}, 0, {}},
      {"three-letter, spaces only", kThreeLetterCode, "  ", none, "", {}, 0, {}},
  };
  for (const BranchCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string inputText = "old";
    TProtein protein = Record({{"Old", 9}});
    double weight = 7.5;
    RecordingSink sink;
    const TBranchResult result = ProteinBranch(ParseCodeKind(c.kind), c.joined, c.options, TestTable(),
                                               inputText, protein, weight, sink);
    EXPECT_EQ(result.outcome, TBranchResult::Outcome::Done);
    EXPECT_EQ(result.showResult, c.weight != 0);
    EXPECT_EQ(inputText, c.inputText);
    EXPECT_EQ(EntriesOf(protein), c.entries);
    EXPECT_EQ(protein.Count, static_cast<int>(c.entries.size()));
    EXPECT_EQ(protein.AminoAcids.size(), c.entries.size() + 1);
    EXPECT_EQ(weight, c.weight);
    EXPECT_EQ(sink.messages, c.messages);
  }
}

struct StopCase {
  const char* name;
  std::string_view kind;
  std::string joined;
  std::string inputText;
  TBranchResult result;
};

TEST(ProteinBranch, StopsBeforeParsingOnBadCharacterOrLength) {
  const StopCase cases[] = {
      {"length 5", kThreeLetterCode, "METLY", "METLY", TBranchResult::Frame("Invalid 3-letter code format")},
      {"length after spaces", kThreeLetterCode, "MET LYS M", "METLYSM",
       TBranchResult::Frame("Invalid 3-letter code format")},
      {"bad character before length", kThreeLetterCode, "MET1LYS", "MET1LYS",
       TBranchResult::InvalidCharacter("1", 4)},
      {"position after spaces", kOneLetterCode, "M K 1", "MK1", TBranchResult::InvalidCharacter("1", 3)},
      {"whole UTF-8 character", kOneLetterCode, "MK\xC3\xA9V", "MK\xC3\xA9V",
       TBranchResult::InvalidCharacter("\xC3\xA9", 3)},
      {"tab stays and is reported", kOneLetterCode, "MK\tV", "MK\tV",
       TBranchResult::InvalidCharacter("\t", 3)},
      {"header marker", kOneLetterCode, "MK>V", "MK>V", TBranchResult::InvalidCharacter(">", 3)},
      {"late in a long text", kOneLetterCode, std::string(1000, 'M') + "[", std::string(1000, 'M') + "[",
       TBranchResult::InvalidCharacter("[", 1001)},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool lc : {false, true}) {
      std::string inputText = "old";
      TProtein protein = Record({{"Old", 9}});
      double weight = 7.5;
      RecordingSink sink;
      const TBranchResult result = ProteinBranch(ParseCodeKind(c.kind), c.joined, Opts(lc, true), TestTable(),
                                                 inputText, protein, weight, sink);
      EXPECT_EQ(result.outcome, c.result.outcome);
      EXPECT_EQ(result.character, c.result.character);
      EXPECT_EQ(result.position, c.result.position);
      EXPECT_EQ(result.message, c.result.message);
      EXPECT_FALSE(result.showResult);
      EXPECT_EQ(inputText, c.inputText);
      EXPECT_EQ(EntriesOf(protein), (Entries{{"Old", 9}}));
      EXPECT_EQ(weight, 7.5);
      EXPECT_TRUE(sink.messages.empty());
    }
  }
}

}  // namespace
}  // namespace ponderon
