// A FASTA file in an archive of several streams or members is weighed as its
// plain text is, row for row, wherever the reads, the blocks of compressed
// data and the chunks end.
#include <gtest/gtest.h>

#include <set>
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
    const auto first = test::TextsOfEachSize(
        kind.compress,
        [](std::size_t n, std::uint32_t seed) {
          return ">r1 one\n" + test::Letters(n, seed, "ACDEFGHIKLMNPQRSTVWY");
        },
        40, 3 * kRead, 3 * kRead + 5 * kRead);
    std::set<std::size_t> places;
    for (const auto& entry : first) places.insert(entry.first % kRead);
    EXPECT_EQ(places.size(), kRead) << kind.name;
    for (const auto& [size, text] : first) {
      for (const std::size_t streams : {2, 5}) {
        std::string bytes = kind.compress(text), plain = text;
        for (std::size_t s = 1; s < streams; ++s) {
          bytes += kind.compress(rest[s - 1]);
          plain += rest[s - 1];
        }
        ASSERT_EQ(Described(Weigh(bytes, kRead)), Described(Weigh(plain, kRead)))
            << kind.name << ", second stream at " << size << ", " << streams << " streams";
      }
    }
  }
}

}  // namespace
}  // namespace ponderon
