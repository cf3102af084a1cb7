// Normalising and counting a sequence into the record.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "nucleotide/nucleotide.h"
#include "nucleotide_test_support.h"

namespace ponderon {
namespace {

using test::Describe;
using test::Opts;

TEST(ParseNucleotide, NormalisesAndCountsInFirstOccurrenceOrder) {
  struct Case {
    const char* type;
    TOptions options;
    std::string sequence;
    std::string finalSequence;
    std::string entries;
  };
  const Case cases[] = {
      {"ssDNA", test::kStartOptions, "acgt", "acgt", "a1 c1 g1 t1"},
      {"dsDNA", test::kStartOptions, "acgt", "acgttgca", "a2 c2 g2 t2"},
      {"dsDNA", test::kStartOptions, "aac", "aacttg", "a2 c1 t2 g1"},
      {"ssRNA", Opts(true, true, false), "acgt", "acgu", "a1 c1 g1 u1"},
      {"ssRNA", test::kStartOptions, "acgt", "acgt", "a1 c1 g1 t1"},
      {"dsRNA", test::kStartOptions, "acgu", "acguugca", "a2 c2 g2 u2"},
      {"dsRNA", test::kStartOptions, "acgt", "acgtugca", "a2 c2 g2 t1 u1"},
      {"dsRNA", Opts(true, true, false), "ACGT", "acguugca", "a2 c2 g2 u2"},
      {"ssDNA", test::kStartOptions, "ACGT", "acgt", "a1 c1 g1 t1"},
      {"ssDNA", Opts(false, false, false), "ACGT", "ACGT", "A1 C1 G1 T1"},
      {"dsDNA", Opts(false, false, false), "AcGt", "AcGtga", "A1 c1 G1 t1 g1 a1"},
      {"ssRNA", Opts(false, true, false), "aTut", "aTuu", "a1 T1 u2"},
      {"ssDNA", Opts(true, true, false), "acgt", "acgt", "a1 c1 g1 t1"},  // no t to u for DNA
      {"dsDNA", test::kStartOptions, "an", "antn", "a1 n2 t1"},
      {"dsDNA", test::kStartOptions, "acgx", "acgxtgc", "a1 c2 g2 x1 t1"},
      {"dsXYZ", Opts(true, true, false), "ct", "ctga", "c1 t1 g1 a1"},  // neither DNA nor RNA
      {"dsDNA", test::kStartOptions, "", "", ""},
      {"dsDNA", test::kStartOptions, "xz", "xz", "x1 z1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.sequence);
    std::string sequence = c.sequence;
    TNucleotide record = test::Record({{'q', 7}});  // whatever the last parse left
    ASSERT_TRUE(ParseNucleotide(ParseStrandType(c.type), sequence, record, c.options));
    EXPECT_EQ(sequence, c.finalSequence);
    EXPECT_EQ(Describe(record), c.entries);
  }
}

TEST(AddByteCounts, CountsEveryByteAtEveryLength) {
  // Lengths around the 8-byte stride, with all 256 byte values.
  std::mt19937 random(7);
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string text(length, '\0');
    for (char& c : text) c = static_cast<char>(random() & 0xFF);
    TByteCounts expected{};
    for (char c : text) ++expected[static_cast<unsigned char>(c)];
    TByteCounts counts{};
    AddByteCounts(reinterpret_cast<const unsigned char*>(text.data()), text.size(), counts);
    EXPECT_EQ(counts, expected) << "length " << length;
  }
}

TEST(FillEntries, RefusesCountsBeyondThirtyTwoBits) {
  constexpr std::uint64_t kMax = std::numeric_limits<int>::max();
  TBaseTallies tallies;
  tallies.entries[0] = {'c', 1};
  tallies.entries[1] = {'a', kMax};
  tallies.size = 2;
  TNucleotide record;
  ASSERT_TRUE(FillEntries(tallies, record));
  EXPECT_EQ(Describe(record), "c1 a2147483647");

  tallies.entries[1].count = kMax + 1;
  EXPECT_FALSE(FillEntries(tallies, record));
  EXPECT_EQ(record.Count, 0);
  EXPECT_EQ(Describe(record), "");

  tallies.entries[1].count = 1;
  tallies.entries[0].count = std::uint64_t{1} << 40;  // would wrap to a small number when narrowed
  EXPECT_FALSE(FillEntries(tallies, record));
  EXPECT_EQ(Describe(record), "");
  // A record refused is filled again as a new one.
  tallies.entries[0].count = 3;
  ASSERT_TRUE(FillEntries(tallies, record));
  EXPECT_EQ(Describe(record), "c3 a1");
}

// The rules step by step: lower-casing, t to u, the complement found by
// searching the code list, and counting by scanning the entries.
TNucleotide ReferenceParse(std::string_view type, std::string& sequence, const TOptions& options) {
  if (options.BaseUC)
    for (char& c : sequence)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const TStrandType strand = ParseStrandType(type);
  if (options.Uracil && strand.rna)
    for (char& c : sequence)
      if (c == 't') c = 'u';
  if (strand.doubleStrand) {
    std::string complement;
    for (char c : sequence) {
      const std::size_t k = BaseCodes.find(c);
      if (k != std::string_view::npos) complement += BaseComplements[k];
    }
    if (strand.kind == "RNA")
      for (char& c : complement)
        if (c == 't') c = 'u';
    sequence += complement;
  }
  TNucleotide n;
  n.Bases.push_back({});
  for (char c : sequence) {
    int e = 1;
    while (e <= n.Count && n.Bases[static_cast<std::size_t>(e)].Base != c) ++e;
    if (e <= n.Count) {
      ++n.Bases[static_cast<std::size_t>(e)].Count;
    } else {
      n.Bases.push_back({c, 1});
      ++n.Count;
    }
  }
  return n;
}

TEST(ParseNucleotide, LongSequencesMatchTheStepByStepRules) {
  // Mostly acgt with upper case and rare letters, one of them only at the very
  // end, so that first occurrences are spread over the whole sequence.
  std::mt19937 random(2024);
  const std::string common = "acgtacgtacgtACGTn";
  const std::string rare = "NuUxXzbKm";
  std::string mixed;
  for (int i = 0; i < 300001; ++i)
    mixed += random() % 1000 == 0 ? rare[random() % rare.size()] : common[random() % common.size()];
  mixed += 'Q';
  std::string plain;
  for (int i = 0; i < 200003; ++i) plain += "acgt"[random() % 4];

  for (const std::string* input : {&plain, &mixed})
    for (const char* type : {"ssDNA", "dsDNA", "ssRNA", "dsRNA", "dsXYZ"})
      for (const TOptions& options : {Opts(true, false, false), Opts(false, false, false),
                                      Opts(true, true, false), Opts(false, true, false)}) {
        SCOPED_TRACE(std::string(type) + (input == &plain ? " plain" : " mixed") +
                     (options.BaseUC ? " BaseUC" : "") + (options.Uracil ? " Uracil" : ""));
        std::string expectedSequence = *input;
        const TNucleotide expected = ReferenceParse(type, expectedSequence, options);
        std::string sequence = *input;
        TNucleotide record;
        ASSERT_TRUE(ParseNucleotide(ParseStrandType(type), sequence, record, options));
        EXPECT_EQ(sequence, expectedSequence);
        EXPECT_EQ(Describe(record), Describe(expected));
      }
}

}  // namespace
}  // namespace ponderon
