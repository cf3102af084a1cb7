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

// The row as the table keeps it.
const TTableRow& Kept(TBatchRow row) {
  static TTableRows rows;
  return rows.Add(std::move(row));
}

std::vector<std::string> Cells(TBatchRow row, const TSeparators& separators) {
  const TTableRow& kept = Kept(std::move(row));
  std::vector<std::string> cells;
  // The masses and figure columns have their own tests.
  for (int c = 0; c < kBatchColumnCount; ++c)
    if (IsTableColumn(static_cast<TBatchColumn>(c)) && !IsMadeColumn(static_cast<TBatchColumn>(c)))
      cells.push_back(BatchCellText(kept, static_cast<TBatchColumn>(c), separators));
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
std::vector<std::string> SortedIds(const std::vector<TBatchRow>& given, TBatchColumn column, bool ascending) {
  std::vector<const TTableRow*> rows;
  for (const TBatchRow& row : given) rows.push_back(&Kept(row));
  std::stable_sort(rows.begin(), rows.end(), [&](const TTableRow* a, const TTableRow* b) {
    return ascending ? RowLess(*a, *b, column, true) : RowLess(*b, *a, column, false);
  });
  std::vector<std::string> ids;
  for (const TTableRow* row : rows) ids.emplace_back(row->Id());
  return ids;
}

TEST(BatchTableCells, TheWidestTextOfEachColumnWithoutMeasuringEveryRow) {
  TBatchWidest widest;
  widest.Add(Kept(Weighed("seq1", 12, 4000.5, 1, 3000.25, 5000.75)));
  TBatchRow failed = Failed("a-much-longer-id", "Invalid character");
  failed.length = 99999999;  // never shown, so never measured
  widest.Add(Kept(failed));
  widest.Add(Kept(Weighed("seq2", 1234, -1.0)));
  widest.Add(Kept(Failed("s3", "Invalid 3-letter code format!")));
  widest.Add(Kept(Failed("s4", "Invalid character")));
  const std::vector<std::string> texts = widest.Texts(kPoint);
  std::vector<std::string> shown;
  // The figure columns are sized when they are shown.
  for (int c = 0; c < kBatchColumnCount; ++c)
    if (IsTableColumn(static_cast<TBatchColumn>(c)) && !IsFigureColumn(static_cast<TBatchColumn>(c)))
      shown.push_back(texts.at(static_cast<std::size_t>(c)));
  EXPECT_EQ(shown,
            (std::vector<std::string>{"a-much-longer-id", "1,234", "5,000.750", "1", "5,000.750", "5,000.750",
                                      "", "", "", "", "", "", "Invalid 3-letter code format!"}));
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
  tally.Add(Kept(Weighed("a", 1, 1000.5)));
  tally.Add(Kept(Weighed("b", 1, 234.0625)));
  tally.Add(Kept(Failed("c", "x")));
  EXPECT_EQ(BatchStatusText(tally, tally, TBatchState::Done, kPoint),
            "3 records, total weight 1,234.563, 1 failed");
  EXPECT_EQ(BatchStatusText(tally, tally, TBatchState::Running, kPoint),
            "Weighing\xE2\x80\xA6 3 records, total weight 1,234.563, 1 failed");
  EXPECT_EQ(BatchStatusText(tally, tally, TBatchState::Stopped, kPoint, "std::bad_alloc"),
            "Stopped: std::bad_alloc; 3 records, total weight 1,234.563, 1 failed");
  TBatchTally one;
  one.Add(Kept(Weighed("a", 1, 18.015)));
  EXPECT_EQ(BatchStatusText(one, one, TBatchState::Done, kPoint), "1 record, total weight 18.015, 0 failed");
  EXPECT_EQ(BatchStatusText({}, {}, TBatchState::Running, kPoint),
            "Weighing\xE2\x80\xA6 0 records, total weight 0.000, 0 failed");
}

// With a filter the total is that of the rows shown, and says so; the
// failed count stays that of the whole table.
TEST(BatchTableStatus, TheTotalOfAFilteredTableIsThatOfTheRowsShown) {
  TBatchTally all, shown;
  for (const TTableRow* row :
       {&Kept(Weighed("a", 1, 1000.5)), &Kept(Weighed("b", 1, 234.0625)), &Kept(Failed("c", "x")),
        &Kept(Weighed("n", 4, 869.6375, 1, 1158.82, 1198.85))})
    all.Add(*row);
  shown.Add(Kept(Weighed("b", 1, 234.0625)));
  EXPECT_EQ(BatchStatusText(all, shown, TBatchState::Cancelled, kFrench),
            "Cancelled: 4 records (1 shown), total weight of those shown 234,063, 1 failed");
  shown.Add(Kept(Weighed("n", 4, 869.6375, 1, 1158.82, 1198.85)));
  EXPECT_EQ(
      BatchStatusText(all, shown, TBatchState::Done, kPoint),
      "4 records (2 shown), total weight of those shown 1,103.700 (uncertain codes left out), 1 failed");
  // Nothing left out among the rows shown: the total says nothing of it.
  TBatchTally plain;
  plain.Add(Kept(Weighed("a", 1, 1000.5)));
  EXPECT_EQ(BatchStatusText(all, plain, TBatchState::Done, kPoint),
            "4 records (1 shown), total weight of those shown 1,000.500, 1 failed");
}

// A weight leaves out the uncertain codes of its row, so a total over such
// rows is too low, and says so; a row of nothing but uncertain codes adds no
// weight and still leaves its codes out.
TEST(BatchTableStatus, SaysWhenTheTotalLeavesUncertainCodesOut) {
  TBatchTally tally;
  tally.Add(Kept(Weighed("a", 4, 869.64, 1, 1158.82, 1198.85)));
  tally.Add(Kept(Weighed("b", 1, 18.015)));
  EXPECT_EQ(BatchStatusText(tally, tally, TBatchState::Done, kPoint),
            "2 records, total weight 887.655 (uncertain codes left out), 0 failed");
  TBatchTally onlyUncertain;
  onlyUncertain.Add(Kept(Weighed("n", 3, kNoWeight, 3, 805.58, 925.67)));
  EXPECT_EQ(BatchStatusText(onlyUncertain, onlyUncertain, TBatchState::Done, kPoint),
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
  EXPECT_EQ(BatchCopyText({&Kept(rows[0]), &Kept(rows[1])}, MoleculeKind::Nucleotide, kFrench),
            "Id\tLength\tWeight\tUncertain\tMin. weight\tMax. weight\tMessage\n"
            "chr1\t1234567\t381234567,892\t3\t381234000,000\t381236000,000\t\n"
            "chr\xE2\x80\xA2"
            "2\t\t\t\t\t\tInvalid character \" \" at position 5!\n");
  // A formula's length counts its atoms.
  EXPECT_EQ(BatchCopyText({}, MoleculeKind::Formula, kPoint),
            "Id\tAtoms\tWeight\tUncertain\tMin. weight\tMax. weight\tMessage\n");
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

// A French spreadsheet reads "1,5" as a number and ";" between fields.
TEST(BatchTableExport, SpreadsheetCsvWithTheDecimalCommaOnlyWhereTheLanguageHasIt) {
  EXPECT_TRUE(OffersSpreadsheetCsv(kFrench));
  EXPECT_TRUE(OffersSpreadsheetCsv({",", "."}));
  EXPECT_FALSE(OffersSpreadsheetCsv(kPoint));
  TBatchRow warned = Weighed("sp|P1;x", 1234567, 381234567.8915, 3, 381234000.0004, 381235999.9996);
  warned.messages.push_back({MessageKind::Warning, kIncompleteDataCaption, "Calculation doesn't include 3!"});
  warned.messages.push_back({MessageKind::Warning, kIncompleteDataCaption, "Said \"twice\""});
  const TRowFormatter spreadsheet(TOutputFormat::Csv, ExportColumns({}), "dsDNA", ';', ',');
  std::string out = spreadsheet.Header(), messages;
  spreadsheet.Append(TableRowView(Kept(warned), nullptr, "dsDNA", &messages), out);
  spreadsheet.Append(TableRowView(Kept(Failed("p,2", "Invalid character \";\" at position 5!")), nullptr,
                                  "dsDNA", &messages),
                     out);
  EXPECT_EQ(out,
            "id;kind;length;weight;uncertain;min_weight;max_weight;message\n"
            "\"sp|P1;x\";dsDNA;1234567;381234567,892;3;381234000,000;381236000,000;"
            "\"Calculation doesn't include 3!; Said \"\"twice\"\"\"\n"
            "p,2;dsDNA;;;;;;\"Invalid character \"\";\"\" at position 5!\"\n");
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
  EXPECT_TRUE(HasComposition(Kept(Weighed("contig7", 4, 1200.5))));
  EXPECT_FALSE(HasComposition(Kept(Failed("x", "Invalid character"))));
  EXPECT_FALSE(HasComposition(Kept(Weighed("zero", 0, kNoWeight))));
  TBatchRow unparsed = Weighed("unparsed", 4, 1200.5);
  unparsed.record = std::monostate{};
  EXPECT_FALSE(HasComposition(Kept(unparsed)));
  EXPECT_EQ(BatchCompositionTitle("Base composition of DNA sequence", "contig7", MoleculeKind::Nucleotide),
            "Base composition of DNA contig7");
  EXPECT_EQ(
      BatchCompositionTitle("Amino acid composition of protein sequence", "contig7", MoleculeKind::Protein),
      "Amino acid composition of protein contig7");
  EXPECT_EQ(BatchCompositionTitle("Chemical composition of H2O", "contig7", MoleculeKind::Formula),
            "Chemical composition of H2O");
}

}  // namespace
}  // namespace ponderon
