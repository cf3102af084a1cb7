// The oligonucleotide branch of Calculate, from the joined box text to the
// weight, the record and the messages.
#include <gtest/gtest.h>

#include "data/reference_tables.h"
#include "nucleotide/nucleotide.h"
#include "nucleotide_test_support.h"

namespace ponderon {
namespace {

using test::Opts;

Message Invalid(const std::string& base) {
  return {MessageKind::Error, "Invalid data", "Nucleotide contains invalid base " + base + "!"};
}
Message Uncertain(const std::string& count) {
  return {MessageKind::Warning, "Incomplete data",
          "Calculation doesn't include molecular weight of " + count + " uncertain base(s)!"};
}

struct Outcome {
  TBranchResult result;
  std::string inputText;
  TNucleotide record;
  double weight;
  std::vector<Message> messages;
};

// Runs the branch over state that an earlier Calculate left behind.
Outcome RunBranch(const std::string& type, const std::string& joined, const TOptions& options,
                  const TPonderons& dna = test::DnaTestTable(),
                  const TPonderons& rna = test::RnaTestTable()) {
  Outcome out{{}, "earlier", test::Record({{'q', 9}}), 123.5, {}};
  RecordingSink sink;
  out.result = NucleotideBranch(ParseStrandType(type), joined, options, dna, rna, out.inputText, out.record,
                                out.weight, sink);
  out.messages = sink.messages;
  return out;
}

TEST(NucleotideBranch, WeighsTheNormalisedSequence) {
  using namespace test;
  struct Case {
    const char* type;
    TOptions options;
    std::string joined;
    std::string inputText;
    std::string entries;
    double weight;
    std::vector<Message> messages;
  };
  const double dna = kDa + kDc + kDg + kDt;
  const double rna = kRa + kRc + kRg + kRu;
  const Case cases[] = {
      {"ssDNA", kStartOptions, "acgt", "acgt", "a1 c1 g1 t1", dna - 61.96, {}},
      {"dsDNA", kStartOptions, "acgt", "acgttgca", "a2 c2 g2 t2", 2 * dna - 2 * 61.96, {}},
      {"ssRNA", Opts(true, true, false), "acgt", "acgu", "a1 c1 g1 u1", rna + 159, {}},
      {"ssRNA", kStartOptions, "acgt", "acgt", "a1 c1 g1 t1", 0, {Invalid("t")}},
      {"dsRNA", kStartOptions, "acgu", "acguugca", "a2 c2 g2 u2", 2 * rna + 2 * 159, {}},
      {"dsRNA", kStartOptions, "acgt", "acgtugca", "a2 c2 g2 t1 u1", 0, {Invalid("t")}},
      {"ssDNA", kStartOptions, "ACGT", "acgt", "a1 c1 g1 t1", dna - 61.96, {}},
      {"ssDNA", Opts(false, false, false), "ACGT", "ACGT", "A1 C1 G1 T1", 0, {Invalid("A")}},
      {"dsDNA", Opts(false, false, false), "AcGt", "AcGtga", "A1 c1 G1 t1 g1 a1", 0, {Invalid("A")}},
      {"ssRNA", Opts(false, true, false), "aTu", "aTu", "a1 T1 u1", 0, {Invalid("T")}},
      {"ssDNA", kStartOptions, "acgn", "acgn", "a1 c1 g1 n1", 0, {Invalid("n")}},
      {"ssDNA",
       Opts(true, false, true),
       "acgn",
       "acgn",
       "a1 c1 g1 n1",
       kDa + kDc + kDg - 61.96,
       {Uncertain("1")}},
      {"dsDNA", Opts(true, false, true), "an", "antn", "a1 n2 t1", kDa + kDt - 2 * 61.96, {Uncertain("2")}},
      {"ssDNA", Opts(true, false, true), "nnn", "nnn", "n3", 0, {Uncertain("3")}},
      {"dsDNA", Opts(true, false, true), "nnn", "nnnnnn", "n6", 0, {Uncertain("6")}},
      {"ssDNA", Opts(true, false, true), "nx", "nx", "n1 x1", 0, {Invalid("x")}},
      {"dsDNA", kStartOptions, "acgx", "acgxtgc", "a1 c2 g2 x1 t1", 0, {Invalid("x")}},
      // Neither DNA nor RNA: the RNA table, +159 per strand, and t stays t.
      {"dsXYZ",
       Opts(true, true, false),
       "cgu",
       "cgugca",
       "c2 g2 u1 a1",
       2 * kRc + 2 * kRg + kRu + kRa + 2 * 159,
       {}},
      {"dsXYZ", Opts(true, true, false), "ct", "ctga", "c1 t1 g1 a1", 0, {Invalid("t")}},
      {"DNA", kStartOptions, "acgt", "acgt", "a1 c1 g1 t1", dna - 61.96, {}},
      {"A", kStartOptions, "cgu", "cgu", "c1 g1 u1", kRc + kRg + kRu + 159, {}},
      {"ssDNA", kStartOptions, "ac gt", "acgt", "a1 c1 g1 t1", dna - 61.96, {}},
      {"dsDNA", kStartOptions, "   ", "", "", 0, {}},
      {"ssDNA", kStartOptions, "", "", "", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " \"" + c.joined + "\"");
    const Outcome out = RunBranch(c.type, c.joined, c.options);
    EXPECT_EQ(out.result.outcome, TBranchResult::Outcome::Done);
    EXPECT_EQ(out.inputText, c.inputText);
    EXPECT_EQ(test::Describe(out.record), c.entries);
    EXPECT_NEAR(out.weight, c.weight, 1e-9);  // 0 included: it is always written
    EXPECT_EQ(out.result.showResult, c.weight != 0);
    EXPECT_EQ(out.messages, c.messages);
  }
}

TEST(NucleotideBranch, ReportsTheFirstNonLetterAndKeepsTheRecord) {
  struct Case {
    std::string joined;
    std::string inputText;
    std::string character;
    int position;
  };
  const std::string longPrefix(1000, 'a');  // past the block-wise scan
  const Case cases[] = {
      {"ac-gt", "ac-gt", "-", 3},
      {"ac1gt", "ac1gt", "1", 3},
      {"ac\tgt", "ac\tgt", "\t", 3},
      {"a c-g t", "ac-gt", "-", 3},  // counted after the spaces went
      {"ACGT>x", "ACGT>x", ">", 5},
      {"ac\xC3\xA9gt", "ac\xC3\xA9gt", "\xC3\xA9", 3},
      {"acgt\n", "acgt\n", "\n", 5},
      {longPrefix + "@" + "c", longPrefix + "@c", "@", 1001},
      {longPrefix + "[", longPrefix + "[", "[", 1001},
      {longPrefix + "`", longPrefix + "`", "`", 1001},
      {longPrefix + "{", longPrefix + "{", "{", 1001},
      {"`", "`", "`", 1},
      {std::string(1, '\0'), std::string(1, '\0'), std::string(1, '\0'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputText.substr(0, 12));
    for (const char* type : {"ssDNA", "dsRNA"}) {
      const Outcome out = RunBranch(type, c.joined, test::kStartOptions);
      EXPECT_EQ(out.result.outcome, TBranchResult::Outcome::InvalidCharacter);
      EXPECT_EQ(out.result.character, c.character);
      EXPECT_EQ(out.result.position, c.position);
      EXPECT_FALSE(out.result.showResult);
      EXPECT_EQ(out.inputText, c.inputText);  // not lower-cased, no complement
      EXPECT_EQ(test::Describe(out.record), "q9");
      EXPECT_EQ(out.weight, 123.5);
      EXPECT_TRUE(out.messages.empty());
    }
  }
}

TEST(NucleotideBranch, AllBlockSizesOfLettersPass) {
  // Every letter, at lengths on both sides of the block-wise scan.
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters += c;
  for (char c = 'a'; c <= 'z'; ++c) letters += c;
  for (std::size_t length : {63u, 64u, 65u, 130u}) {
    std::string joined;
    while (joined.size() < length) joined += letters;
    joined.resize(length);
    const Outcome out = RunBranch("ssDNA", joined, test::kStartOptions);
    EXPECT_EQ(out.result.outcome, TBranchResult::Outcome::Done) << length;
  }
}

}  // namespace
}  // namespace ponderon
