// The rows as the table keeps them: what goes in comes back (the numbers,
// the messages, the counts of the codes a record met, in their order), a
// failed row keeps only its id and messages, and rows that fail alike share
// their messages.
#include "ui/batch_table_rows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ponderon {
namespace {

TBatchRow Protein(std::string id, std::vector<TAminoAcid> entries) {
  TBatchRow row;
  row.id = std::move(id);
  row.length = 7;
  row.weight = 811.5;
  row.minWeight = 800.25;
  row.maxWeight = 900.75;
  row.uncertain = 1;
  TProtein protein;
  protein.Count = static_cast<int>(entries.size());
  protein.AminoAcids.push_back({});
  for (TAminoAcid& entry : entries) protein.AminoAcids.push_back(std::move(entry));
  row.record = std::move(protein);
  return row;
}

TBatchRow Failed(std::string id, std::string message) {
  TBatchRow row;
  row.id = std::move(id);
  row.failed = true;
  row.length = 12;
  row.messages.push_back({MessageKind::Error, kInvalidDataCaption, std::move(message)});
  TProtein counted;  // what the record held when the weighing failed
  counted.Count = 1;
  counted.AminoAcids = {{}, {"A", 12}};
  row.record = std::move(counted);
  return row;
}

TEST(BatchTableRows, AWeighedRowComesBackAsItWent) {
  TTableRows rows;
  TBatchRow row = Protein("sp|P1|ALBU", {{"Met", 2}, {"Lys", 2147483647}, {"Xaa", 1}, {"Met2", 0}});
  row.messages = {{MessageKind::Warning, kIncompleteDataCaption, "Calculation doesn't include 1!"},
                  {MessageKind::Information, "Note", "\xE2\x80\xA2 made up"}};
  const TTableRow& kept = rows.Add(TBatchRow(row));
  EXPECT_EQ(kept.Id(), "sp|P1|ALBU");
  EXPECT_FALSE(kept.failed);
  EXPECT_EQ(kept.length, 7u);
  EXPECT_EQ(kept.uncertain, 1u);
  EXPECT_EQ(kept.weight, 811.5);
  EXPECT_EQ(kept.minWeight, 800.25);
  EXPECT_EQ(kept.maxWeight, 900.75);
  EXPECT_EQ(RowMessages(kept), row.messages);
  EXPECT_EQ(RowMessagesText(kept), "Calculation doesn't include 1!; \xE2\x80\xA2 made up");

  const TBatchRow back = rows.Expand(kept);
  EXPECT_EQ(back.id, row.id);
  EXPECT_EQ(back.messages, row.messages);
  const auto* protein = std::get_if<TProtein>(&back.record);
  ASSERT_NE(protein, nullptr);
  ASSERT_EQ(protein->Count, 4);
  ASSERT_EQ(protein->AminoAcids.size(), 5u);
  const std::vector<std::pair<std::string, int>> expected{
      {"Met", 2}, {"Lys", 2147483647}, {"Xaa", 1}, {"Met2", 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(protein->AminoAcids[i + 1].Code, expected[i].first);
    EXPECT_EQ(protein->AminoAcids[i + 1].Count, expected[i].second);
  }
}

TEST(BatchTableRows, EveryKindOfRecordAndItsFormula) {
  TTableRows rows;
  TBatchRow strand;
  strand.id = "contig1";
  TNucleotide bases;
  bases.Count = 3;
  bases.Bases = {{}, {'a', 5}, {'N', 2}, {'t', 5}};
  strand.record = bases;
  TBatchRow water;
  water.id = "H2-O";
  water.inputText = "H2O";  // the hyphens go before the formula is read
  TMolecule molecule;
  molecule.Count = 2;
  molecule.Elements = {{}, {"H", 2}, {"O", 1}};
  water.record = molecule;
  TBatchRow salt = water;
  salt.id = salt.inputText = "NaCl";
  salt.record = TMolecule{2, {{}, {"Na", 1}, {"Cl", 1}}};
  TBatchRow nothing;
  nothing.id = "empty";
  nothing.inputText = "";
  nothing.record = TMolecule{};

  const TBatchRow backStrand = rows.Expand(rows.Add(TBatchRow(strand)));
  const auto* n = std::get_if<TNucleotide>(&backStrand.record);
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->Count, 3);
  EXPECT_EQ(n->Bases[2].Base, 'N');
  EXPECT_EQ(n->Bases[3].Count, 5);
  EXPECT_EQ(backStrand.inputText, "");

  const TBatchRow backWater = rows.Expand(rows.Add(TBatchRow(water)));
  EXPECT_EQ(backWater.inputText, "H2O");
  const auto* m = std::get_if<TMolecule>(&backWater.record);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->Count, 2);
  EXPECT_EQ(m->Elements[1].Symbol, "H");
  EXPECT_EQ(m->Elements[2].Symbol, "O");
  EXPECT_EQ(rows.Expand(rows.Add(TBatchRow(salt))).inputText, "NaCl");

  const TBatchRow backNothing = rows.Expand(rows.Add(TBatchRow(nothing)));
  const auto* none = std::get_if<TMolecule>(&backNothing.record);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Count, 0);
  EXPECT_TRUE(none->Elements.empty());
}

// A double strand's row keeps its first strand beside the counts of both,
// for the masses of the duplex; a single strand's keeps none.
TEST(BatchTableRows, ADoubleStrandKeepsItsFirstStrandInAFewBytes) {
  TTableRows rows;
  TBatchRow single;
  single.id = "s";
  single.record = TNucleotide{2, {{}, {'a', 3}, {'c', 1}}};
  TBatchRow both = single;
  both.id = "d";
  both.record = TNucleotide{4, {{}, {'a', 3}, {'c', 1}, {'t', 3}, {'g', 1}}};
  both.firstStrand = TNucleotide{2, {{}, {'a', 3}, {'c', 1}}};
  const TBatchRow backSingle = rows.Expand(rows.Add(TBatchRow(single)));
  EXPECT_EQ(backSingle.firstStrand.Count, 0);
  const TBatchRow backBoth = rows.Expand(rows.Add(TBatchRow(both)));
  const auto* merged = std::get_if<TNucleotide>(&backBoth.record);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Count, 4);
  ASSERT_EQ(backBoth.firstStrand.Count, 2);
  ASSERT_EQ(backBoth.firstStrand.Bases.size(), 3u);
  EXPECT_EQ(backBoth.firstStrand.Bases[1].Base, 'a');
  EXPECT_EQ(backBoth.firstStrand.Bases[1].Count, 3);
  EXPECT_EQ(backBoth.firstStrand.Bases[2].Base, 'c');
  // Each of 100,000 more: 4 + 1 + 2 codes of two bytes and three tags, in
  // blocks of 1 MB.
  for (int i = 0; i < 100000; ++i) rows.Add(TBatchRow(both));
  EXPECT_LE(rows.ArenaBytes(), std::size_t{3} << 20);
}

TEST(BatchTableRows, AFailedRowKeepsItsIdAndMessageOnly) {
  TTableRows rows;
  const TTableRow& kept = rows.Add(Failed("bad", "Invalid character \"1\" at position 3!"));
  EXPECT_TRUE(kept.failed);
  EXPECT_FALSE(kept.HasRecord());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(rows.Expand(kept).record));
  EXPECT_EQ(RowMessagesText(kept), "Invalid character \"1\" at position 3!");
  TBatchRow quiet = Protein("quiet", {{"A", 1}});
  EXPECT_FALSE(rows.Add(std::move(quiet)).HasMessages());
}

TEST(BatchTableRows, RowsThatFailAlikeShareTheirMessagesAndOthersKeepTheirOwn) {
  TTableRows rows;
  std::vector<const TTableRow*> kept;
  for (int i = 0; i < 2000; ++i) {
    kept.push_back(&rows.Add(Failed("p" + std::to_string(i), "Invalid 3-letter code format!")));
    kept.push_back(&rows.Add(
        Failed("q" + std::to_string(i), "Invalid character \"B\" at position " + std::to_string(i) + "!")));
  }
  std::set<const unsigned char*> copies;
  for (int i = 0; i < 2000; ++i) {
    const TTableRow& same = *kept[static_cast<std::size_t>(2 * i)];
    const TTableRow& own = *kept[static_cast<std::size_t>(2 * i + 1)];
    copies.insert(same.messages);
    ASSERT_EQ(RowMessagesText(same), "Invalid 3-letter code format!");
    ASSERT_EQ(RowMessagesText(own), "Invalid character \"B\" at position " + std::to_string(i) + "!");
    ASSERT_EQ(own.Id(), "q" + std::to_string(i));
  }
  // A distinct message may push the shared one out of the few kept at hand,
  // which then is stored once more: a handful of copies, not one a row.
  EXPECT_LT(copies.size(), 40u);
}

// What a row costs beyond its record of numbers: its id, a share of its
// messages, and a few bytes a code for its composition.
TEST(BatchTableRows, CodesCostAFewBytesEachAndFailedRowsTheirIdOnly) {
  TTableRows rows;
  const std::string codes = "ACDEFGHIKLMNPQRSTVWY";
  constexpr int kRows = 20000;
  for (int i = 0; i < kRows; ++i) {
    std::vector<TAminoAcid> entries;
    for (const char code : codes) entries.push_back({std::string(1, code), 100 + i % 900});
    rows.Add(Protein("p" + std::to_string(i), std::move(entries)));
    rows.Add(Failed("f" + std::to_string(i), "Invalid 3-letter code format!"));
  }
  // Ids of up to 6 bytes; a good row's counts take 1 + 20 x 3 bytes and two
  // of kind: 1.5 MB in all, in blocks of 1 MB. A message copied for every
  // failed row, or their records kept, would need a third block.
  EXPECT_LE(rows.ArenaBytes(), std::size_t{2} << 20);
}

}  // namespace
}  // namespace ponderon
