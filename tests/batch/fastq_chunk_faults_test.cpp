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

}  // namespace
}  // namespace ponderon
