// Folding, cutting and counting a protein sequence, and the 32-bit limit of
// the counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "common/ascii.h"
#include "protein/protein.h"
#include "protein_test_support.h"

namespace ponderon {
namespace {

using test::Entries;
using test::EntriesOf;
using test::Opts;

struct ParseCase {
  const char* name;
  std::string_view kind;
  std::string sequence;
  bool aminoAcidLC;
  std::string folded;
  Entries entries;
};

TEST(ParseProtein, FoldsCutsAndCountsInFirstOccurrenceOrder) {
  const ParseCase cases[] = {
      {"one-letter", kOneLetterCode, "MKVM", false, "MKVM", {{"M", 2}, {"K", 1}, {"V", 1}}},
      {"one-letter small left alone", kOneLetterCode, "mkvm", false, "mkvm", {{"m", 2}, {"k", 1}, {"v", 1}}},
      {"one-letter small upper-cased", kOneLetterCode, "mkvm", true, "MKVM", {{"M", 2}, {"K", 1}, {"V", 1}}},
      {"one-letter cases stay apart", kOneLetterCode, "MkMK", false, "MkMK", {{"M", 2}, {"k", 1}, {"K", 1}}},
      {"one-letter cases merge", kOneLetterCode, "MkMK", true, "MKMK", {{"M", 2}, {"K", 2}}},
      {"three-letter capitals", kThreeLetterCode, "METLYSMET", false, "MetLysMet", {{"Met", 2}, {"Lys", 1}}},
      {"three-letter whatever LC",
       kThreeLetterCode,
       "METLYSMET",
       true,
       "MetLysMet",
       {{"Met", 2}, {"Lys", 1}}},
      {"three-letter small", kThreeLetterCode, "alagly", false, "AlaGly", {{"Ala", 1}, {"Gly", 1}}},
      {"three-letter mixed", kThreeLetterCode, "aLaGlY", false, "AlaGly", {{"Ala", 1}, {"Gly", 1}}},
      {"three-letter trailing pair stays small",
       kThreeLetterCode,
       "METLY",
       false,
       "Metly",
       {{"Met", 1}, {"ly", 1}}},
      {"three-letter trailing one", kThreeLetterCode, "METL", false, "Metl", {{"Met", 1}, {"l", 1}}},
      {"typed kind: three-letter folding, one byte per code",
       "3-letter code",
       "METLYS",
       false,
       "MetLys",
       {{"M", 1}, {"e", 1}, {"t", 1}, {"L", 1}, {"y", 1}, {"s", 1}}},
      {"typed kind with a trailing pair",
       "3-letter code",
       "METLY",
       false,
       "Metly",
       {{"M", 1}, {"e", 1}, {"t", 1}, {"l", 1}, {"y", 1}}},
      {"empty kind folds as three letters", "", "metmet", false, "MetMet", {{"M", 2}, {"e", 2}, {"t", 2}}},
      {"kind compared case-sensitively", "1-Letter code", "mkm", true, "Mkm", {{"M", 1}, {"k", 1}, {"m", 1}}},
      {"bytes, not characters",
       kOneLetterCode,
       "a1\xC3\xA9"
       "a",
       true,
       "A1\xC3\xA9"
       "A",
       {{"A", 2}, {"1", 1}, {"\xC3", 1}, {"\xA9", 1}}},
      {"three-letter groups with other bytes",
       kThreeLetterCode,
       "a1bxyza1b",
       false,
       "A1bXyzA1b",
       {{"A1b", 2}, {"Xyz", 1}}},
      {"empty", kThreeLetterCode, "", false, "", {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string sequence = c.sequence;
    TProtein protein = test::Record({{"Old", 9}});
    EXPECT_TRUE(ParseProtein(ParseCodeKind(c.kind), sequence, protein, Opts(c.aminoAcidLC, false)));
    EXPECT_EQ(sequence, c.folded);
    EXPECT_EQ(EntriesOf(protein), c.entries);
    EXPECT_EQ(protein.Count, static_cast<int>(c.entries.size()));
    EXPECT_EQ(protein.AminoAcids.size(), c.entries.size() + 1);
  }
}

// The counting step on its own, fed with tallies of any size: the limit is
// reached without a 2 GB sequence.
TEST(FillProtein, RefusesCountsBeyondThe32BitRange) {
  constexpr std::uint64_t kMax = std::numeric_limits<int>::max();
  struct LimitCase {
    const char* name;
    TCodeTallies tallies;
    bool fits;
  };
  const LimitCase cases[] = {
      {"largest count", {{"A", 5}, {"M", kMax}}, true},
      {"one more", {{"A", 5}, {"M", kMax + 1}}, false},
      {"far beyond", {{"Met", std::numeric_limits<std::uint64_t>::max()}, {"Lys", 1}}, false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TProtein protein = test::Record({{"Old", 9}});
    EXPECT_EQ(FillProtein(c.tallies, protein), c.fits);
    if (c.fits) {
      Entries expected;
      for (const TCodeTally& t : c.tallies) expected.emplace_back(t.Code, static_cast<int>(t.Count));
      EXPECT_EQ(EntriesOf(protein), expected);
      EXPECT_EQ(protein.Count, static_cast<int>(c.tallies.size()));
    } else {
      EXPECT_EQ(protein.Count, 0);
      EXPECT_EQ(protein.AminoAcids.size(), 1u);
    }
  }
}

// The rules applied literally, one position and one entry at a time.
struct Reference {
  std::string folded;
  Entries entries;
};

Reference NaiveParse(std::string_view kind, std::string sequence, bool aminoAcidLC) {
  const std::size_t n = sequence.size();
  if (kind != kOneLetterCode) {
    for (char& c : sequence) c = ToLower(c);
    for (std::size_t p = 1; p + 2 <= n; p += 3) sequence[p - 1] = ToUpper(sequence[p - 1]);
  } else if (aminoAcidLC) {
    for (char& c : sequence) c = ToUpper(c);
  }
  Reference ref{sequence, {}};
  const std::size_t step = kind == kThreeLetterCode ? 3 : 1;
  for (std::size_t p = 1; p <= n; p += step) {
    const std::string code = sequence.substr(p - 1, step);
    bool found = false;
    for (auto& [entryCode, count] : ref.entries)
      if (entryCode == code) {
        ++count;
        found = true;
        break;
      }
    if (!found) ref.entries.emplace_back(code, 1);
  }
  return ref;
}

// Random text drawn from `pieces`; `late` is put in once near the end, past
// the first few hundred kilobytes, so that a code first seen there must still
// come last.
std::string RandomText(std::mt19937& random, const std::vector<std::string>& pieces, std::size_t count,
                       const std::string& late) {
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i == count - count / 8) text += late;
    text += pieces[pick(random)];
  }
  return text;
}

TEST(ParseProtein, LongRandomSequencesCountAsTheEntryByEntryRule) {
  std::mt19937 random(20240611);
  std::vector<std::string> letters;
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (c == 'W') continue;
    letters.emplace_back(1, c);
    letters.emplace_back(1, ToLower(c));
  }
  std::vector<std::string> bytes;
  for (int b = 0; b < 256; ++b) bytes.emplace_back(1, static_cast<char>(b));
  std::vector<std::string> codes;
  for (const char* code :
       {"MET", "met", "mEt", "LYS", "lys", "Ala", "gLY", "SER", "ser", "xaa", "A1b", "\xC3\xA9z"})
    codes.emplace_back(code);

  struct RandomCase {
    const char* name;
    std::string_view kind;
    std::string sequence;
  };
  const RandomCase cases[] = {
      {"one-letter, mixed case", kOneLetterCode, RandomText(random, letters, 700'003, "W") + "w"},
      {"one-letter, every byte", kOneLetterCode, RandomText(random, bytes, 20'000, "")},
      {"three-letter, mixed case", kThreeLetterCode, RandomText(random, codes, 200'000, "TRP")},
      {"three-letter, trailing pair", kThreeLetterCode, RandomText(random, codes, 50'000, "TrP") + "ty"},
      {"typed kind", "three", RandomText(random, letters, 300'001, "W")},
  };
  for (const RandomCase& c : cases) {
    for (const bool aminoAcidLC : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (aminoAcidLC ? ", lowercase allowed" : ""));
      const Reference expected = NaiveParse(c.kind, c.sequence, aminoAcidLC);
      std::string sequence = c.sequence;
      TProtein protein;
      ASSERT_TRUE(ParseProtein(ParseCodeKind(c.kind), sequence, protein, Opts(aminoAcidLC, false)));
      EXPECT_TRUE(sequence == expected.folded);
      EXPECT_EQ(EntriesOf(protein), expected.entries);
    }
  }
}

}  // namespace
}  // namespace ponderon
