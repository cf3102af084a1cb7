// The strand type tests and the complementary strand.
#include <gtest/gtest.h>

#include "nucleotide/nucleotide.h"

namespace ponderon {
namespace {

TEST(StrandType, TestsLookAtTheEndsOfAnyTypedText) {
  struct Case {
    const char* type;
    bool dna, rna, ds;
    const char* kind;
  };
  const Case cases[] = {
      {"ssDNA", true, false, false, "DNA"},   {"ssRNA", false, true, false, "RNA"},
      {"dsDNA", true, false, true, "DNA"},    {"dsRNA", false, true, true, "RNA"},
      {"DNA", true, false, false, "DNA"},     {"RNA", false, true, false, "RNA"},
      {"NA", false, false, false, "NA"},      {"A", false, false, false, "A"},
      {"", false, false, false, ""},          {"ds", false, false, true, "ds"},
      {"d", false, false, false, "d"},        {"dsXYZ", false, false, true, "XYZ"},
      {"xxDNAy", false, false, false, "NAy"}, {"dsDNA ", false, false, true, "NA "},
      {"ssdna", false, false, false, "dna"},  {"DSDNA", true, false, false, "DNA"},
      {" dsRNA", false, true, false, "RNA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type \"") + c.type + "\"");
    const TStrandType strand = ParseStrandType(c.type);
    EXPECT_EQ(strand.dna, c.dna);
    EXPECT_EQ(strand.rna, c.rna);
    EXPECT_EQ(strand.doubleStrand, c.ds);
    EXPECT_EQ(strand.kind, c.kind);
  }
}

TEST(ComplementSequence, MapsTheSixteenCodesAndDropsEverythingElse) {
  struct Case {
    const char* kind;
    std::string sequence;
    std::string complement;
  };
  const Case cases[] = {
      {"DNA", "atucgmrwsykvhdbn", "taagckywsrmbdhvn"},
      {"RNA", "atucgmrwsykvhdbn", "uaagckywsrmbdhvn"},  // a pairs with u
      {"XYZ", "atucg", "taagc"},                        // only "RNA" turns t into u
      {"rna", "a", "t"},                                // compared case-sensitively
      {"DNA", "acgt", "tgca"},                          // not reversed
      {"DNA", "AcGtxz", "ga"},                          // upper case has no complement
      {"DNA", "efijlopqxz", ""},
      {"DNA",
       std::string("a\0c", 3) + "\xC3\xA9"
                                "g",
       "tgc"},
      {"DNA", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.sequence);
    EXPECT_EQ(ComplementSequence(c.kind, c.sequence), c.complement);
  }
}

}  // namespace
}  // namespace ponderon
