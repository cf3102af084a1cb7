// The masses columns of the table of records, made from its compact rows:
// reference masses of each kind (a double strand's from the first strand
// its compact row keeps), the cells in the user's separators, sorting,
// the copy and the spreadsheet export, making them in pieces, and what
// they cost a row.
#include "ui/batch_table_masses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "support/test_files.h"
#include "ui/batch_table_rules.h"

namespace ponderon {
namespace {

const TReferenceTables& Shipped() {
  static const TReferenceTables tables = ReadDataFolder(PONDERON_SHARE_DIR);
  return tables;
}

TBatchSettings Settings(MoleculeKind kind, const std::string& strandType = "ssDNA") {
  TBatchSettings s;
  s.kind = kind;
  s.strandType = strandType;
  s.options.Uncertain = true;
  return s;
}

// The rows of a file as the table keeps them.
void Fill(const std::string& fasta, const TBatchSettings& settings, TTableRows& rows) {
  test::TempFile file("records.fa", fasta);
  TBatchProgress progress;
  RunBatch({{TBatchInput::Source::File, file.path()}}, settings, Shipped(), progress,
           [&rows](TBatchRow&& row) { rows.Add(std::move(row)); });
}

// Monoisotopic masses by hand from AME2020: C 12, H 1.00782503223,
// N 14.00307400443, O 15.99491461957, P 30.97376199842, S 31.9720711744.
TEST(TableMasses, EachKindFromItsCompactRows) {
  struct Case {
    MoleculeKind kind;
    const char* strandType;
    const char* fasta;
    std::vector<std::pair<std::string, double>> expected;  // formula, monoisotopic mass
  };
  const Case cases[] = {
      {MoleculeKind::Formula, "ssDNA", "H2O\nC8H10N4O2\n", {{"H2O", 18.010565}, {"C8H10N4O2", 194.080376}}},
      {MoleculeKind::Protein,
       "ssDNA",
       ">peptide\nLVNELTEFAK\n>insulin A\nGIVEQCCTSICSLYQLENYCN\n>insulin "
       "B\nFVNQHLCGSHLVEALYLVCGERGFFYTPKT\n",
       {{"C53H86N12O17", 1162.623389}, {"C99H155N25O35S4", 2382.000026}, {"C158H234N40O42S2", 3427.684574}}},
      {MoleculeKind::Nucleotide, "ssDNA", ">o\nacgt\n", {{"C39H50N15O22P3", 1173.246769}}},
      // aacc pairs with ggtt: the duplex holds each of the four bases twice.
      {MoleculeKind::Nucleotide,
       "dsDNA",
       ">o\nacgt\n>p\naacc\n",
       {{"C78H100N30O44P6", 2346.493539}, {"C78H100N30O44P6", 2346.493539}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fasta);
    TTableRows rows;
    Fill(c.fasta, Settings(c.kind, c.strandType), rows);
    ASSERT_EQ(rows.size(), c.expected.size());
    TTableMasses masses(Settings(c.kind, c.strandType), Shipped(), PONDERON_SHARE_DIR);
    EXPECT_EQ(masses.FilesMessage(), "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const TMassesCell cell = masses.Of(i, rows);
      EXPECT_EQ(cell.Formula(), c.expected[i].first);
      EXPECT_NEAR(cell.monoisotopic, c.expected[i].second, 5e-6);
      EXPECT_EQ(masses.Message(cell), "");
    }
  }
  // aaaa with tttt: 4 dA C10H12N5O5P, 4 dT C10H13N2O7P, two ends H2O - HPO3.
  TTableRows rows;
  Fill(">q\naaaa\n", Settings(MoleculeKind::Nucleotide, "dsDNA"), rows);
  TTableMasses masses(Settings(MoleculeKind::Nucleotide, "dsDNA"), Shipped(), PONDERON_SHARE_DIR);
  EXPECT_EQ(masses.Of(0, rows).Formula(), "C80H102N28O44P6");
}

TEST(TableMasses, CellsSortingAndTheCopyShowThem) {
  TTableRows rows;
  Fill(">big\nFVNQHLCGSHLVEALYLVCGERGFFYTPKT\n>bad\nMK1\n>x\nMKX\n>small\nLVNELTEFAK\n",
       Settings(MoleculeKind::Protein), rows);
  TTableMasses masses(Settings(MoleculeKind::Protein), Shipped(), PONDERON_SHARE_DIR);
  std::vector<TShownRow> shown;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TMassesCell cell = masses.Of(i, rows);
    shown.push_back({&rows[i], {cell, masses.Message(cell)}});
  }
  const TSeparators french{",", "\xE2\x80\xAF"};
  EXPECT_EQ(BatchCellText(rows[0], TBatchColumn::Monoisotopic, french, &shown[0].masses),
            "3\xE2\x80\xAF"
            "427,684574");
  EXPECT_EQ(BatchCellText(rows[0], TBatchColumn::AverageMass, {".", ","}, &shown[0].masses), "3,429.968");
  // An uncertain code has no formula: empty cells, and the message says why.
  EXPECT_EQ(BatchCellText(rows[2], TBatchColumn::Formula, french, &shown[2].masses), "");
  EXPECT_EQ(
      BatchCellText(rows[2], TBatchColumn::Message, french, &shown[2].masses),
      "Calculation doesn't include molecular weight of 1 uncertain amino acid(s)!; No elemental formula "
      "for amino acid X: it is an uncertain code");

  // Numbers as numbers, the empty cells below in either order.
  const auto sorted = [&](TBatchColumn column, bool ascending) {
    std::vector<std::size_t> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return ascending
                 ? RowLess(rows[a], rows[b], column, true, &shown[a].masses.cell, &shown[b].masses.cell)
                 : RowLess(rows[b], rows[a], column, false, &shown[b].masses.cell, &shown[a].masses.cell);
    });
    return order;
  };
  using V = std::vector<std::size_t>;
  EXPECT_EQ(sorted(TBatchColumn::MostAbundant, true), (V{3, 0, 1, 2}));
  EXPECT_EQ(sorted(TBatchColumn::MostAbundant, false), (V{0, 3, 1, 2}));
  // Formulas in natural order: C53... before C158....
  EXPECT_EQ(sorted(TBatchColumn::Formula, true), (V{3, 0, 1, 2}));

  const std::vector<TBatchColumn> columns{TBatchColumn::Id, TBatchColumn::Weight, TBatchColumn::Formula,
                                          TBatchColumn::Monoisotopic, TBatchColumn::Message};
  EXPECT_EQ(BatchCopyText({shown[3]}, columns, MoleculeKind::Protein, french),
            "Id\tWeight\tFormula\tMonoisotopic mass\tMessage\n"
            "small\t1145,323\tC53H86N12O17\t1162,623389\t\n");
  const TRowFormatter spreadsheet(TOutputFormat::Csv, ExportColumns(columns), "protein", ';', ',');
  std::string csv = spreadsheet.Header(), messages;
  spreadsheet.Append(TableRowView(rows[3], &shown[3].masses, "protein", &messages), csv);
  EXPECT_EQ(csv,
            "id;kind;length;weight;uncertain;min_weight;max_weight;formula;monoisotopic_mass;message\n"
            "small;protein;10;1145,323;0;1145,323;1145,323;C53H86N12O17;1162,623389;\n");
}

TEST(TableMasses, MadeInPiecesAndSmallPerRow) {
  std::string fasta;
  constexpr int kRows = 5000;
  for (int i = 0; i < kRows; ++i) fasta += ">p" + std::to_string(i) + "\nMKVLAAGIVEQCCTSICSLYQLENYCNWW\n";
  TTableRows rows;
  Fill(fasta, Settings(MoleculeKind::Protein), rows);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
  TTableMasses masses(Settings(MoleculeKind::Protein), Shipped(), PONDERON_SHARE_DIR);
  // A row in view is made at once; the others in pieces, in file order.
  EXPECT_TRUE(masses.Of(1234, rows).Made());
  EXPECT_FALSE(masses.Peek(0).Made());
  EXPECT_FALSE(masses.MakeSome(rows, 100));
  EXPECT_EQ(masses.MadeCount(), 101u);
  EXPECT_TRUE(masses.Peek(99).Made());
  EXPECT_FALSE(masses.Peek(100).Made());
  while (!masses.MakeSome(rows, 1000)) {
  }
  EXPECT_EQ(masses.MadeCount(), static_cast<std::size_t>(kRows));
  // Three numbers, a formula of 19 bytes and its place: under 80 bytes a row.
  EXPECT_LE(masses.Bytes(), static_cast<std::size_t>(kRows) * 80 + (std::size_t{1} << 20));
}

TEST(TableMasses, WithoutTheFormulaFilesNoRowHasMassesAndTheStoreSaysWhy) {
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("ponderon-table-no-formulas-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  TTableRows rows;
  Fill(">p\nMKV\n", Settings(MoleculeKind::Protein), rows);
  TTableMasses masses(Settings(MoleculeKind::Protein), Shipped(), empty.string());
  std::filesystem::remove_all(empty);
  EXPECT_NE(masses.FilesMessage().find("cannot read"), std::string::npos) << masses.FilesMessage();
  const TMassesCell cell = masses.Of(0, rows);
  EXPECT_TRUE(cell.Made());
  EXPECT_TRUE(std::isnan(cell.monoisotopic));
  EXPECT_EQ(masses.Message(cell), "");
}

}  // namespace
}  // namespace ponderon
