// A fault of a FASTQ file reads the same whatever chunk cuts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "support/shipped_tables.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

TEST(FastqChunkFaults, AQualityTooLongGivesItsWholeLengthWhereverAChunkEnds) {
  // The quality line "g tacgtg " has 9 characters, its sequence 1.
  for (const char* end : {"", "\n@b\nac\n+\nII\n"}) {
    test::TempFile file("q.fq", std::string("@:a\nn\r+\rg tacgtg ") + end);
    for (std::size_t chunk = 16; chunk <= 40; ++chunk) {
      for (const std::size_t read : {std::size_t{1}, std::size_t{3}, std::size_t{0}}) {
        TBatchSettings settings;
        settings.kind = MoleculeKind::Nucleotide;
        settings.chunkSize = chunk;
        settings.readSize = read;
        TBatchProgress progress;
        std::vector<TBatchRow> rows;
        RunBatch({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(), progress,
                 [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(rows[0].messages.size(), 1u);
        EXPECT_EQ(rows[0].messages[0].text,
                  "Cannot read \"" + file.path() +
                      "\": record 1 (\":a\"), line 4: the quality has 9 characters, "
                      "the sequence 1")
            << "chunks of " << chunk << ", reads of " << read;
      }
    }
  }
}

// Lines that end in CR LF count once, also where a chunk ends between the
// CR and the LF: a fault further on names the line an LF-only file names.
TEST(FastqChunkFaults, ACrLfCutByAChunkCountsAsOneLineBreak) {
  // Two whole records, then one without its quality: the fault is on line 11
  // (the record's last line, its "+"), whatever the line ends.
  const std::string records = "@r1\nacgt\n+\nIIII\n@r2\ngg\n+\nII\n@r3\nac\n+\n";
  std::string crlf;
  for (const char c : records) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  test::TempFile file("crlf.fq", crlf);
  for (std::size_t chunk = 16; chunk <= 48; ++chunk) {
    TBatchSettings settings;
    settings.kind = MoleculeKind::Nucleotide;
    settings.chunkSize = chunk;
    TBatchProgress progress;
    std::vector<TBatchRow> rows;
    RunBatch({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(), progress,
             [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
    ASSERT_EQ(rows.size(), 3u) << "chunks of " << chunk;
    EXPECT_EQ(rows[0].id, "r1");
    EXPECT_EQ(rows[1].id, "r2");
    ASSERT_EQ(rows[2].messages.size(), 1u) << "chunks of " << chunk;
    EXPECT_NE(rows[2].messages[0].text.find("record 3 (\"r3\"), line 11:"), std::string::npos)
        << rows[2].messages[0].text << " (chunks of " << chunk << ")";
  }
}

// A file that ends on a record's "+" line has no quality for it: the
// message says 0 characters, not the length of the record before.
TEST(FastqChunkFaults, AFileThatEndsOnThePlusLineHasNoQualityYet) {
  for (const char* end : {"+", "+r2", "+\n"}) {
    test::TempFile file("plus.fq", std::string("@r1\nacgt\n+\nIIII\n@r2\nggg\n") + end);
    TBatchSettings settings;
    settings.kind = MoleculeKind::Nucleotide;
    TBatchProgress progress;
    std::vector<TBatchRow> rows;
    RunBatch({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(), progress,
             [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
    ASSERT_EQ(rows.size(), 2u) << end;
    ASSERT_EQ(rows[1].messages.size(), 1u) << end;
    EXPECT_EQ(rows[1].messages[0].text, "Cannot read \"" + file.path() +
                                            "\": record 2 (\"r2\"), line 7: the quality has 0 characters, "
                                            "the sequence 3")
        << end;
  }
}

}  // namespace
}  // namespace ponderon
