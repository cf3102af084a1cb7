// Files of real size, weighed at the run's own chunk and read sizes: what
// lies across a chunk's end - a lone CR of a CR-only FASTQ file, the "**"
// of a protein, a header longer than the id cap - is read as it is when
// nothing cuts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "support/shipped_tables.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

std::vector<TBatchRow> Weigh(const TBatchInput& input, MoleculeKind kind) {
  TBatchSettings settings;
  settings.kind = kind;
  settings.threads = 2;
  TBatchProgress progress;
  std::vector<TBatchRow> rows;
  RunBatch({input}, settings, test::ShippedTables(), progress,
           [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
  return rows;
}

std::vector<TBatchRow> WeighFile(const std::string& text, MoleculeKind kind) {
  test::TempFile file("in", text);
  return Weigh({TBatchInput::Source::File, file.path()}, kind);
}

std::string Described(const std::vector<TBatchRow>& rows) {
  std::string text;
  for (const TBatchRow& row : rows) {
    text += row.id.substr(0, 40) + " " + std::to_string(row.id.size()) + " " + std::to_string(row.length) +
            " " + std::to_string(row.weight);
    for (const Message& m : row.messages) text += " | " + m.text;
    text += "\n";
  }
  return text;
}

// Records of one to five bases, so that a line ends every few bytes: some
// shift of the first record puts a lone CR on each place around every
// chunk's end.
TEST(RealSizeBoundaries, ACrOnlyFastqReadsAsItsLfTwin) {
  std::string lf;
  for (int r = 0; lf.size() < 560'000; ++r) {
    const std::string bases = std::string("acgtacgt").substr(r % 4, 1 + r % 5);
    lf += "@r" + std::to_string(r) + "\n" + bases + "\n+\n" + std::string(bases.size(), 'I') + "\n";
  }
  for (std::size_t shift = 0; shift < 12; ++shift) {
    std::string shifted = "@" + std::string(shift, 'x') + lf.substr(1);
    std::string cr = shifted;
    for (char& c : cr)
      if (c == '\n') c = '\r';
    ASSERT_EQ(Described(WeighFile(cr, MoleculeKind::Nucleotide)),
              Described(WeighFile(shifted, MoleculeKind::Nucleotide)))
        << "shift " << shift;
  }
}

// "**" (no stop: an invalid character) and a last "*" (a stop) at each
// place around the first and second chunk ends of one long record, as the
// same sequence typed whole.
TEST(RealSizeBoundaries, StarsOfAProteinAcrossChunkEnds) {
  const std::string header = ">p1 long\n";
  for (const std::size_t end : {std::size_t{1} << 18, std::size_t{2} << 18}) {
    for (std::size_t at = end - 4; at <= end + 3; ++at) {
      const std::size_t position = at - header.size();
      std::string sequence(end + 1000 - header.size(), 'M');
      sequence.replace(position, 2, "**");
      const std::vector<TBatchRow> file = WeighFile(header + sequence + "\n", MoleculeKind::Protein);
      const std::vector<TBatchRow> typed =
          Weigh({TBatchInput::Source::Text, sequence}, MoleculeKind::Protein);
      ASSERT_EQ(file.size(), 1u);
      ASSERT_EQ(typed.size(), 1u);
      EXPECT_TRUE(file[0].failed);
      ASSERT_FALSE(file[0].messages.empty());
      EXPECT_EQ(file[0].messages[0].text, typed[0].messages[0].text) << "\"**\" at " << at;

      // The stop: the record ends in "*" right at the chunk's end.
      const std::string stopped = std::string(position, 'K') + "*";
      const std::vector<TBatchRow> stop = WeighFile(header + stopped + "\n>p2\nMK\n", MoleculeKind::Protein);
      ASSERT_EQ(stop.size(), 2u);
      EXPECT_FALSE(stop[0].failed) << "a stop at " << at;
      EXPECT_EQ(stop[0].length, position) << "a stop at " << at;
    }
  }
}

// Ids of every length around the id cap and the kept part of a header,
// whole in a chunk or past it: cut to the cap, at a whole character, with
// the warning, exactly when they are longer than it.
TEST(RealSizeBoundaries, IdsAroundTheCapInChunksOfRealSize) {
  constexpr std::size_t kCap = std::size_t{1} << 16;
  for (const std::size_t length :
       {kCap - 1, kCap, kCap + 1, 2 * kCap - 1, 2 * kCap, 2 * kCap + 1, 5 * kCap}) {
    for (const char* after : {"\n", " a description\n"}) {
      // A four-byte character across the cap.
      std::string id(length, 'i');
      if (length > kCap + 4) id.replace(kCap - 2, 4, "\xF0\x9F\x98\x80");
      const std::vector<TBatchRow> rows =
          WeighFile(">" + id + after + "MKV\n>p2\nWW\n", MoleculeKind::Protein);
      ASSERT_EQ(rows.size(), 2u) << length;
      const bool cut = length > kCap;
      EXPECT_EQ(rows[0].id, cut ? id.substr(0, length > kCap + 4 ? kCap - 2 : kCap) : id) << length;
      EXPECT_EQ(rows[0].length, 3u);
      bool warned = false;
      for (const Message& m : rows[0].messages) warned = warned || m.text.find("Id cut") == 0;
      EXPECT_EQ(warned, cut) << length << (after[0] == '\n' ? "" : " with a description");
      EXPECT_EQ(rows[1].id, "p2");
    }
  }
}

// Blanks before an id count towards the kept part of a header: an id that
// runs to its end is cut there, shorter than the cap, and says so, for a
// header longer than a chunk, from the first chunk on or from inside one.
TEST(RealSizeBoundaries, AnIdCutByTheKeptPartOfItsHeader) {
  constexpr std::size_t kKept = std::size_t{1} << 17;
  const std::string header = ">" + std::string(100'000, ' ') + std::string(200'000, 'i');
  for (const std::string& before : {std::string(), ">f\n" + std::string(200'000, 'M') + "\n"}) {
    for (const char* after : {"\n", " a description\n"}) {
      const std::vector<TBatchRow> rows =
          WeighFile(before + header + after + "MKV\n>p2\nWW\n", MoleculeKind::Protein);
      const std::size_t at = before.empty() ? 0 : 1;
      ASSERT_EQ(rows.size(), 2 + at);
      EXPECT_EQ(rows[at].id, std::string(kKept - 100'000, 'i')) << before.size();
      ASSERT_FALSE(rows[at].messages.empty());
      EXPECT_EQ(rows[at].messages[0].text.rfind("Id cut", 0), 0u) << rows[at].messages[0].text;
    }
  }
}

}  // namespace
}  // namespace ponderon
