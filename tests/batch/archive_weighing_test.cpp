// A FASTA file in an archive of several streams or members is weighed as its
// plain text is, row for row, wherever the reads, the blocks of compressed
// data and the chunks end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "support/shipped_tables.h"
#include "support/stream_sizes.h"

namespace ponderon {
namespace {

std::vector<TBatchRow> Weigh(const std::string& bytes, std::size_t readSize) {
  test::TempFile file("in.fa", bytes);
  TBatchSettings settings;
  settings.kind = MoleculeKind::Protein;
  settings.options.Uncertain = true;
  settings.threads = 2;
  settings.chunkSize = 40;
  settings.readSize = readSize;
  TBatchProgress progress;
  std::vector<TBatchRow> rows;
  RunBatch({{TBatchInput::Source::File, file.path()}}, settings, test::ShippedTables(), progress,
           [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
  return rows;
}

std::string Described(const std::vector<TBatchRow>& rows) {
  std::string text;
  for (const TBatchRow& row : rows) {
    text += row.id + " " + std::to_string(row.length) + " " + std::to_string(row.weight) + " " +
            std::to_string(row.minWeight) + "-" + std::to_string(row.maxWeight);
    for (const Message& m : row.messages) text += " | " + m.text;
    text += "\n";
  }
  return text;
}

TEST(ArchiveWeighing, EveryStreamWeighsAsThePlainText) {
  constexpr std::size_t kRead = 31;
  const std::vector<std::string> rest = {"KV\nMX\n>r2 two\nWW", "W\n>r3\r\nGG\r\n", "KB\n>r4\n", "MKV\n"};
  for (const test::TArchiveKind& kind : test::kArchiveKinds) {
    for (const test::TArchive& archive : test::ArchivesAroundReads(kind, kRead, ">r1 one\n", rest, {2, 5})) {
      ASSERT_EQ(Described(Weigh(archive.bytes, kRead)), Described(Weigh(archive.plain, kRead)))
          << kind.name << ", second stream at " << archive.second << ", " << archive.streams << " streams";
    }
  }
}

}  // namespace
}  // namespace ponderon
