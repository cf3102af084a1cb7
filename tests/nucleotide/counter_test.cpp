// Counting a strand piece by piece: the pieces of a streamed file give the
// record of the whole text, and counters over consecutive pieces merge.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "nucleotide/nucleotide.h"
#include "nucleotide/nucleotide_counter.h"
#include "nucleotide_test_support.h"

namespace ponderon {
namespace {

using test::Describe;
using test::Opts;

std::string CountPieces(const char* type, const TOptions& options, std::vector<std::string> pieces,
                        std::string* folded = nullptr) {
  TNucleotideCounter counter(ParseStrandType(type), options);
  for (std::string& piece : pieces) {
    counter.Add(piece.data(), piece.size());
    if (folded != nullptr) *folded += piece;
  }
  TNucleotide record;
  EXPECT_TRUE(counter.Fill(record));
  return Describe(record);
}

TEST(NucleotideCounter, CountsPiecesAsTheWholeStrand) {
  struct Case {
    const char* type;
    TOptions options;
    std::vector<std::string> pieces;
    std::string folded;
    std::string entries;
  };
  const Case cases[] = {
      {"ssDNA", test::kStartOptions, {"AC", "", "gT"}, "acgt", "a1 c1 g1 t1"},
      // The second strand's first occurrences come after all of the first's.
      {"dsDNA", test::kStartOptions, {"a", "ac"}, "aac", "a2 c1 t2 g1"},
      {"dsDNA", test::kStartOptions, {"g", "", "t", "t"}, "gtt", "g1 t2 c1 a2"},
      // t and u both pair with a.
      {"dsRNA", test::kStartOptions, {"ut", "g"}, "utg", "u1 t1 g1 a2 c1"},
      {"dsRNA", Opts(true, true, false), {"AT", "G"}, "aug", "a2 u2 g1 c1"},
      {"ssRNA", Opts(false, true, false), {"aT", "ut"}, "aTuu", "a1 T1 u2"},
      {"dsDNA", Opts(false, false, false), {"Ac", "Gt"}, "AcGt", "A1 c1 G1 t1 g1 a1"},
      {"dsDNA", test::kStartOptions, {"", ""}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.folded);
    std::string folded;
    EXPECT_EQ(CountPieces(c.type, c.options, c.pieces, &folded), c.entries);
    EXPECT_EQ(folded, c.folded);
  }
}

TEST(NucleotideCounter, MergedCountersGiveTheRecordOfTheWholeText) {
  std::mt19937 random(11);
  const std::string letters = "acgtnACGTUrykmx";
  for (const char* type : {"ssDNA", "dsDNA", "ssRNA", "dsRNA"}) {
    for (int round = 0; round < 50; ++round) {
      std::string text(random() % 40, 'a');
      for (char& c : text) c = letters[random() % letters.size()];
      std::string whole = text;
      TNucleotide expected;
      ASSERT_TRUE(ParseNucleotide(ParseStrandType(type), whole, expected, Opts(true, true, true)));

      // Three pieces counted apart, then merged in order.
      const std::size_t cut1 = random() % (text.size() + 1);
      const std::size_t cut2 = cut1 + random() % (text.size() - cut1 + 1);
      std::string p[3] = {text.substr(0, cut1), text.substr(cut1, cut2 - cut1), text.substr(cut2)};
      std::vector<TNucleotideCounter> counters(
          3, TNucleotideCounter(ParseStrandType(type), Opts(true, true, true)));
      for (int k = 0; k < 3; ++k) counters[k].Add(p[k].data(), p[k].size());
      counters[0].Merge(counters[1]);
      counters[0].Merge(counters[2]);
      TNucleotide merged;
      ASSERT_TRUE(counters[0].Fill(merged));
      EXPECT_EQ(Describe(merged), Describe(expected)) << type << " " << text;
      EXPECT_EQ(counters[0].Length(), text.size());
    }
  }
}

// Counted as read, the bytes left as they are: the folding happens on the
// counts, also where the first bytes fold to themselves and a later one
// folds into one of them ("caA": the A joins the a after the c).
TEST(NucleotideCounter, CountsTakenAsReadFoldAsTheRecordOfTheText) {
  std::mt19937 random(12);
  const std::string letters = "acgtnACGTUrykmx";
  for (const char* type : {"ssDNA", "dsDNA", "ssRNA", "dsRNA"}) {
    for (int round = 0; round < 50; ++round) {
      std::string text = round == 0 ? "caA" : std::string(random() % 40, 'a');
      if (round > 0)
        for (char& c : text) c = letters[random() % letters.size()];
      std::string whole = text;
      TNucleotide expected;
      ASSERT_TRUE(ParseNucleotide(ParseStrandType(type), whole, expected, Opts(true, true, true)));
      TNucleotideCounter counter(ParseStrandType(type), Opts(true, true, true));
      counter.Count(text.data(), text.size());
      TNucleotide counted;
      ASSERT_TRUE(counter.Fill(counted));
      EXPECT_EQ(Describe(counted), Describe(expected)) << type << " " << text;
    }
  }
}

}  // namespace
}  // namespace ponderon
