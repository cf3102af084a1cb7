// The branch against the base tables the program ships.
#include <gtest/gtest.h>

#include "data/reference_tables.h"
#include "nucleotide/nucleotide.h"
#include "nucleotide_test_support.h"

namespace ponderon {
namespace {

TEST(ShippedTables, WeighTheFourBasesOfEachTable) {
  using namespace test;
  const TPonderons dna = ReadPonderonFile(PONDERON_SHARE_DIR "/dna.txt");
  const TPonderons rna = ReadPonderonFile(PONDERON_SHARE_DIR "/rna.txt");
  struct Case {
    const char* type;
    TOptions options;
    const char* sequence;
    double weight;
    int uncertain;  // the count the warning names, 0 for no warning
  };
  const Case cases[] = {
      {"ssDNA", kStartOptions, "acgt", kDa + kDc + kDg + kDt - 61.96, 0},
      {"dsDNA", kStartOptions, "ACGT", 2 * (kDa + kDc + kDg + kDt) - 2 * 61.96, 0},
      {"ssRNA", kStartOptions, "acgu", kRa + kRc + kRg + kRu + 159, 0},
      {"dsRNA", Opts(true, true, false), "acgt", 2 * (kRa + kRc + kRg + kRu) + 2 * 159, 0},
      // Every ambiguity code is uncertain, on both strands.
      {"dsDNA", Opts(true, false, true), "acgtmrwsykvhdbn", 2 * (kDa + kDc + kDg + kDt) - 2 * 61.96, 22},
      {"dsRNA", Opts(true, false, true), "acgumrwsykvhdbn", 2 * (kRa + kRc + kRg + kRu) + 2 * 159, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.sequence);
    std::string inputText;
    TNucleotide record;
    double weight = 0;
    RecordingSink sink;
    const TBranchResult result = NucleotideBranch(ParseStrandType(c.type), c.sequence, c.options, dna, rna,
                                                  inputText, record, weight, sink);
    EXPECT_TRUE(result.showResult);
    EXPECT_NEAR(weight, c.weight, 1e-9);
    std::vector<Message> expected;
    if (c.uncertain > 0)
      expected.push_back({MessageKind::Warning, "Incomplete data",
                          "Calculation doesn't include molecular weight of " + std::to_string(c.uncertain) +
                              " uncertain base(s)!"});
    EXPECT_EQ(sink.messages, expected);
  }
}

}  // namespace
}  // namespace ponderon
