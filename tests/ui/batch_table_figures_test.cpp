// The lab figures of the table of records: each row's are the command
// line's for its record (worked by hand from the published parameters),
// whole across chunk ends, left out with the message an uncertain code
// gives, and stopped, with a message, when the file is no longer the one the
// table was made of.
#include "ui/batch_table_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "batch/output_format.h"
#include "support/shipped_tables.h"
#include "support/test_files.h"
#include "ui/batch_table_cells.h"
#include "ui/batch_table_fifo.h"
#include "ui/batch_table_status.h"

namespace ponderon {
namespace {

const TSeparators kPoint{".", ","};

TBatchSettings Settings(MoleculeKind kind, const char* type = "ssDNA") {
  TBatchSettings s;
  s.kind = kind;
  if (kind == MoleculeKind::Nucleotide) s.strandType = type;
  s.options.Uncertain = true;
  return s;
}

// The rows of `path` as the table keeps them, weighed with `settings`.
void TableRowsOf(const std::string& path, const TBatchSettings& settings, TTableRows& rows) {
  TBatchProgress progress;
  RunBatch({{TBatchInput::Source::File, path}}, settings, test::ShippedTables(), progress,
           [&](TBatchRow&& row) { rows.Add(std::move(row)); });
}

// Each shown cell of the kind's figure columns, as the table writes it.
std::vector<std::vector<std::string>> FigureCells(const TTableFigures& figures, const TTableRows& rows,
                                                  MoleculeKind kind) {
  std::vector<std::vector<std::string>> cells;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TRowMassesView made;
    const TFiguresCell cell = figures.Peek(i);
    made.figures = figures.Figures(cell);
    made.figuresMessage = figures.Message(cell);
    std::vector<std::string> line;
    for (const TColumn column : FigureColumns(kind))
      line.push_back(BatchCellText(rows[i], column, kPoint, &made));
    cells.push_back(line);
  }
  return cells;
}

using Cells = std::vector<std::vector<std::string>>;

// pI, charge at pH 7, e280, e280 with cystines, absorbance of 1 g/L (both),
// GRAVY. GG: the termini's pK 7.5 and 3.55, so pI 5.525 and a charge of
// 1/(1+10^-0.5) - 1/(1+10^-3.45) = -0.240; no W, Y nor C. WYCC: 5500 + 1490,
// and one cystine more, 125; its chain (W 186.214, Y 163.176, 2 C 103.139,
// a water 18.015: 573.682) absorbs 6990 / 573.682 = 12.184 and 12.402 at 1 g/L. MWB: B may
// be D or N, which leaves the charge and the chain's mass unknown, not the
// W's 5500.
TEST(TableFigures, ARowHasTheFiguresOfItsRecord) {
  const MoleculeKind kind = MoleculeKind::Protein;
  test::TempFile file("p.fa", ">gg\nGG\n>wycc\nWYCC\n>mwb\nMWB\n>bad\nMK1\n");
  TTableRows rows;
  TableRowsOf(file.path(), Settings(kind), rows);
  ASSERT_EQ(rows.size(), 4u);
  TTableFigures figures({{TBatchInput::Source::File, file.path()}}, Settings(kind), test::ShippedTables(),
                        kTableChargePh);
  figures.TakeAll(rows, true);
  EXPECT_TRUE(figures.Done(rows));
  EXPECT_EQ(figures.Error(), "");
  const Cells cells = FigureCells(figures, rows, kind);
  EXPECT_EQ(cells[0], (std::vector<std::string>{"5.525", "-0.240", "0", "0", "0.000", "0.000", "-0.400"}));
  EXPECT_EQ(cells[1][2], "6,990");
  EXPECT_EQ(cells[1][3], "7,115");
  EXPECT_EQ(cells[1][4], "12.184");
  EXPECT_EQ(cells[1][5], "12.402");
  EXPECT_EQ(cells[2], (std::vector<std::string>{"", "", "5,500", "5,500", "", "", ""}));
  EXPECT_EQ(
      figures.Message(figures.Peek(2)),
      "isoelectric_point, charge_at_ph, absorbance_1g_per_l, absorbance_1g_per_l_cystines, gravy not given: "
      "uncertain code B");
  // A row that failed has none, and no word about them.
  EXPECT_EQ(cells[3], (std::vector<std::string>(7, "")));
  EXPECT_EQ(figures.Message(figures.Peek(3)), "");
}

// ATGCA: 2 of 5 bases G or C; e260 by nearest neighbours 53,000, so an A260
// unit holds 10^6 / 53,000 nmol and, at 1487.050 g/mol, 28.058 ug. CGTTGA
// in excess at 250 nM and 50 mM Na+ melts at -0.52 degrees; n leaves the
// stacks, and so the Tm and the extinction, unknown, not the GC content of
// the certain bases.
TEST(TableFigures, AnOligonucleotidesFiguresUnderTheDefaultConditions) {
  const MoleculeKind kind = MoleculeKind::Nucleotide;
  test::TempFile file("o.fa", ">a\nATGCA\n>c\nCGTTGA\n>n\nacgtn\n");
  TTableRows rows;
  TableRowsOf(file.path(), Settings(kind), rows);
  TTableFigures figures({{TBatchInput::Source::File, file.path()}}, Settings(kind), test::ShippedTables(),
                        kTableChargePh);
  figures.TakeAll(rows, true);
  const Cells cells = FigureCells(figures, rows, kind);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0][0], "40.00");
  EXPECT_EQ(cells[0][2], "53,000");
  EXPECT_EQ(cells[0][3], "18.868");
  EXPECT_EQ(cells[0][4], "28.058");
  EXPECT_EQ(cells[1][1], "-0.52");
  EXPECT_EQ(cells[2], (std::vector<std::string>{"50.00", "", "", "", ""}));
  EXPECT_EQ(
      figures.Message(figures.Peek(2)),
      "gc_percent of the certain bases; 1 base left out (n); tm_celsius, extinction_260, nmol_per_a260, "
      "ug_per_a260 not given: uncertain code n");
}

// Records of every shape a file brings: lengths from none to a few hundred,
// uncertain codes, a character that fails the record.
std::string Records(const std::string& letters, const std::string& uncertain, std::size_t count) {
  std::string content;
  std::uint32_t state = 12345;
  const auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7fff; };
  for (std::size_t r = 0; r < count; ++r) {
    content += ">r" + std::to_string(r) + " record\n";
    const std::size_t length = next() % (r % 10 == 0 ? 400 : 40);
    for (std::size_t k = 0; k < length; ++k) {
      const std::uint32_t pick = next();
      if (pick % 97 == 0 && !uncertain.empty())
        content += uncertain[pick % uncertain.size()];
      else
        content += letters[pick % letters.size()];
      if (k % 60 == 59) content += '\n';
    }
    if (r % 23 == 7) content += '1';
    content += '\n';
  }
  return content;
}

// The table's export of its figure columns is the command line's output
// with the flags of those columns, byte for byte: the same numbers, the
// same empty fields and the same messages, for every kind that has
// figures, its run cut into small chunks on three threads.
TEST(TableFigures, TheExportOfTheFigureColumnsIsTheCommandLinesOutput) {
  const struct {
    MoleculeKind kind;
    const char* type;
    std::string content;
  } cases[] = {
      {MoleculeKind::Protein, "", Records("ACDEFGHIKLMNPQRSTVWY", "BXZJUO", 120)},
      {MoleculeKind::Nucleotide, "ssDNA", Records("ACGTacgt", "NRYSW", 120)},
      {MoleculeKind::Nucleotide, "dsDNA", Records("ACGTacgt", "NRYSW", 120)},
      {MoleculeKind::Nucleotide, "ssRNA", Records("ACGUacgu", "NRYSW", 120)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    test::TempFile file("in.fa", c.content);
    const TBatchSettings table = Settings(c.kind, c.type);
    const std::string kind = c.kind == MoleculeKind::Protein ? "protein" : c.type;

    TBatchSettings cli = table;
    TOutputColumns cliColumns;
    if (c.kind == MoleculeKind::Protein) {
      cli.figures.isoelectricPoint = cli.figures.gravy = cli.figures.extinction = true;
      cli.figures.chargeAt = 7.0;
      for (const char* flag : {"--pi", "--charge-at", "--extinction", "--gravy"}) cliColumns.AddShownBy(flag);
    } else {
      cli.figures.gc = cli.figures.meltingTemperature = cli.figures.extinction = true;
      for (const char* flag : {"--gc", "--tm", "--extinction"}) cliColumns.AddShownBy(flag);
    }
    // As the command line does: --extinction names both kinds' columns, a
    // row has its own kind's.
    const std::vector<TColumn> own = FigureColumns(c.kind);
    for (const TColumnEntry& entry : AllColumns())
      if (IsFigureColumn(entry.column) && std::find(own.begin(), own.end(), entry.column) == own.end())
        cliColumns.Remove(entry.column);
    cliColumns.Add(TColumn::Message);
    const TRowFormatter cliFormat(TOutputFormat::Tsv, cliColumns, kind);
    std::string expected = cliFormat.Header();
    TBatchProgress progress;
    RunBatch({{TBatchInput::Source::File, file.path()}}, cli, test::ShippedTables(), progress,
             [&](TBatchRow&& row) { cliFormat.Append(row, nullptr, expected); });

    TTableRows rows;
    TableRowsOf(file.path(), table, rows);
    TBatchSettings cut = table;
    cut.chunkSize = 7;
    cut.threads = 3;
    TTableFigures figures({{TBatchInput::Source::File, file.path()}}, cut, test::ShippedTables(),
                          kTableChargePh);
    figures.TakeAll(rows, true);
    const TRowFormatter tableFormat(TOutputFormat::Tsv, ExportColumns(FigureColumns(c.kind)), kind);
    std::string exported = tableFormat.Header();
    std::string messages;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      TRowMassesView made;
      const TFiguresCell cell = figures.Peek(i);
      made.figures = figures.Figures(cell);
      made.figuresMessage = figures.Message(cell);
      tableFormat.Append(TableRowView(rows[i], &made, kind, &messages), exported);
    }
    EXPECT_EQ(exported, expected);
    // Some of each: figures given, left out, and rows that failed.
    EXPECT_NE(expected.find("not given: uncertain code"), std::string::npos);
    EXPECT_NE(expected.find("Invalid character"), std::string::npos);
  }
}

// The charge column's pH is the table's choice: GG at pH 4 carries
// 1/(1+10^-3.5) - 1/(1+10^-0.45) = 0.262.
TEST(TableFigures, TheChargeAtThePhChosen) {
  test::TempFile file("p.fa", ">gg\nGG\n");
  TTableRows rows;
  TableRowsOf(file.path(), Settings(MoleculeKind::Protein), rows);
  TTableFigures figures({{TBatchInput::Source::File, file.path()}}, Settings(MoleculeKind::Protein),
                        test::ShippedTables(), 4.0);
  figures.TakeAll(rows, true);
  TRowMassesView made;
  made.figures = figures.Figures(figures.Peek(0));
  EXPECT_EQ(BatchCellText(rows[0], TColumn::ChargeAtPh, kPoint, &made), "0.262");
  EXPECT_EQ(BatchColumnHeader(TColumn::ChargeAtPh, MoleculeKind::Protein, {}, ChargePhText(7.4, ",")),
            "Charge at pH 7,4");
  EXPECT_EQ(ChargePhText(7.0, "."), "7");
  EXPECT_EQ(ChargePhText(7.25, "."), "7.25");
}

// The ends, the stacks and the symmetry of a record cut by chunk ends at
// every byte (the figures' run reads the file as the table's did) join
// into those of the whole record, on one thread and on more.
TEST(TableFigures, ARecordSplitAcrossChunksHasTheFiguresOfTheWhole) {
  const struct {
    MoleculeKind kind;
    const char* type;
    std::string content;
  } cases[] = {
      {MoleculeKind::Protein, "", ">gg\nGG\n>m\nMKWV\nTFISLLCYD\n>w\nWYCC\n"},
      {MoleculeKind::Nucleotide, "ssDNA", ">a\nATG\nCA\n>s\nGCGCAA\nTTGCGC\n>c\nCGTTGA\n"},
  };
  for (const auto& c : cases) {
    test::TempFile file("in.fa", c.content);
    TBatchSettings settings = Settings(c.kind, c.type);
    TTableRows rows;
    TableRowsOf(file.path(), settings, rows);
    TTableFigures whole({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(),
                        kTableChargePh);
    whole.TakeAll(rows, true);
    const Cells expected = FigureCells(whole, rows, c.kind);
    ASSERT_FALSE(expected[1][0].empty());
    for (std::size_t size = 1; size <= c.content.size(); ++size)
      for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(testing::Message()
                     << c.content << ": chunks of " << size << " bytes, " << threads << " threads");
        settings.chunkSize = size;
        settings.threads = threads;
        TTableFigures cut({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(),
                          kTableChargePh);
        cut.TakeAll(rows, true);
        EXPECT_EQ(FigureCells(cut, rows, c.kind), expected);
      }
  }
}

// The run may be ahead of the table's rows (a column shown while they still
// come) or go past its last (a table cancelled): the figures wait for the
// rows, and stop at the last.
TEST(TableFigures, RowsThatComeLaterAndATableThatStoppedEarly) {
  std::string content;
  for (int i = 0; i < 300; ++i)
    content += ">p" + std::to_string(i) + "\n" + std::string(1 + i % 5, 'W') + "\n";
  test::TempFile file("p.fa", content);
  const TBatchSettings settings = Settings(MoleculeKind::Protein);
  TTableRows all;
  TableRowsOf(file.path(), settings, all);
  ASSERT_EQ(all.size(), 300u);

  TTableFigures figures({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(),
                        kTableChargePh);
  const TTableRows none;
  figures.Take(none, false);
  EXPECT_FALSE(figures.Done(none));
  EXPECT_EQ(figures.MadeCount(), 0u);
  figures.TakeAll(all, true);
  ASSERT_EQ(figures.MadeCount(), 300u);
  // p299 has five W: 5 x 5500.
  EXPECT_EQ(figures.Figures(figures.Peek(299)).extinction280, 27500.0);

  // A table cancelled after 40 rows.
  TTableRows some;
  std::size_t kept = 0;
  TBatchProgress progress;
  RunBatch({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(), progress,
           [&](TBatchRow&& row) {
             if (kept++ < 40) some.Add(std::move(row));
           });
  TTableFigures early({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(),
                      kTableChargePh);
  early.TakeAll(some, true);
  EXPECT_TRUE(early.Done(some));
  EXPECT_EQ(early.MadeCount(), 40u);
  EXPECT_EQ(early.Error(), "");
}

// A file rewritten after its table was made gives other records: the
// figures stop at the first row that is not the table's, and say so; so
// they do when it is gone, and at once for a pipe, which cannot be read
// again.
TEST(TableFigures, AFileThatChangedOrWentStopsTheFiguresWithAMessage) {
  test::TempFile file("p.fa", ">a\nMKV\n>b\nWW\n>c\nGG\n");
  const TBatchSettings settings = Settings(MoleculeKind::Protein);
  TTableRows rows;
  TableRowsOf(file.path(), settings, rows);
  std::ofstream(file.path(), std::ios::binary | std::ios::trunc) << ">a\nMKV\n>b\nWWW\n>c\nGG\n";
  TTableFigures changed({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(),
                        kTableChargePh);
  changed.TakeAll(rows, true);
  EXPECT_TRUE(changed.Done(rows));
  EXPECT_EQ(changed.MadeCount(), 1u);
  EXPECT_EQ(changed.Error(),
            "Lab figures of the rows from 2 on not given: the file changed since the table was made");
  EXPECT_EQ(FiguresProgressText(changed, rows, kPoint),
            "; Lab figures of the rows from 2 on not given: the file changed since "
            "the table was made");

  // A pipe gives its bytes once, to the table's run.
  test::RecordPipe pipe;
  ASSERT_TRUE(pipe.isValid());
  TTableFigures piped({{TBatchInput::Source::File, pipe.path()}}, settings, test::ShippedTables(),
                      kTableChargePh);
  piped.Take(rows, false);
  EXPECT_TRUE(piped.Done(rows));
  EXPECT_EQ(piped.Error(),
            "Lab figures of the rows from 1 on not given: they need the file read once more, and \"" +
                pipe.path() + "\" is not a file that can be");

  std::filesystem::remove(file.path());
  TTableFigures gone({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(),
                     kTableChargePh);
  gone.TakeAll(rows, true);
  EXPECT_EQ(gone.MadeCount(), 0u);
  EXPECT_TRUE(gone.Error().starts_with("Lab figures of the rows from 1 on not given: Cannot read \"" +
                                       file.path() + "\": "))
      << gone.Error();
}

}  // namespace
}  // namespace ponderon
