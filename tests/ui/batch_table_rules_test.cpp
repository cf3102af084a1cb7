// What the table of every record shows: cells in the user's separators,
// sorting, the id filter, the status line, the title, the copy text, export
// names and the composition of a row.
#include "ui/batch_table_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/composition_rules.h"
#include "ui/table_text.h"

namespace ponderon {
namespace {

const TSeparators kPoint{".", ","};
// A French desktop: decimal comma, narrow no-break space between groups.
const TSeparators kFrench{",", "\xE2\x80\xAF"};

TBatchRow Weighed(std::string id, std::uint64_t length, double weight, std::uint64_t uncertain = 0,
                  double low = kNoWeight, double high = kNoWeight) {
  TBatchRow row;
  row.id = std::move(id);
  row.length = length;
  row.weight = weight;
  row.uncertain = uncertain;
  row.minWeight = std::isnan(low) ? weight : low;
  row.maxWeight = std::isnan(high) ? weight : high;
  row.record = TNucleotide{};
  return row;
}

TBatchRow Failed(std::string id, std::string message) {
  TBatchRow row;
  row.id = std::move(id);
  row.length = 12;  // counted up to the bad character; never shown
  row.failed = true;
  row.messages.push_back({MessageKind::Error, kInvalidDataCaption, std::move(message)});
  return row;
}

std::vector<std::string> Cells(const TBatchRow& row, const TSeparators& separators) {
  std::vector<std::string> cells;
  for (int c = 0; c < kBatchColumnCount; ++c)
    cells.push_back(BatchCellText(row, static_cast<TBatchColumn>(c), separators));
  return cells;
}

TEST(BatchTableCells, NumbersAsTheResultBoxWritesThem) {
  TBatchRow row = Weighed("chr1", 1234567, 381234567.8915, 3, 381234000.0004, 381235999.9996);
  row.messages.push_back({MessageKind::Warning, kIncompleteDataCaption,
                          "Calculation doesn't include molecular weight of 3 uncertain base(s)!"});
  EXPECT_EQ(Cells(row, kPoint),
            (std::vector<std::string>{
                "chr1", "1,234,567", "381,234,567.892", "3", "381,234,000.000", "381,236,000.000",
                "Calculation doesn't include molecular weight of 3 uncertain base(s)!"}));
  EXPECT_EQ(Cells(row, kFrench)[1],
            "1\xE2\x80\xAF"
            "234\xE2\x80\xAF"
            "567");
  EXPECT_EQ(Cells(row, kFrench)[2],
            "381\xE2\x80\xAF"
            "234\xE2\x80\xAF"
            "567,892");
  EXPECT_EQ(Cells(Weighed("s", 999, 999.9996), kPoint)[2], "1,000.000");
}

TEST(BatchTableCells, AFailedRowShowsOnlyItsIdAndMessage) {
  EXPECT_EQ(Cells(Failed("p3", "Invalid character \"1\" at position 3!"), kPoint),
            (std::vector<std::string>{"p3", "", "", "", "", "", "Invalid character \"1\" at position 3!"}));
  // A range without bounds (an uncertain code the table cannot resolve).
  TBatchRow open = Weighed("p4", 4, 142.158, 2);
  open.minWeight = open.maxWeight = kNoWeight;
  EXPECT_EQ(Cells(open, kPoint)[4], "");
  EXPECT_EQ(Cells(open, kPoint)[5], "");
}

TEST(BatchTableCells, CountsGroupByThree) {
  EXPECT_EQ(FormatCount(0, ","), "0");
  EXPECT_EQ(FormatCount(999, ","), "999");
  EXPECT_EQ(FormatCount(1000, ","), "1,000");
  EXPECT_EQ(FormatCount(20000, "."), "20.000");
  EXPECT_EQ(FormatCount(3000000000ULL, ""), "3000000000");
}

// The ids in the order a sorted column gives them, as the table sorts: a
// stable sort on RowLess, descending as RowLess(b, a, column, false).
std::vector<std::string> SortedIds(std::vector<TBatchRow> rows, TBatchColumn column, bool ascending) {
  std::stable_sort(rows.begin(), rows.end(), [&](const TBatchRow& a, const TBatchRow& b) {
    return ascending ? RowLess(a, b, column, true) : RowLess(b, a, column, false);
  });
  std::vector<std::string> ids;
  for (const TBatchRow& row : rows) ids.push_back(row.id);
  return ids;
}

TEST(BatchTableCells, TheWidestTextOfEachColumnWithoutMeasuringEveryRow) {
  TBatchWidest widest;
  widest.Add(Weighed("seq1", 12, 4000.5, 1, 3000.25, 5000.75));
  TBatchRow failed = Failed("a-much-longer-id", "Invalid character");
  failed.length = 99999999;  // never shown, so never measured
  widest.Add(failed);
  widest.Add(Weighed("seq2", 1234, -1.0));
  EXPECT_EQ(widest.Texts(kPoint), (std::vector<std::string>{"a-much-longer-id", "1,234", "5,000.750", "1",
                                                            "5,000.750", "5,000.750"}));
}

TEST(BatchTableSort, NumbersSortAsNumbersAndEmptyCellsGoLast) {
  const std::vector<TBatchRow> rows{Weighed("a", 900, 99999.5), Failed("bad", "Invalid character"),
                                    Weighed("b", 1000, 100000.25), Weighed("c", 90, 9999.75),
                                    Weighed("d", 1000, 100000.25)};
  using V = std::vector<std::string>;
  // As text, "100,000.250" would come before "9,999.750".
  EXPECT_EQ(SortedIds(rows, TBatchColumn::Weight, true), (V{"c", "a", "b", "d", "bad"}));
  EXPECT_EQ(SortedIds(rows, TBatchColumn::Weight, false), (V{"b", "d", "a", "c", "bad"}));
  EXPECT_EQ(SortedIds(rows, TBatchColumn::Length, true), (V{"c", "a", "b", "d", "bad"}));
  EXPECT_EQ(SortedIds(rows, TBatchColumn::Length, false), (V{"b", "d", "a", "c", "bad"}));
  // Only the failed row has a message.
  EXPECT_EQ(SortedIds(rows, TBatchColumn::Message, true), (V{"bad", "a", "b", "c", "d"}));
  EXPECT_EQ(SortedIds(rows, TBatchColumn::Message, false), (V{"bad", "a", "b", "c", "d"}));
}

TEST(BatchTableSort, IdsInNaturalOrder) {
  std::vector<TBatchRow> rows;
  for (const char* id : {"seq10", "seq2", "Seq3", "seq1", "seq02", "seq1a", "seq"})
    rows.push_back(Weighed(id, 1, 1));
  using V = std::vector<std::string>;
  EXPECT_EQ(SortedIds(rows, TBatchColumn::Id, true),
            (V{"Seq3", "seq", "seq1", "seq1a", "seq02", "seq2", "seq10"}));
  EXPECT_EQ(SortedIds(rows, TBatchColumn::Id, false),
            (V{"seq10", "seq2", "seq02", "seq1a", "seq1", "seq", "Seq3"}));
}

TEST(BatchTableFilter, IdHoldsTheTextWhateverTheCase) {
  EXPECT_TRUE(IdMatches("sp|P12345|ALBU_HUMAN", "albu"));
  EXPECT_TRUE(IdMatches("sp|P12345|ALBU_HUMAN", "  P123 "));
  EXPECT_TRUE(IdMatches("anything", ""));
  EXPECT_TRUE(IdMatches("anything", "   "));
  EXPECT_FALSE(IdMatches("chr1", "chr10"));
  EXPECT_FALSE(IdMatches("chr1", "chr 1"));
  EXPECT_FALSE(IdMatches("", "a"));
}

TEST(BatchTableStatus, CountsTheRecordsTheTotalAndTheFailed) {
  TBatchTally tally;
  tally.Add(Weighed("a", 1, 1000.5));
  tally.Add(Weighed("b", 1, 234.0625));
  tally.Add(Failed("c", "x"));
  EXPECT_EQ(BatchStatusText(tally, TBatchState::Done, 3, kPoint),
            "3 records, total weight 1,234.563, 1 failed");
  EXPECT_EQ(BatchStatusText(tally, TBatchState::Running, 3, kPoint),
            "Weighing\xE2\x80\xA6 3 records, total weight 1,234.563, 1 failed");
  EXPECT_EQ(BatchStatusText(tally, TBatchState::Cancelled, 1, kFrench),
            "Cancelled: 3 records (1 shown), total weight 1\xE2\x80\xAF"
            "234,563, 1 failed");
  EXPECT_EQ(BatchStatusText(tally, TBatchState::Stopped, 3, kPoint, "std::bad_alloc"),
            "Stopped: std::bad_alloc; 3 records, total weight 1,234.563, 1 failed");
  TBatchTally one;
  one.Add(Weighed("a", 1, 18.015));
  EXPECT_EQ(BatchStatusText(one, TBatchState::Done, 1, kPoint), "1 record, total weight 18.015, 0 failed");
  EXPECT_EQ(BatchStatusText({}, TBatchState::Running, 0, kPoint),
            "Weighing\xE2\x80\xA6 0 records, total weight 0.000, 0 failed");
}

// A weight leaves out the uncertain codes of its row, so a total over such
// rows is too low, and says so; a row of nothing but uncertain codes adds no
// weight and still leaves its codes out.
TEST(BatchTableStatus, SaysWhenTheTotalLeavesUncertainCodesOut) {
  TBatchTally tally;
  tally.Add(Weighed("a", 4, 869.64, 1, 1158.82, 1198.85));
  tally.Add(Weighed("b", 1, 18.015));
  EXPECT_EQ(BatchStatusText(tally, TBatchState::Done, 2, kPoint),
            "2 records, total weight 887.655 (uncertain codes left out), 0 failed");
  TBatchTally onlyUncertain;
  onlyUncertain.Add(Weighed("n", 3, kNoWeight, 3, 805.58, 925.67));
  EXPECT_EQ(BatchStatusText(onlyUncertain, TBatchState::Done, 1, kPoint),
            "1 record, total weight 0.000 (uncertain codes left out), 0 failed");
}

TEST(BatchTableTitle, NamesTheFileAndTheSettingsThatWeighIt) {
  struct Case {
    MoleculeKind kind;
    std::string strand, code;
    TOptions options;
    std::string title;
  };
  const std::string dash = " \xE2\x80\x93 ";
  const std::string app = dash + "Molecular Weight Calculator";
  const TOptions defaults;
  const TOptions all{true, true, true, true};
  const TOptions none{false, false, false, false};
  const Case cases[] = {
      {MoleculeKind::Formula, "ssDNA", "1-letter code", all, "f.txt" + dash + "chemical formulas" + app},
      {MoleculeKind::Nucleotide, "ssDNA", "1-letter code", defaults,
       "f.txt" + dash + "ssDNA; allowed: uppercase base codes" + app},
      {MoleculeKind::Nucleotide, "dsDNA", "1-letter code", all,
       "f.txt" + dash + "dsDNA; allowed: uppercase base codes, uncertain codes" + app},
      {MoleculeKind::Nucleotide, "ssRNA", "1-letter code", all,
       "f.txt" + dash + "ssRNA; allowed: uppercase base codes, 't' for 'u', uncertain codes" + app},
      {MoleculeKind::Nucleotide, "dsRNA", "1-letter code", none, "f.txt" + dash + "dsRNA" + app},
      {MoleculeKind::Protein, "ssDNA", "1-letter code", all,
       "f.txt" + dash + "protein, 1-letter code; allowed: lowercase amino acid codes, uncertain codes" + app},
      {MoleculeKind::Protein, "ssDNA", "3-letters code", all,
       "f.txt" + dash + "protein, 3-letters code; allowed: uncertain codes" + app},
      {MoleculeKind::Protein, "ssDNA", "1-letter code", defaults,
       "f.txt" + dash + "protein, 1-letter code" + app},
      // A typed strand type is shown up to 40 bytes, never cutting a character.
      {MoleculeKind::Nucleotide, std::string(39, 'x') + "\xC3\xA9" + "DNA", "", none,
       "f.txt" + dash + std::string(39, 'x') + "\xE2\x80\xA6" + app},
  };
  for (const Case& c : cases) {
    TBatchSettings settings;
    settings.kind = c.kind;
    settings.strandType = c.strand;
    settings.codeKind = c.code;
    settings.options = c.options;
    EXPECT_EQ(BatchWindowTitle("f.txt", settings), c.title);
  }
}

TEST(BatchTableCopy, TabSeparatedWithTheHeaderAndTheUsersDecimalSeparator) {
  const TBatchRow rows[] = {Weighed("chr1", 1234567, 381234567.8915, 3, 381234000.0004, 381235999.9996),
                            Failed("chr\xE2\x80\xA2"
                                   "2",
                                   "Invalid character \"\t\" at position 5!")};
  EXPECT_EQ(BatchCopyText({&rows[0], &rows[1]}, kFrench),
            "Id\tLength\tWeight\tUncertain\tMin. weight\tMax. weight\tMessage\n"
            "chr1\t1234567\t381234567,892\t3\t381234000,000\t381236000,000\t\n"
            "chr\xE2\x80\xA2"
            "2\t\t\t\t\t\tInvalid character \" \" at position 5!\n");
  EXPECT_EQ(BatchCopyText({}, kPoint), "Id\tLength\tWeight\tUncertain\tMin. weight\tMax. weight\tMessage\n");
}

TEST(BatchTableCopy, TheCompositionGridWholeWithoutItsAlignmentBlanks) {
  TComposition composition;
  composition.kind = MoleculeKind::Protein;
  composition.rows = {{"Alanine (A)", 10, false}, {"Cysteine (C)", 1, false}};
  composition.total = 11;
  EXPECT_EQ(CompositionCopyText(composition, "."),
            "\tCount\tPercentage\n"
            "Alanine (A)\t10\t90.91 %\n"
            "Cysteine (C)\t1\t9.09 %\n"
            "Total\t11\t\n");
}

TEST(BatchTableExportNames, FormatFromTheNameElseFromTheFilter) {
  EXPECT_EQ(ExportFormatFor("/tmp/w.csv", TOutputFormat::Tsv), TOutputFormat::Csv);
  EXPECT_EQ(ExportFormatFor("/tmp/w.CSV", TOutputFormat::Tsv), TOutputFormat::Csv);
  EXPECT_EQ(ExportFormatFor("/tmp/w.tsv", TOutputFormat::Csv), TOutputFormat::Tsv);
  EXPECT_EQ(ExportFormatFor("/tmp/w.txt", TOutputFormat::Csv), TOutputFormat::Tsv);
  EXPECT_EQ(ExportFormatFor("/tmp/w", TOutputFormat::Tsv), TOutputFormat::Tsv);
  EXPECT_EQ(ExportFormatFor("/tmp/x.csv/w", TOutputFormat::Tsv), TOutputFormat::Tsv);
  EXPECT_EQ(ExportFormatFor("/tmp/w.xls", TOutputFormat::Csv), TOutputFormat::Csv);

  EXPECT_EQ(DefaultExportName("proteome.fasta.gz", TOutputFormat::Csv), "proteome-weights.csv");
  EXPECT_EQ(DefaultExportName("genome.fa", TOutputFormat::Tsv), "genome-weights.tsv");
  EXPECT_EQ(DefaultExportName("reads", TOutputFormat::Csv), "reads-weights.csv");
  EXPECT_EQ(DefaultExportName(".hidden", TOutputFormat::Csv), ".hidden-weights.csv");
  EXPECT_EQ(DefaultExportName("", TOutputFormat::Csv), "records-weights.csv");
}

TEST(BatchTableComposition, OnlyForARowWhoseWeightTheWindowWouldShow) {
  const TBatchRow good = Weighed("contig7", 4, 1200.5);
  EXPECT_TRUE(HasComposition(good));
  EXPECT_FALSE(HasComposition(Failed("x", "Invalid character")));
  TBatchRow noWeight = Weighed("zero", 0, kNoWeight);
  EXPECT_FALSE(HasComposition(noWeight));
  EXPECT_EQ(BatchCompositionTitle("Base composition of DNA sequence", good, MoleculeKind::Nucleotide),
            "Base composition of DNA contig7");
  EXPECT_EQ(BatchCompositionTitle("Amino acid composition of protein sequence", good, MoleculeKind::Protein),
            "Amino acid composition of protein contig7");
  EXPECT_EQ(BatchCompositionTitle("Chemical composition of H2O", good, MoleculeKind::Formula),
            "Chemical composition of H2O");
}

}  // namespace
}  // namespace ponderon
