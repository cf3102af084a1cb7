// Cutting inputs into chunks of records: whatever the chunk size, the
// records, their ids and their bytes come out as in the file.
#include "batch/record_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "common/line_breaks.h"
#include "common/text_input.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

struct Record {
  std::string id;
  std::string bytes;  // joined lines
  friend bool operator==(const Record&, const Record&) = default;
  friend void PrintTo(const Record& r, std::ostream* os) { *os << "{" << r.id << ": " << r.bytes << "}"; }
};

// The id of a record that starts in the chunk, as the worker takes it.
std::string HeadIdOf(TChunk& chunk, std::size_t head) {
  std::string id;
  TakeHeadId(chunk, chunk.heads[head], id);
  return id;
}

std::vector<Record> ReadAll(const std::string& path, bool lines, std::size_t chunkSize,
                            std::size_t chunkRecords = 4096) {
  TRecordReader reader(std::make_unique<TTextInput>(path), "name", lines,
                       {.bytes = chunkSize, .records = chunkRecords});
  std::vector<Record> records;
  bool open = false;
  TChunk chunk;
  while (reader.Next(chunk)) {
    FinishChunk(chunk);
    for (const TRecordPiece& piece : chunk.pieces) {
      std::string bytes = chunk.bytes.substr(piece.begin, piece.end - piece.begin);
      bytes.resize(RemoveLineBreaks(bytes.data(), bytes.size()));
      if (piece.head == TRecordPiece::kContinued) {
        EXPECT_TRUE(open) << "a piece continues no record";
        if (!records.empty()) records.back().bytes += bytes;
      } else {
        EXPECT_FALSE(open) << "a record starts while another is open";
        records.push_back({HeadIdOf(chunk, piece.head), bytes});
      }
      open = !piece.last;
    }
  }
  EXPECT_FALSE(open) << "the last record was never closed";
  return records;
}

TEST(RecordReader, CutsRecordsTheSameWayAtEveryChunkSize) {
  struct Case {
    const char* name;
    std::string content;
    bool lines;
    std::vector<Record> records;
  };
  const Case cases[] = {
      {"FASTA with CR LF and an empty record",
       ">p1 first protein\r\nMKV\r\nMK V\r\n>p2\r\n>p3\tx\nAC>GT\n\nAC\n",
       false,
       {{"p1", "MKVMK V"}, {"p2", ""}, {"p3", "AC>GTAC"}}},
      {"header without a line end and empty ids",
       ">a\nAC\n>\n>  b c",
       false,
       {{"a", "AC"}, {"", ""}, {"b", ""}}},
      {"lone CR line ends", ">a\rAC\rGT\r>b\rT", false, {{"a", "ACGT"}, {"b", "T"}}},
      {"one molecule named after the file", "acgt\nacgt\n", false, {{"name", "acgtacgt"}}},
      {"a header line only after the first line is sequence", "ac\n>x\ngt", false, {{"name", "ac>xgt"}}},
      {"an empty file holds no molecule", "", false, {}},
      {"nor does one of blank lines", "\n  \r\n\n", false, {}},
      {"FASTQ, four lines a record",
       "@r1 first read\nACGT\n+\nIIII\n@r2\r\nGG\r\n+r2\r\n@@\r\n",
       false,
       {{"r1", "ACGT"}, {"r2", "GG"}}},
      {"FASTQ over several lines, a quality line that begins with @ or +",
       "\n@r1\nAC\nGT\n+\n@I\n+I\n@r2\nA\n+\n+\n@r3\n+\n\n",
       false,
       {{"r1", "ACGT"}, {"r2", "A"}, {"r3", ""}}},
      {"FASTQ whose last quality line has no line end, CR LF split anywhere",
       "@r1\r\nAC\r\n+\r\nII\r\n\r\n@r2\r\nG\r\nG\r\n+\r\nI\r\nI",
       false,
       {{"r1", "AC"}, {"r2", "GG"}}},
      {"UTF-8 kept whole", ">u\nab\xC3\xA9\xE2\x82\xAC", false, {{"u", "ab\xC3\xA9\xE2\x82\xAC"}}},
      {"a byte-order mark before the first header", "\xEF\xBB\xBF>p1\nMKV\n", false, {{"p1", "MKV"}}},
      {"blank lines before the first header",
       "\n  \r\n\xE2\x80\xA8\n>p1\nMKV\n>p2\nA",
       false,
       {{"p1", "MKV"}, {"p2", "A"}}},
      {"blank lines before one molecule", "\n \n ac gt\n", false, {{"name", " ac gt"}}},
      {"a blank before the > starts no header", "\n >p1\nMKV", false, {{"name", " >p1MKV"}}},
      {"Unicode's line and paragraph separators end lines",
       ">p1\xE2\x80\xA8MK\xE2\x80\xA8V\xE2\x80\xA9>p2 x\xE2\x80\xA9"
       "A",
       false,
       {{"p1", "MKV"}, {"p2", "A"}}},
      {"ids holding bytes that may begin a line break but do not, and blanks before ids",
       ">p\xE2\x80\xA6q r\nMK\n>\xE2\x82\xAC\r\nA\n>\t x\xE2\x80\xA8G\n>y\tz\rT",
       false,
       {{"p\xE2\x80\xA6q", "MK"}, {"\xE2\x82\xAC", "A"}, {"x", "G"}, {"y", "T"}}},
      {"the frame marks are characters", ">p1\nM\xEF\xB7\x90K", false, {{"p1", "M\xEF\xB7\x90K"}}},
      {"formulas a line, trimmed",
       "H2O\n  NaCl \t\n\nC6H12O6\r\nCO2",
       true,
       {{"H2O", "H2O"}, {"NaCl", "NaCl"}, {"C6H12O6", "C6H12O6"}, {"CO2", "CO2"}}},
      {"formulas with a mark, lone CRs and separators",
       "\xEF\xBB\xBFH2O\rNaCl\r\rCO2\xE2\x80\xA8KCl",
       true,
       {{"H2O", "H2O"}, {"NaCl", "NaCl"}, {"CO2", "CO2"}, {"KCl", "KCl"}}},
      {"formulas with lone CRs over several chunks",
       "H2O\rNaCl\r\rCa(OH)2\r  [Co][Cl]2\r\rCuSO4(H2O)5\rCO2\r",
       true,
       {{"H2O", "H2O"},
        {"NaCl", "NaCl"},
        {"Ca(OH)2", "Ca(OH)2"},
        {"[Co][Cl]2", "[Co][Cl]2"},
        {"CuSO4(H2O)5", "CuSO4(H2O)5"},
        {"CO2", "CO2"}}},
      // Records longer than the smallest chunk, so that some chunk ends on
      // the CR before a ">".
      {"lone CRs before every header",
       ">a\rACGTACGTACGTACGTAC\rAC\r>b\rGGGGGGGGGGGGGGGGGG\r\r>c x\rTTTTTTTTTTTTTTTTTT\r>d\r",
       false,
       {{"a", "ACGTACGTACGTACGTACAC"}, {"b", "GGGGGGGGGGGGGGGGGG"}, {"c", "TTTTTTTTTTTTTTTTTT"}, {"d", ""}}},
      {"a header line as long as a chunk",
       ">r\nMETLY\n>hhhhhhhhhhhhhhhhhhhh\nAla\n>s\nG\n",
       false,
       {{"r", "METLY"}, {"hhhhhhhhhhhhhhhhhhhh", "Ala"}, {"s", "G"}}},
      {"a header right after a line break at a chunk's start, longer than the chunk",
       ">p\nAAAAAAAAAAAAAAAA\n>qqqqqqqqqqqqqqqqqqqqqqqqqqqqqq rest\nMK\n",
       false,
       {{"p", "AAAAAAAAAAAAAAAA"}, {"qqqqqqqqqqqqqqqqqqqqqqqqqqqqqq", "MK"}}},
      {"four-byte characters at every offset from a chunk's end",
       ">u\nab\xF0\x9F\x98\x80"
       "c\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "d\n>v\xF0\x9F\x98\x80\n\xF0\x9F\x98\x80",
       false,
       {{"u",
         "ab\xF0\x9F\x98\x80"
         "c\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
         "d"},
        {"v\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFile file("in.txt", c.content);
    test::TempFile gz("in.txt.gz", test::Gzip(c.content));
    // Every chunk size from the smallest to one past the whole text puts a
    // chunk's end at every byte.
    std::vector<std::size_t> sizes = {4096};
    for (std::size_t size = 16; size <= c.content.size() + 1; ++size) sizes.push_back(size);
    for (const std::size_t size : sizes) {
      SCOPED_TRACE(size);
      EXPECT_EQ(ReadAll(file.path(), c.lines, size), c.records);
      EXPECT_EQ(ReadAll(gz.path(), c.lines, size), c.records);
      // Chunks of one record each, and of two.
      EXPECT_EQ(ReadAll(file.path(), c.lines, size, 1), c.records);
      EXPECT_EQ(ReadAll(file.path(), c.lines, size, 2), c.records);
    }
  }
}

// A FASTQ record that breaks the format stops the file with its number, id
// and line, whatever the chunk size and however few records a chunk holds;
// the records before it come first.
TEST(RecordReader, AFastqRecordThatBreaksTheFormatStopsTheFile) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<Record> before;
    std::string reason;
  };
  const Case cases[] = {
      {"a short quality line swallows the next header",
       "@r1\nACGT\n+\nII\n@r2\nAC\n+\nII\n@r3\nGG\n+\nII\n",
       {},
       "record 1 (\"r1\"), line 5: the quality has 5 characters, the sequence 4"},
      {"a quality longer than its sequence",
       "@r1\nAC\n+\nII\n@r2\nAC\n+\nIII\n",
       {{"r1", "AC"}},
       "record 2 (\"r2\"), line 8: the quality has 3 characters, the sequence 2"},
      {"a quality line longer than a chunk, its whole length told",
       "@r1\nAC\n+\nII\n@r2\nAC\n+\n" + std::string(40, 'I') + "\n",
       {{"r1", "AC"}},
       "record 2 (\"r2\"), line 8: the quality has 40 characters, the sequence 2"},
      {"a quality cut short by the end of the file",
       "@r1\nAC\n+\nII\n@r2\nACGT\n+\nII",
       {{"r1", "AC"}},
       "record 2 (\"r2\"), line 8: the quality has 2 characters, the sequence 4"},
      {"no \"+\" line before the next record",
       "@r1\nAC\n+\nII\n@r2\nACGT\n@r3\nA\n+\nI\n",
       {{"r1", "AC"}},
       "record 2 (\"r2\"), line 7: the next record begins before this one's \"+\" line"},
      {"the file ends in a sequence",
       "@r1\nAC\n+\nII\n@r2\nGG",
       {{"r1", "AC"}},
       "record 2 (\"r2\"), line 6: the file ends before the record's \"+\" line"},
      {"the file ends in a header",
       "@r1\nAC\n+\nII\n\n@r2 x",
       {{"r1", "AC"}},
       "record 2 (\"r2\"), line 6: the file ends before the record's \"+\" line"},
      {"the file ends after the \"+\" line",
       "@r1\nAC\n+\nII\n@r2\nAC\n+\n",
       {{"r1", "AC"}},
       "record 2 (\"r2\"), line 7: the quality has 0 characters, the sequence 2"},
      {"blank lines and separators before the first record count as lines",
       "\r\n\xE2\x80\xA9\xE2\x80\xA9  \r\n\r\n\n@r1\nAC\n+\nI\n",
       {},
       "record 1 (\"r1\"), line 10: the quality has 1 character, the sequence 2"},
      {"a line outside any record",
       "@r1\nAC\n+\nII\nACGT\n@r2\nA\n+\nI\n",
       {{"r1", "AC"}},
       "line 5: a line outside any record (a record begins with \"@\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFile file("in.fq", c.content);
    for (std::size_t size = 16; size <= c.content.size() + 1; ++size) {
      for (const std::size_t records : {std::size_t{1}, std::size_t{4096}}) {
        SCOPED_TRACE(testing::Message() << "chunks of " << size << " bytes, " << records << " records");
        TRecordReader reader(std::make_unique<TTextInput>(file.path()), "name", false,
                             {.bytes = size, .records = records});
        std::vector<Record> got, whole;
        TChunk chunk;
        try {
          while (reader.Next(chunk)) {
            FinishChunk(chunk);
            for (const TRecordPiece& piece : chunk.pieces) {
              std::string bytes = chunk.bytes.substr(piece.begin, piece.end - piece.begin);
              bytes.resize(RemoveLineBreaks(bytes.data(), bytes.size()));
              if (piece.head == TRecordPiece::kContinued)
                got.back().bytes += bytes;
              else
                got.push_back({HeadIdOf(chunk, piece.head), bytes});
              if (piece.last) whole.push_back(got.back());
            }
          }
          ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
          EXPECT_EQ(error.reason(), c.reason);
        }
        // Only whole records are handed on before the error.
        EXPECT_EQ(whole, c.before);
      }
    }
  }
}

// A line far longer than a chunk (a formula line, a header whose id is not
// known yet) is read on in steps that double, not a few bytes at a time:
// the reads grow with the logarithm of its length.
TEST(RecordReader, ALineLongerThanAChunkTakesFewReads) {
  for (const bool lines : {true, false}) {
    SCOPED_TRACE(lines ? "formula line" : "header");
    const std::string line = std::string(lines ? "" : ">") + std::string(200000, 'H');
    test::TempFile file("long.txt", line + "\nH2O\n");
    TRecordReader reader(std::make_unique<TTextInput>(file.path()), "name", lines, {.bytes = 16});
    TChunk chunk;
    int reads = 0;
    std::size_t records = 0;
    while (reader.Next(chunk)) {
      ++reads;
      FinishChunk(chunk);
      records += chunk.heads.size();
    }
    EXPECT_EQ(records, lines ? 2u : 1u);
    EXPECT_LT(reads, 40);
  }
}

// Lines that end in a lone CR end at once: a chunk that ends on one does not
// wait for an LF, so a CR-only formula file far longer than the longest line
// the reader holds back (1 MiB) is read record by record, not refused. At
// these chunk sizes a reader that held every line back would pass the cap
// before the file's end: the program's own chunk, and a small one whose
// doublings step over the cap.
TEST(RecordReader, ACrOnlyFormulaFileIsReadLineByLinePastTheLongestLine) {
  const std::size_t count = 600000;  // 2.4 MB
  std::string content;
  for (std::size_t i = 0; i < count; ++i) content += "CO2\r";
  test::TempFile file("cr.txt", content);
  for (const std::size_t size : {std::size_t{1100}, std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    std::vector<Record> records;
    ASSERT_NO_THROW(records = ReadAll(file.path(), true, size));
    ASSERT_EQ(records.size(), count);
    EXPECT_EQ(records.back(), (Record{"CO2", "CO2"}));
  }
}

TEST(RecordReader, RefusesBinaryFilesAndUnreadableOnes) {
  test::TempFile binary("bin.dat", std::string("\x7F"
                                               "ELF\0\0\x01",
                                               7) +
                                       "ACGT");
  EXPECT_THROW(ReadAll(binary.path(), false, 64), FileError);
  EXPECT_THROW(TTextInput("/nonexistent/x.fa"), FileError);
  test::TempFile any("x.fa", "x");
  try {
    TTextInput input(std::filesystem::path(any.path()).parent_path().string());
    ADD_FAILURE() << "a directory was opened";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), "Is a directory");
  }
}

}  // namespace
}  // namespace ponderon
