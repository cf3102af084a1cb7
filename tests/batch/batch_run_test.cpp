// A run over many inputs with the shipped tables: weights, ranges, messages,
// rows in input order, and Cancel.
#include "batch/batch_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "batch/output_format.h"
#include "batch/record_reader.h"
#include "support/named_pipe.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

const TReferenceTables& Shipped() {
  static const TReferenceTables tables = [] {
    const std::string share = PONDERON_SHARE_DIR;
    return TReferenceTables{ReadPonderonFile(share + "/elements.txt"), ReadPonderonFile(share + "/dna.txt"),
                            ReadPonderonFile(share + "/rna.txt"), ReadPonderonFile(share + "/aa.txt")};
  }();
  return tables;
}

std::vector<TBatchRow> Weigh(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings) {
  TBatchProgress progress;
  std::vector<TBatchRow> rows;
  RunBatch(inputs, settings, Shipped(), progress, [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
  return rows;
}

TBatchSettings Protein(bool uncertain = false) {
  TBatchSettings s;
  s.kind = MoleculeKind::Protein;
  s.options.Uncertain = uncertain;
  return s;
}

std::string Texts(const TBatchRow& row) {
  std::string all;
  for (const Message& m : row.messages) all += (all.empty() ? "" : " | ") + m.text;
  return all;
}

TEST(BatchRun, WeighsEveryRecordAsTheWindowDoes) {
  // M 131.193, K 128.175, V 99.133, A 71.079, W 186.214, G 57.052 in aa.txt.
  test::TempFile fasta("p.fa", ">p1 x\nMKV\nM\n>p2\n>p3\nMK1V\n>p4\nAXXA\n");
  const std::vector<TBatchRow> rows = Weigh({{TBatchInput::Source::File, fasta.path()}}, Protein(true));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].id, "p1");
  EXPECT_NEAR(rows[0].weight, 489.694, 1e-9);
  EXPECT_EQ(rows[0].length, 4u);
  EXPECT_TRUE(rows[0].messages.empty());

  // An empty record is weighed as nothing, with a word of its own.
  EXPECT_FALSE(rows[1].failed);
  EXPECT_EQ(rows[1].length, 0u);
  EXPECT_TRUE(std::isnan(rows[1].weight));
  EXPECT_EQ(Texts(rows[1]), "Nothing to weigh: the record is empty");
  EXPECT_TRUE(rows[2].failed);
  EXPECT_EQ(Texts(rows[2]), "Invalid character \"1\" at position 3!");

  EXPECT_FALSE(rows[3].failed);
  EXPECT_EQ(Texts(rows[3]), "Calculation doesn't include molecular weight of 2 uncertain amino acid(s)!");
  EXPECT_NEAR(rows[3].weight, 142.158, 1e-9);
  EXPECT_EQ(rows[3].uncertain, 2u);
  EXPECT_NEAR(rows[3].minWeight, 142.158 + 2 * 57.052, 1e-9);
  EXPECT_NEAR(rows[3].maxWeight, 142.158 + 2 * 186.214, 1e-9);
}

// A row as the output writes it: the id, then the weight with three
// decimals or the messages.
std::vector<std::string> Written(const std::vector<TBatchRow>& rows) {
  std::vector<std::string> written;
  for (const TBatchRow& row : rows)
    written.push_back(row.id + ": " + (row.failed ? Texts(row) : WeightText(row.weight)));
  return written;
}

// Whatever the chunk size and the thread count, every record weighs as the
// window weighs it, under its own id: two records with the same letters side
// by side, records whose header names no id, lone CR line ends, a character
// of four bytes wherever a chunk may end, a stop at the end of a protein.
// Weights by hand: MKV 358.501, MK 259.368, M 131.193, K 128.175; acgt as a
// double strand 2 x 1235.8 - 2 x 61.96.
TEST(BatchRun, EveryChunkSizeAndThreadCountGivesTheSameRows) {
  struct Case {
    const char* what;
    MoleculeKind kind;
    std::string strandType;
    std::string content;
    std::vector<std::string> rows;  // %F stands for the file's path
  };
  const Case cases[] = {
      {"two records alike, twice",
       MoleculeKind::Protein,
       "",
       ">a\nMKV\n>b\nMKV\n>c\nMK\n>d\nMK\n",
       {"a: 358.501", "b: 358.501", "c: 259.368", "d: 259.368"}},
      {"double strands alike",
       MoleculeKind::Nucleotide,
       "dsDNA",
       ">a\nacgt\n>b\nacgt\n>c\nACGT\n",
       {"a: 2347.680", "b: 2347.680", "c: 2347.680"}},
      {"headers without an id are numbered in the file",
       MoleculeKind::Protein,
       "",
       ">\nMK\n> \nMKV\n>x\nM\n>\t\nK\n",
       {"%F#1: 259.368", "%F#2: 358.501", "x: 131.193", "%F#4: 128.175"}},
      {"lone CR line ends, records longer than a chunk",
       MoleculeKind::Protein,
       "",
       ">a\rMKVMKVMKVMKVMKVMKV\r>b\rMKVMKVMKVMKVMKVMK\rV\r",
       {"a: 2151.006", "b: 2151.006"}},
      {"a four-byte character",
       MoleculeKind::Protein,
       "",
       ">p\nMK\xF0\x9F\x98\x80V\n>q\nM\n",
       {"p: Invalid character \"\xF0\x9F\x98\x80\" at position 3!", "q: 131.193"}},
      {"a stop ends a protein, nowhere else",
       MoleculeKind::Protein,
       "",
       ">p\nMKV*\n>q\nMK*V\n",
       {"p: 358.501", "q: Invalid character \"*\" at position 3!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFile file("in.fa", c.content);
    std::vector<std::string> expected;
    for (std::string row : c.rows) {
      if (row.starts_with("%F")) row.replace(0, 2, file.path());
      expected.push_back(row);
    }
    TBatchSettings s;
    s.kind = c.kind;
    if (!c.strandType.empty()) s.strandType = c.strandType;
    for (std::size_t size = 16; size <= c.content.size() + 1; ++size) {
      for (const unsigned threads : {1u, 3u}) {
        for (const std::size_t records : {std::size_t{1}, std::size_t{3}, std::size_t{0}}) {
          SCOPED_TRACE(testing::Message() << "chunks of " << size << " bytes and at most " << records
                                          << " records, " << threads << " threads");
          s.chunkSize = size;
          s.chunkRecords = records;
          s.threads = threads;
          EXPECT_EQ(Written(Weigh({{TBatchInput::Source::File, file.path()}}, s)), expected);
        }
      }
    }
  }
}

// A file that breaks off inside a record that spans chunks leaves that
// record unfinished; the next file's first record, which spans chunks too,
// is a record of its own. MKV x 200 weighs 71,700.2.
TEST(BatchRun, AFileCutShortGivesItsErrorAndTheNextFileItsOwnRows) {
  std::string cut = test::Gzip(">t\n" + std::string(900, 'M') + "\n");
  cut.resize(cut.size() / 2);
  test::TempFile truncated("cut.fa.gz", cut);
  std::string records = ">long\n";
  for (int line = 0; line < 10; ++line) {
    for (int k = 0; k < 20; ++k) records += "MKV";
    records += "\n";
  }
  test::TempFile whole("whole.fa", records + ">short\nMK\n");
  const std::string error =
      truncated.path() + ": Cannot read \"" + truncated.path() + "\": the compressed data ends too early";
  const std::vector<std::string> expected = {error, "long: 71700.200", "short: 259.368",
                                             error, "long: 71700.200", "short: 259.368"};
  TBatchSettings s = Protein();
  s.chunkSize = 64;
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    s.threads = threads;
    EXPECT_EQ(Written(Weigh({{TBatchInput::Source::File, truncated.path()},
                             {TBatchInput::Source::File, whole.path()},
                             {TBatchInput::Source::File, truncated.path()},
                             {TBatchInput::Source::File, whole.path()}},
                            s)),
              expected);
  }
}

// A typed molecule is its row's id as typed, an empty one too: no number
// stands in for it.
TEST(BatchRun, ATypedMoleculeIsItsOwnIdEvenEmpty) {
  const std::vector<TBatchRow> rows =
      Weigh({{TBatchInput::Source::Text, ""}, {TBatchInput::Source::Text, "MK"}}, Protein());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, "");
  EXPECT_EQ(Texts(rows[0]), "Nothing to weigh: the record is empty");
  EXPECT_EQ(rows[1].id, "MK");
}

TEST(BatchRun, TheRangeOfADoubleStrandPairsItsUncertainCodes) {
  // acgn and its complement tgcn: a 1, c 2, g 2, t 1, n 2. The two n face
  // each other: an a·t pair (617.41) at the lightest, c·g (618.39) at the
  // heaviest; -61.96 per strand. The same whether the row keeps its record
  // or not: the range is worked out from the counts either way.
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    TBatchSettings s;
    s.kind = MoleculeKind::Nucleotide;
    s.strandType = "dsDNA";
    s.options.Uncertain = true;
    s.keepRecords = keep;
    const std::vector<TBatchRow> rows = Weigh({{TBatchInput::Source::Text, "ACGN"}}, s);
    ASSERT_EQ(rows.size(), 1u);
    const double known = 313.21 + 2 * 289.18 + 2 * 329.21 + 304.2;
    EXPECT_NEAR(rows[0].weight, known - 2 * 61.96, 1e-9);
    EXPECT_EQ(rows[0].uncertain, 2u);
    EXPECT_NEAR(rows[0].minWeight, known + 313.21 + 304.2 - 2 * 61.96, 1e-9);
    EXPECT_NEAR(rows[0].maxWeight, known + 289.18 + 329.21 - 2 * 61.96, 1e-9);
    EXPECT_EQ(rows[0].length, 4u);
  }
}

// The entries of a row's kept nucleotide record, "-" when it keeps none.
std::string Entries(const TBatchRow& row) {
  const auto* record = std::get_if<TNucleotide>(&row.record);
  if (record == nullptr) return "-";
  std::string entries;
  for (int e = 1; e <= record->Count; ++e) {
    const TBase& base = record->Bases[static_cast<std::size_t>(e)];
    entries += (entries.empty() ? "" : " ") + std::string(1, base.Base) + std::to_string(base.Count);
  }
  return entries;
}

TEST(BatchRun, ARowKeepsItsRecordOnlyWhenTheRunAsksAndWeighsTheSameEitherWay) {
  // One weigher weighs the records of a chunk one after the other: each
  // kept record holds its own entries, none of the record before. The
  // range of an n needs the entries even when no record is kept.
  const std::string fasta = ">r1\nACGN\n>r2\nTT\n>r3\nAC1\n>r4\nNa\n";
  test::TempFile file("k.fa", fasta);
  const struct {
    std::string id, entries, range;  // the range as "lightest heaviest"
  } expected[] = {
      // a 313.21, c 289.18, g 329.21, t 304.2; -61.96 per strand.
      {"r1", "a1 c1 g1 n1", "1158.82 1198.85"},
      {"r2", "t2", "546.44 546.44"},
      {"r3", "-", "nan nan"},
      {"r4", "n1 a1", "540.43 580.46"},
  };
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    TBatchSettings s;
    s.kind = MoleculeKind::Nucleotide;
    s.options.Uncertain = true;
    s.keepRecords = keep;
    s.threads = 1;
    const std::vector<TBatchRow> rows = Weigh({{TBatchInput::Source::File, file.path()}}, s);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k].id, expected[k].id);
      EXPECT_EQ(Entries(rows[k]), keep ? expected[k].entries : "-") << rows[k].id;
      char range[64];
      std::snprintf(range, sizeof range, "%.2f %.2f", rows[k].minWeight, rows[k].maxWeight);
      EXPECT_EQ(range, expected[k].range) << rows[k].id;
    }
    EXPECT_TRUE(rows[2].failed);
  }
}

// Tables whose weights have four decimals (tests/fixtures/half_weights): DNA
// a 313.2105, c 289.1805, g 329.2105, t 304.2005, n uncertain; amino acids
// A 71.0785, C 103.1385, G 57.0515, W 186.2135, X uncertain.
const TReferenceTables& HalfWeights() {
  static const TReferenceTables tables = ReadDataFolder(std::string(PONDERON_FIXTURES_DIR) + "/half_weights");
  return tables;
}

// A row's weight, lightest and heaviest weight as the command line and the
// export write them.
std::vector<std::string> WeightTexts(const TBatchRow& row) {
  return {WeightText(row.weight), WeightText(row.minWeight), WeightText(row.maxWeight)};
}

TEST(BatchRun, WeightsAndRangesAreExactHalvesRoundedAwayFromZero) {
  TBatchSettings dna;
  dna.kind = MoleculeKind::Nucleotide;
  dna.options.Uncertain = true;
  TBatchSettings protein = Protein(true);
  struct Case {
    const TBatchSettings* settings;
    const char* molecule;
    std::vector<std::string> texts;  // weight, lightest, heaviest
  };
  const Case cases[] = {
      // a + 2 t - 61.96 = 859.6515, in each order of its bases.
      {&dna, "att", {"859.652", "859.652", "859.652"}},
      {&dna, "tat", {"859.652", "859.652", "859.652"}},
      {&dna, "tta", {"859.652", "859.652", "859.652"}},
      // a + t - 61.96 = 555.451; n is c at the lightest (844.6315) and g at
      // the heaviest (884.6615).
      {&dna, "ant", {"555.451", "844.632", "884.662"}},
      {&dna, "nta", {"555.451", "844.632", "884.662"}},
      // 3 W + 2 G = 672.7435.
      {&protein, "WGWWG", {"672.744", "672.744", "672.744"}},
      {&protein, "GGWWW", {"672.744", "672.744", "672.744"}},
      // 2 C = 206.277; X is G at the lightest (263.3285) and W at the
      // heaviest (392.4905).
      {&protein, "CCX", {"206.277", "263.329", "392.491"}},
      {&protein, "XCC", {"206.277", "263.329", "392.491"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.molecule);
    TBatchProgress progress;
    std::vector<TBatchRow> rows;
    RunBatch({{TBatchInput::Source::Text, c.molecule}}, *c.settings, HalfWeights(), progress,
             [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(WeightTexts(rows[0]), c.texts);
  }
}

TEST(BatchRun, RowsComeInInputOrderWhateverTheThreads) {
  std::string fasta;
  for (int i = 0; i < 3000; ++i)
    fasta += ">r" + std::to_string(i) + "\n" + std::string(100 + i % 700, "MKV"[i % 3]) + "\n";
  test::TempFile file("many.fa", fasta);
  test::TempFile gz("many.fa.gz", test::Gzip(fasta));
  // One worker, a few, and more than there are chunks under way at once.
  for (const unsigned threads : {1u, 7u, 64u}) {
    SCOPED_TRACE(threads);
    TBatchSettings s = Protein();
    s.threads = threads;
    const std::vector<TBatchRow> rows = Weigh({{TBatchInput::Source::Text, "A"},
                                               {TBatchInput::Source::File, file.path()},
                                               {TBatchInput::Source::File, "/nonexistent.fa"},
                                               {TBatchInput::Source::File, gz.path()}},
                                              s);
    ASSERT_EQ(rows.size(), 1u + 3000u + 1u + 3000u);
    EXPECT_EQ(rows[0].id, "A");
    for (int i = 0; i < 3000; ++i) {
      ASSERT_EQ(rows[1 + i].id, "r" + std::to_string(i));
      ASSERT_EQ(rows[3002 + i].id, "r" + std::to_string(i));
      ASSERT_EQ(rows[1 + i].length, static_cast<std::uint64_t>(100 + i % 700));
    }
    EXPECT_EQ(Texts(rows[3001]), "Cannot read \"/nonexistent.fa\": No such file or directory");
  }
}

// Far more inputs than chunks under way (a few more than the workers, or
// one): files of one record each, typed molecules and empty files between
// them, at one worker, at the default and at more workers than cores, as
// rows and as text.
TEST(BatchRun, ManyInputsOfOneRecordEachAllComeInOrder) {
  std::vector<std::unique_ptr<test::TempFile>> files;
  std::vector<TBatchInput> inputs;
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) {
    const std::string id = "f" + std::to_string(i);
    files.push_back(std::make_unique<test::TempFile>(id + ".fa", ">" + id + "\nMK\n"));
    inputs.push_back({TBatchInput::Source::File, files.back()->path()});
    expected.push_back(id + ": 259.368");
    if (i % 10 == 0) {
      files.push_back(std::make_unique<test::TempFile>("empty.fa", ""));
      inputs.push_back({TBatchInput::Source::File, files.back()->path()});
      inputs.push_back({TBatchInput::Source::Text, "M"});
      expected.push_back("M: 131.193");
    }
  }
  struct Bounds {
    unsigned threads, places;
  };
  // The run's own places, and a single one: every chunk waits for the one
  // before it to be handed on.
  for (const Bounds bounds : {Bounds{1, 0}, Bounds{0, 0}, Bounds{64, 0}, Bounds{1, 1}, Bounds{8, 1}}) {
    SCOPED_TRACE(testing::Message() << bounds.threads << " threads, " << bounds.places << " places");
    TBatchSettings s = Protein();
    s.threads = bounds.threads;
    s.places = bounds.places;
    EXPECT_EQ(Written(Weigh(inputs, s)), expected);
    TBatchProgress progress;
    std::vector<std::string> ids;
    const TBatchSummary summary = RunBatchText(
        inputs, s, Shipped(), progress,
        [](TBatchRow&& row, TRowText& text) {
          ++text.rows;
          text.out += row.id + ": " + WeightText(row.weight) + "\n";
        },
        [&](TRowText&& text) {
          ids.push_back(text.out);
          return true;
        });
    std::string all;
    for (const std::string& part : ids) all += part;
    std::string want;
    for (const std::string& row : expected) want += row + "\n";
    EXPECT_EQ(all, want);
    EXPECT_EQ(summary.rows, expected.size());
    EXPECT_FALSE(summary.cancelled);
  }
}

// The rows of a run written as text on the workers, each as `describe`
// gives it, a line each.
std::string WrittenOnTheWorkers(const std::vector<TBatchInput>& inputs, const TBatchSettings& s,
                                std::string (*describe)(const TBatchRow&)) {
  TBatchProgress progress;
  std::string written;
  RunBatchText(
      inputs, s, Shipped(), progress,
      [describe](TBatchRow&& row, TRowText& text) {
        ++text.rows;
        text.out += describe(row) + "\n";
      },
      [&](TRowText&& text) {
        written += text.out;
        return true;
      });
  return written;
}

std::string Lines(const std::vector<std::string>& rows) {
  std::string lines;
  for (const std::string& row : rows) lines += row + "\n";
  return lines;
}

// What a row says, in short: its id, whether it failed, how many messages it
// has and which of its numbers it holds.
std::string Described(const TBatchRow& row) {
  std::string text = row.id.size() > 8 ? row.id.substr(0, 8) + "..." : row.id;
  if (row.failed) text += " failed";
  text += " messages=" + std::to_string(row.messages.size());
  if (std::isfinite(row.weight)) text += " weighed";
  if (std::isfinite(row.Figures().gravy)) text += " gravy";
  if (row.record.index() != 0) text += " record";
  return text;
}

// The rows that the workers write one after another each say only their
// own messages and numbers, never those of the row before (a failure, a
// warning, a cut id, figures), in whatever chunks the records come, and
// they say what the rows handed on as objects say.
TEST(BatchRun, RowsWrittenOnTheWorkersCarryNothingOfTheRowBefore) {
  const std::string longId(70000, 'q');
  test::TempFile fasta("mixed.fa",
                       ">a\nMKV\n>b\nMK1V\n>c\nMKV\n>d\n>e\nMKV\n>" + longId + "\nMKV\n>g\nMKV\n>h\nMK1V\n");
  const std::vector<TBatchInput> inputs = {{TBatchInput::Source::File, fasta.path()}};
  const std::vector<std::string> expected = {
      "a messages=0 weighed gravy", "b failed messages=1",
      "c messages=0 weighed gravy", "d messages=1",
      "e messages=0 weighed gravy", "qqqqqqqq... messages=1 weighed gravy",
      "g messages=0 weighed gravy", "h failed messages=1"};
  struct Cut {
    std::size_t bytes, records;
  };
  for (const Cut cut : {Cut{0, 0}, Cut{16, 0}, Cut{0, 1}, Cut{0, 3}, Cut{7, 2}}) {
    SCOPED_TRACE(testing::Message() << cut.bytes << " bytes, " << cut.records << " records a chunk");
    TBatchSettings s = Protein();
    s.threads = 1;
    s.keepRecords = false;
    s.figures.gravy = true;
    s.chunkSize = cut.bytes;
    s.chunkRecords = cut.records;
    std::vector<std::string> handed;
    for (const TBatchRow& row : Weigh(inputs, s)) handed.push_back(Described(row));
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(WrittenOnTheWorkers(inputs, s, Described), Lines(expected));
  }
}

// Every message of a row, whole.
std::string Said(const TBatchRow& row) {
  std::string text = row.id.size() > 8 ? row.id.substr(0, 8) + "..." : row.id;
  for (const Message& message : row.messages)
    text += std::string(message.kind == MessageKind::Warning ? " [W " : " [E ") + message.caption + "] " +
            message.text;
  return text;
}

// The rows written one after another in the same row object say each their
// own warnings, word for word: a warning of uncertain codes on one record
// after another, each with its own count, a record without any between, an
// empty record and a cut id, as the rows handed on as objects say them.
TEST(BatchRun, RowsWrittenOnTheWorkersSayTheirOwnMessagesWordForWord) {
  const std::string longId(70000, 'q');
  test::TempFile fasta("warned.fa", ">a\nACGN\n>b\nNNNAC\n>c\nACGT\n>d\n>e\nNNNNNNNNNNNN\n>" + longId +
                                        "\nACN\n>g\nACG\n>h\nRY\n");
  const std::vector<TBatchInput> inputs = {{TBatchInput::Source::File, fasta.path()}};
  const auto uncertain = [](const char* count) {
    return std::string(" [W Incomplete data] Calculation doesn't include molecular weight of ") + count +
           " uncertain base(s)!";
  };
  const std::string cut = " [W Incomplete data] " + IdCutMessage();
  const std::vector<std::string> expected = {"a" + uncertain("1"),
                                             "b" + uncertain("3"),
                                             "c",
                                             "d [W Incomplete data] Nothing to weigh: the record is empty",
                                             "e" + uncertain("12"),
                                             "qqqqqqqq..." + cut + uncertain("1"),
                                             "g",
                                             "h" + uncertain("2")};
  for (const std::size_t records : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(testing::Message() << records << " records a chunk");
    TBatchSettings s;
    s.kind = MoleculeKind::Nucleotide;
    s.options.Uncertain = true;
    s.threads = 1;
    s.chunkRecords = records;
    std::vector<std::string> handed;
    for (const TBatchRow& row : Weigh(inputs, s)) handed.push_back(Said(row));
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(WrittenOnTheWorkers(inputs, s, Said), Lines(expected));
  }
}

// A fault on any thread of a run (the caller's row handler, the workers'
// row writer) ends the run: every thread joins, and the fault reaches the
// caller, whatever the number of workers. The same run can go again.
TEST(BatchRun, AFaultOnAnyThreadEndsTheRunAndReachesTheCaller) {
  std::string fasta;
  for (int i = 0; i < 5000; ++i) fasta += ">r" + std::to_string(i) + "\nMKV\n";
  test::TempFile file("many.fa", fasta);
  const std::vector<TBatchInput> inputs = {{TBatchInput::Source::File, file.path()},
                                           {TBatchInput::Source::File, file.path()}};
  for (const unsigned threads : {1u, 4u, 64u}) {
    SCOPED_TRACE(threads);
    TBatchSettings s = Protein();
    s.threads = threads;
    s.chunkRecords = 7;
    std::size_t seen = 0;
    TBatchProgress progress;
    EXPECT_THROW(RunBatch(inputs, s, Shipped(), progress,
                          [&](TBatchRow&&) {
                            if (++seen == 1000) throw std::runtime_error("handler");
                          }),
                 std::runtime_error);
    EXPECT_EQ(seen, 1000u);

    // On the workers: a row writer that runs out of memory at one record.
    std::uint64_t written = 0;
    try {
      RunBatchText(
          inputs, s, Shipped(), progress,
          [](TBatchRow&& row, TRowText& text) {
            if (row.id == "r2500") throw std::bad_alloc();
            ++text.rows;
          },
          [&](TRowText&& text) {
            written += text.rows;
            return true;
          });
      ADD_FAILURE() << "the fault was lost";
    } catch (const std::bad_alloc&) {
    }
    EXPECT_LT(written, 2500u);
    EXPECT_EQ(Weigh(inputs, s).size(), 10000u);
  }
}

TEST(BatchRun, CancelStopsTheRunEarly) {
  std::string fasta;
  for (int i = 0; i < 20000; ++i) fasta += ">r" + std::to_string(i) + "\n" + std::string(300, 'M') + "\n";
  test::TempFile file("big.fa", fasta);
  TBatchProgress progress;
  std::size_t seen = 0;
  const TBatchSummary summary =
      RunBatch({{TBatchInput::Source::File, file.path()}}, Protein(), Shipped(), progress, [&](TBatchRow&&) {
        if (++seen == 10) progress.cancel = true;
      });
  EXPECT_TRUE(summary.cancelled);
  EXPECT_LT(seen, 20000u);
  EXPECT_EQ(progress.bytesTotal.load(), fasta.size());
}

using test::NamedPipe;

using Clock = std::chrono::steady_clock;

std::string Records(int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) text += ">p" + std::to_string(i) + "\nMKV\n";
  return text;
}

TEST(BatchRun, RowsFromASlowPipeComeAsTheirRecordsEndAndCancelAnswersAtOnce) {
  NamedPipe pipe;
  TBatchProgress progress;
  std::mutex mutex;
  std::vector<std::pair<std::string, Clock::time_point>> rows;
  TBatchSummary summary;
  // Two bursts, each the end of the record before it: p0 ends when p1
  // starts, p1 and p2 when p3 starts.
  pipe.Write(Records(0, 2));
  std::thread run([&] {
    summary = RunBatch({{TBatchInput::Source::File, pipe.path()}}, Protein(), Shipped(), progress,
                       [&](TBatchRow&& row) {
                         std::lock_guard lock(mutex);
                         rows.emplace_back(row.id, Clock::now());
                       });
  });
  const auto seen = [&] {
    std::lock_guard lock(mutex);
    return rows.size();
  };
  const auto waitFor = [&](std::size_t count) {
    const auto start = Clock::now();
    while (seen() < count && Clock::now() - start < std::chrono::seconds(3))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  EXPECT_LT(waitFor(1), 0.5);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_EQ(seen(), 1u) << "a record whose end has not come is not weighed";
  pipe.Write(Records(2, 4));
  EXPECT_LT(waitFor(3), 0.5);

  // The run now waits for more that never comes, until the cancel.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto cancelled = Clock::now();
  progress.cancel = true;
  run.join();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - cancelled).count(), 0.2);
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.rows, 3u);
  EXPECT_EQ(summary.failed, 0u);
  EXPECT_EQ(summary.bytesRead, Records(0, 4).size());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].first, "p2");
}

}  // namespace
}  // namespace ponderon
