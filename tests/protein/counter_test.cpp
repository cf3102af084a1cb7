// Counting a protein piece by piece: groups of three that straddle pieces,
// the trailing group, and merging one-letter counters.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "protein/protein.h"
#include "protein/protein_counter.h"
#include "protein_test_support.h"

namespace ponderon {
namespace {

using test::Entries;
using test::Opts;

Entries Counted(const TProteinCounter& counter) {
  Entries entries;
  for (const TCodeTally& t : counter.Tallies()) entries.emplace_back(t.Code, static_cast<int>(t.Count));
  return entries;
}

TEST(ProteinCounter, FoldsAndCutsGroupsThatStraddlePieces) {
  struct Case {
    const char* name;
    std::string_view kind;
    bool aminoAcidLC;
    std::vector<std::string> pieces;
    std::string folded;  // the pieces as Add left them, joined
    Entries entries;
  };
  const Case cases[] = {
      {"group split 2+1", kThreeLetterCode, false, {"ME", "TLYSMET"}, "metLysMet", {{"Met", 2}, {"Lys", 1}}},
      {"group split 1+1+1",
       kThreeLetterCode,
       false,
       {"m", "E", "t", "lys"},
       "metLys",
       {{"Met", 1}, {"Lys", 1}}},
      {"empty pieces between", kThreeLetterCode, false, {"ME", "", "T"}, "met", {{"Met", 1}}},
      {"trailing pair stays small",
       kThreeLetterCode,
       false,
       {"MET", "L", "Y"},
       "Metly",
       {{"Met", 1}, {"ly", 1}}},
      {"trailing group like an earlier one", "3-letters code", false, {"ly"}, "ly", {{"ly", 1}}},
      {"typed kind: one byte per code",
       "3-letter code",
       false,
       {"ME", "TL"},
       "metl",
       {{"M", 1}, {"e", 1}, {"t", 1}, {"l", 1}}},
      {"one-letter upper-cased", kOneLetterCode, true, {"mk", "Vm"}, "MKVM", {{"M", 2}, {"K", 1}, {"V", 1}}},
      {"one-letter left alone", kOneLetterCode, false, {"mK", "M"}, "mKM", {{"m", 1}, {"K", 1}, {"M", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProteinCounter counter(ParseCodeKind(c.kind), Opts(c.aminoAcidLC, false));
    std::string folded;
    for (std::string piece : c.pieces) {
      counter.Add(piece.data(), piece.size());
      folded += piece;
    }
    EXPECT_EQ(folded, c.folded);
    EXPECT_EQ(Counted(counter), c.entries);
  }
}

TEST(ProteinCounter, AnySplitGivesTheRecordOfTheWholeText) {
  std::mt19937 random(5);
  const std::string letters = "METLYSalagxXB1";
  for (std::string_view kind : {kOneLetterCode, kThreeLetterCode, std::string_view("3-letter code")}) {
    for (int round = 0; round < 100; ++round) {
      std::string text(random() % 30, 'a');
      for (char& c : text) c = letters[random() % letters.size()];
      std::string whole = text;
      TProtein expected;
      ASSERT_TRUE(ParseProtein(ParseCodeKind(kind), whole, expected, Opts(true, false)));

      TProteinCounter counter(ParseCodeKind(kind), Opts(true, false));
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = std::min<std::size_t>(random() % 5, text.size() - at);
        std::string piece = text.substr(at, n);
        counter.Add(piece.data(), piece.size());
        at += n;
      }
      TProtein pieced;
      ASSERT_TRUE(FillProtein(counter.Tallies(), pieced));
      EXPECT_EQ(test::EntriesOf(pieced), test::EntriesOf(expected)) << kind << " " << text;
    }
  }
}

TEST(ProteinCounter, OneLetterCountersMerge) {
  const TCodeKind oneLetter = ParseCodeKind(kOneLetterCode);
  TProteinCounter first(oneLetter, Opts(false, false)), second(oneLetter, Opts(false, false));
  std::string a = "MKK", b = "VKM";
  first.Add(a.data(), a.size());
  second.Add(b.data(), b.size());
  ASSERT_TRUE(first.CanMerge());
  first.Merge(second);
  EXPECT_EQ(Counted(first), (Entries{{"M", 2}, {"K", 3}, {"V", 1}}));
  EXPECT_EQ(first.Length(), 6u);
  EXPECT_FALSE(TProteinCounter(ParseCodeKind(kThreeLetterCode), Opts(false, false)).CanMerge());
}

}  // namespace
}  // namespace ponderon
