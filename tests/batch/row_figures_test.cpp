// The lab figures of a batch run's rows: worked out from what the weigher
// saw, the same for a record read whole and for one cut across chunks at
// every byte, and only for rows that were weighed.
#include "batch/row_figures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "support/shipped_tables.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

std::vector<TBatchRow> Weigh(const std::string& path, const TBatchSettings& settings) {
  TBatchProgress progress;
  std::vector<TBatchRow> rows;
  RunBatch({{TBatchInput::Source::File, path}}, settings, test::ShippedTables(), progress,
           [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
  return rows;
}

std::array<double, 12> Numbers(const TRowFigures& f) {
  return {f.isoelectricPoint,   f.chargeAtPh,           f.extinction280, f.extinction280Cystines,
          f.absorbance1g,       f.absorbance1gCystines, f.gravy,         f.gcPercent,
          f.meltingTemperature, f.extinction260,        f.nmolPerA260,   f.ugPerA260};
}

// Equal numbers, or both left out.
void ExpectSameFigures(const TRowFigures& cut, const TRowFigures& whole) {
  const auto a = Numbers(cut), b = Numbers(whole);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(b[i]))
      EXPECT_TRUE(std::isnan(a[i])) << "figure " << i;
    else
      EXPECT_EQ(a[i], b[i]) << "figure " << i;
  }
  EXPECT_EQ(cut.message, whole.message);
}

TRowFiguresRequest Everything(MoleculeKind kind) {
  TRowFiguresRequest r;
  const bool protein = kind == MoleculeKind::Protein;
  r.isoelectricPoint = r.gravy = protein;
  if (protein) r.chargeAt = 7.0;
  r.gc = r.meltingTemperature = !protein;
  r.extinction = true;
  return r;
}

// A record's ends decide its pI (the N-terminal M and the C-terminal D have
// their own pK values) and a strand's ends, stacks and symmetry its Tm: cut
// anywhere, each piece's part must join its neighbours' in order. A "*" at
// the end is the stop, not the C-terminal residue.
TEST(RowFigures, ARecordCutAcrossChunksHasTheFiguresOfTheWholeOne) {
  struct Case {
    const char* what;
    MoleculeKind kind;
    const char* strandType;
    const char* codeKind;
    std::string content;
  };
  const Case cases[] = {
      {"one-letter protein", MoleculeKind::Protein, "", "1-letter code",
       ">p\nMKWVTFISLLCY\nLFSSAYSRGVFRRDTHKSEIAHRFKDLGEEHD\n>q\nGG\n>r\nMKVD*\n"},
      {"three-letter protein", MoleculeKind::Protein, "", "3-letters code",
       ">p\nMetLysTrpVal\nThrCysTyrAsp\n>q\nGlyGly\n"},
      {"self-complementary strand", MoleculeKind::Nucleotide, "ssDNA", "",
       ">a\nGCGCAATT\nGCGC\n>b\nATGCAGTTCAGGACT\n"},
      {"duplex", MoleculeKind::Nucleotide, "dsDNA", "", ">a\nATGCAGTTCA\nGGACTAAT\n>b\nA\n"},
      {"RNA", MoleculeKind::Nucleotide, "ssRNA", "", ">a\nGCAUGCAUUAGC\nCGAU\n"},
      {"uncertain bases", MoleculeKind::Nucleotide, "ssDNA", "", ">a\nACGTNNACG\nTSW\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFile file("in.fa", c.content);
    TBatchSettings s;
    s.kind = c.kind;
    if (*c.strandType != '\0') s.strandType = c.strandType;
    if (*c.codeKind != '\0') s.codeKind = c.codeKind;
    s.options.Uncertain = true;
    s.figures = Everything(c.kind);
    const std::vector<TBatchRow> whole = Weigh(file.path(), s);
    ASSERT_FALSE(whole.empty());
    for (const TBatchRow& row : whole) {
      ASSERT_FALSE(row.failed) << row.id;
      ASSERT_NE(row.figures, nullptr) << row.id;
    }
    for (std::size_t size = 1; size <= c.content.size(); ++size) {
      for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(testing::Message() << "chunks of " << size << " bytes, " << threads << " threads");
        s.chunkSize = size;
        s.threads = threads;
        const std::vector<TBatchRow> cut = Weigh(file.path(), s);
        ASSERT_EQ(cut.size(), whole.size());
        for (std::size_t i = 0; i < cut.size(); ++i) {
          ASSERT_NE(cut[i].figures, nullptr) << cut[i].id;
          ExpectSameFigures(*cut[i].figures, *whole[i].figures);
        }
      }
    }
  }
}

// The whole record's figures are those of its text: "GG" has its pI halfway
// between the N- and the C-terminus (7.5 and 3.55), 5.525.
TEST(RowFigures, FiguresOfWholeRecordsAreThoseOfTheirText) {
  test::TempFile file("in.fa", ">q\nGG\n>r\nMKVD*\n");
  TBatchSettings s;
  s.kind = MoleculeKind::Protein;
  s.figures = Everything(s.kind);
  const std::vector<TBatchRow> rows = Weigh(file.path(), s);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0].Figures().isoelectricPoint, 5.525, 1e-9);
  // The stop is no residue: four of them, M 1.9, K -3.9, V 4.2, D -3.5.
  EXPECT_NEAR(rows[1].Figures().gravy, -1.3 / 4, 1e-12);
  EXPECT_EQ(rows[1].Figures().message, "");
}

TEST(RowFigures, NoneForARunThatAsksNoneNorForARowThatFailed) {
  test::TempFile file("in.fa", ">p\nMKV\n>bad\nMK1V\n");
  TBatchSettings s;
  s.kind = MoleculeKind::Protein;
  std::vector<TBatchRow> rows = Weigh(file.path(), s);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].figures, nullptr);
  s.figures.gravy = true;
  rows = Weigh(file.path(), s);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_NE(rows[0].figures, nullptr);
  EXPECT_NEAR(rows[0].Figures().gravy, (1.9 - 3.9 + 4.2) / 3, 1e-12);
  EXPECT_TRUE(rows[1].failed);
  EXPECT_EQ(rows[1].figures, nullptr);
}

}  // namespace
}  // namespace ponderon
