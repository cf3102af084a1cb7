// The data-file reader: weight text, field columns, line structure, file errors.
#include "data/reference_tables.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "support/as_nobody.h"

namespace ponderon {
namespace {

namespace fs = std::filesystem;

const std::string Fixtures = std::string(PONDERON_FIXTURES_DIR) + "/data/";
const std::string Share = PONDERON_SHARE_DIR;

// The first 23 columns of a line, so that what follows starts in column 24.
const std::string Before24 = "Hydrogen        H      ";

constexpr double Inf = std::numeric_limits<double>::infinity();

struct WeightCase {
  const char* field;  // the line from column 24 on
  double weight;
};

// Weights as read from whole lines, so the column cut is part of each case.
TEST(PonderonWeight, ReadsTheColumnsFrom24To31) {
  ASSERT_EQ(Before24.size(), 23u);
  const WeightCase cases[] = {
      {"   1.008", 1.008},        // right-aligned, ends in column 31
      {"1.008   ", 0.0},          // left-aligned, blanks after it
      {"1.008", 1.008},           // left-aligned, the line ends after it
      {"1.008   5", 0.0},         // column 32 on is ignored, but the blanks still fail
      {"   1.0081234", 1.008},    // column 32 on is dropped
      {"1234567890", 12345678},   // ten characters lose the last two
      {"1.007941999", 1.007941},  //
      {"   1,008", 0.0},          // decimal comma
      {"\t  1.008", 0.0},         // tab before
      {"  1.00\t8", 0.0},         // tab inside
      {"  1.008\t", 0.0},         // tab after
      {"", 0.0},                  // line ends before column 24
      {"        ", 0.0},          // blanks only
      {"   1.5e2", 150.0},
      {"   1.5E2", 150.0},
      {"      -2", -2.0},
      {"     +.5", 0.5},
      {"      5.", 5.0},
      {" -1.5E-2", -0.015},
      {"   0.1", 0.1},  // the nearest double, as the literal is
      {"   1e+", 1.0},  // a sign without digits is exponent 0
      {"   1e-", 1.0},
      {"      1e", 0.0},  // exponent letter with nothing after it
      {"       e", 0.0},
      {"      e5", 0.0},  // no digit before the exponent: 0
      {"       .", 0.0},
      {"       +", 0.0},
      {"       -", 0.0},
      {"     +-1", 0.0},
      {"     - 1", 0.0},
      {"   1.5.2", 0.0},
      {"   1e2.5", 0.0},
      {"    12ab", 0.0},
      {"   0x1p3", 0.0},  // no hexadecimal
      {"     Inf", Inf},
      {"     iNF", Inf},
      {"    -inf", -Inf},
      {"    +INF", Inf},
      {"infinity", 0.0},  // only the word itself
      {" Inf  ", 0.0},    // must fill the rest of the field
      {"   1e999", Inf},  // beyond the largest double
      {"  -1e999", -Inf},
      {"  1e-999", 0.0},  // below the smallest
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(std::string("field \"") + c.field + "\"");
    const double weight = ParsePonderonLine(Before24 + c.field).Weight;
    EXPECT_EQ(weight, c.weight);
  }
}

TEST(PonderonWeight, NanInAnyCaseGivesNotANumber) {
  for (const char* field : {"nan", "NaN", "  -NAN", "   +nan"}) {
    SCOPED_TRACE(field);
    EXPECT_TRUE(std::isnan(ParseWeightText(field)));
  }
}

TEST(PonderonWeight, NegativeZeroStillCountsAsZero) {
  EXPECT_TRUE(ParseWeightText("-0") == 0.0);
  EXPECT_TRUE(ParseWeightText("-0.0e5") == 0.0);
}

TEST(PonderonWeight, LongTextOutsideTheColumnsIsStillExact) {
  // The parser itself takes any length; only the line reader cuts to eight.
  EXPECT_EQ(ParseWeightText("0.30000000000000004"), 0.30000000000000004);
  EXPECT_EQ(ParseWeightText("1" + std::string(400, '0') + "e-400"), 1.0);
  EXPECT_EQ(ParseWeightText("1e99999999999999999999"), Inf);
  EXPECT_EQ(ParseWeightText("0." + std::string(400, '0') + "1e400"), 0.1);
}

// The same texts as exact decimals, in units of 10^-10.
TEST(PonderonWeight, KeepsTheTextsExactValueBesideTheDouble) {
  struct Case {
    const char* field;
    bool known;
    std::int64_t units;
  };
  const Case cases[] = {
      {"   1.008", true, 10'080'000'000},
      {" 50.9415", true, 509'415'000'000},
      {"      -2", true, -20'000'000'000},
      {"     +.5", true, 5'000'000'000},
      {"   1.5e2", true, 1'500'000'000'000},
      {" -1.5E-2", true, -150'000'000},
      {"99999999", true, 999'999'990'000'000'000},  // the largest without an exponent
      {"   9e8", true, 9'000'000'000'000'000'000},  // still within 64 bits
      {"   1e9", false, 0},                         // 10^19 units: beyond them
      {"   1e-10", true, 1},
      {"  10e-11", true, 1},  // trailing zeros are no decimals
      {"   1e-11", false, 0},
      {"1.23e-10", false, 0},
      {"  0e999", true, 0},
      {"   1,008", true, 0},  // a text that does not parse weighs exactly 0
      {"", true, 0},
      {"     Inf", false, 0},
      {"    -nan", false, 0},
      {"  1e-999", false, 0},  // 0 as a double, but not as a decimal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("field \"") + c.field + "\"");
    const TPonderon row = ParsePonderonLine(Before24 + c.field);
    EXPECT_EQ(row.ExactWeight.known, c.known);
    if (c.known) {
      EXPECT_EQ(row.ExactWeight.units, c.units);
    }
    // The double it goes with is the row's weight.
    EXPECT_TRUE(row.ExactWeight.weight == row.Weight || std::isnan(row.Weight));
  }
  // The parser itself takes any length, as ParseWeightText does.
  EXPECT_EQ(ExactWeightText("1" + std::string(400, '0') + "e-400").units, 10'000'000'000);
  EXPECT_FALSE(ExactWeightText("0.30000000000000004").known);
  EXPECT_FALSE(ExactWeightText("1e99999999999999999999").known);
}

struct LineCase {
  std::string line;
  const char* name;
  const char* symbol;
  const char* code3;
  double weight;
};

TEST(PonderonLine, CutsTheFieldsOutOfTheirColumns) {
  const LineCase cases[] = {
      {"Alanine         A  Ala   71.079", "Alanine", "A", "Ala", 71.079},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNO", "QR", "TUV", 0.0},  // 16+ characters
      {"Praseodymium...He", "Praseodymium...", "e", "", 0.0},               // symbol from column 16
      {"Sodium         xNa        22.99", "Sodium", "Na", "", 22.99},       // column 16 ignored
      {"Glycine         GlyGly   57.052", "Glycine", "Gl", "Gly", 57.052},  // column 19 ignored
      {"  \tIron\x01        Fe", "Iron", "Fe", "", 0.0},                    // blanks and controls cut
      {"Iron            F", "Iron", "F", "", 0.0},                          // line ends inside a field
      {"Hydrogen", "Hydrogen", "", "", 0.0},
      {"                               ", "", "", "", 0.0},     // a line of blanks
      {"               \x7f", "", "", "", 0.0},                 // column 16 only
      {"Del\x7f            \x7f", "Del\x7f", "\x7f", "", 0.0},  // byte 127 is not cut
      // Bytes from 128 up belong to UTF-8 text and stay, at either end.
      {"\xC3\x85ngstr\xC3\xB6m\xC2\xA0    \xC3\x85", "\xC3\x85ngstr\xC3\xB6m\xC2\xA0", "\xC3\x85", "", 0.0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\"");
    const TPonderon row = ParsePonderonLine(c.line);
    EXPECT_EQ(row.Name, c.name);
    EXPECT_EQ(row.Symbol, c.symbol);
    EXPECT_EQ(row.Code3, c.code3);
    EXPECT_EQ(row.Weight, c.weight);
  }
}

void ExpectRow(const TPonderon& row, const char* name, const char* symbol, const char* code3, double weight) {
  EXPECT_EQ(row.Name, name);
  EXPECT_EQ(row.Symbol, symbol);
  EXPECT_EQ(row.Code3, code3);
  EXPECT_EQ(row.Weight, weight);
}

TEST(PonderonFile, NulBytesAndBrokenUtf8AreReadAsBytes) {
  // NUL is a control byte: cut at the ends of a field, kept inside a name,
  // junk inside a weight. Bytes that are no UTF-8 are kept as they are, also
  // a name cut in the middle of a two-byte character at column 15.
  using namespace std::string_literals;
  const TPonderons rows = ReadPonderonFile(Fixtures + "hostile_bytes.txt");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].Name, "Hydro\0gen"s);
  EXPECT_EQ(rows[0].Symbol, "H");
  EXPECT_EQ(rows[0].Weight, 1.008);
  ExpectRow(rows[1], "Carbon", "C", "", 12.011);
  ExpectRow(rows[2], "Oxygen", "O", "", 0.0);    // NULs after the number
  ExpectRow(rows[3], "Fluorine", "F", "", 0.0);  // NULs before it
  ExpectRow(rows[4], "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3", "N", "", 14.007);
  ExpectRow(rows[5],
            "\xFF\xFE\x80"
            "bad",
            "Xx", "\xC3(", 1.0);
}

TEST(PonderonFile, ReadsEveryKindOfLineEnd) {
  // The second line is short, so a line end left on it would spoil its weight.
  for (const char* file : {"lf.txt", "crlf.txt", "cr.txt"}) {
    SCOPED_TRACE(file);
    const TPonderons rows = ReadPonderonFile(Fixtures + file);
    ASSERT_EQ(rows.size(), 3u);
    ExpectRow(rows[0], "Hydrogen", "H", "", 1.008);
    ExpectRow(rows[1], "Carbon", "C", "", 12.011);
    ExpectRow(rows[2], "Alanine", "A", "Ala", 71.079);
  }
}

TEST(PonderonFile, ReadsALastLineWithoutBreak) {
  const TPonderons rows = ReadPonderonFile(Fixtures + "no_final_break.txt");
  ASSERT_EQ(rows.size(), 3u);
  ExpectRow(rows[2], "Carbon", "C", "", 12.011);
}

TEST(PonderonFile, CtrlZEndsTheFileInsideItsLine) {
  const TPonderons rows = ReadPonderonFile(Fixtures + "ctrl_z.txt");
  ASSERT_EQ(rows.size(), 3u);
  ExpectRow(rows[1], "Carbon", "C", "", 12.011);
  ExpectRow(rows[2], "Oxy", "", "", 0.0);
}

TEST(PonderonFile, SkipsEmptyLinesButKeepsALineOfBlanks) {
  const TPonderons rows = ReadPonderonFile(Fixtures + "blank_lines.txt");
  ASSERT_EQ(rows.size(), 3u);
  ExpectRow(rows[0], "Hydrogen", "H", "", 1.008);
  ExpectRow(rows[1], "", "", "", 0.0);
  ExpectRow(rows[2], "Alanine", "A", "Ala", 71.079);
}

TEST(PonderonFile, EmptyFileGivesEmptyTable) {
  EXPECT_TRUE(ReadPonderonFile(Fixtures + "empty.txt").empty());
}

TEST(PonderonText, ManyRowsAndAVeryLongLine) {
  // No line buffer of fixed size: the long line's tail is ignored, not read as rows.
  const std::string row = "Hydrogen        H         1.008\r\n";
  std::string text;
  for (int i = 0; i < 200000; ++i) text += row;
  text += "Carbon          C        12.011" + std::string(4'000'000, 'x') + "\n";
  const TPonderons rows = ParsePonderonText(text);
  ASSERT_EQ(rows.size(), 200001u);
  EXPECT_EQ(rows[199999].Weight, 1.008);
  EXPECT_EQ(rows[200000].Weight, 12.011);
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "ponderon-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error(std::strerror(errno));
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

void ExpectFileError(const std::string& path, const char* reason) {
  try {
    ReadPonderonFile(path);
    ADD_FAILURE() << path << " was read";
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), path);
    EXPECT_EQ(error.reason(), reason);
    EXPECT_EQ(std::string(error.what()), path + ": " + reason);
  }
}

TEST(PonderonFile, MissingFileOrFolderOfThatNameIsAFileError) {
  TempDir dir;
  fs::create_directory(dir.path() / "aa.txt");
  ExpectFileError((dir.path() / "missing.txt").string(), std::strerror(ENOENT));
  ExpectFileError((dir.path() / "aa.txt").string(), std::strerror(EISDIR));
}

// Names the file that root prepared for the run of this test as nobody.
constexpr const char* kPreparedFile = "PONDERON_TEST_UNREADABLE_FILE";

TEST(PonderonFile, UnreadableFileIsAFileError) {
  if (const char* prepared = std::getenv(kPreparedFile)) {
    ExpectFileError(prepared, std::strerror(EACCES));
    return;
  }
  TempDir dir;
  // Others may enter the folder, so only the file's own mode keeps them out.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path file = dir.path() / "elements.txt";
  std::ofstream(file) << "Hydrogen        H         1.008\n";
  fs::permissions(file, fs::perms::none);
  if (::geteuid() != 0) {
    ExpectFileError(file.string(), std::strerror(EACCES));
    return;
  }
  // Root reads a mode-000 file all the same; the user nobody may not.
  const test_support::NobodyRun run = test_support::RunThisProgramAsNobody(
      {"--gtest_filter=PonderonFile.UnreadableFileIsAFileError"}, {{kPreparedFile, file.string()}});
  if (!run.switched) GTEST_SKIP() << "running as root and cannot switch to the user nobody";
  EXPECT_TRUE(run.passed) << run.output;
}

// Runs a test inside a temporary working directory and returns to the old one.
class InWorkingDirectory : public ::testing::Test {
protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  void TearDown() override { fs::current_path(previous_); }

  void CopyShipped(const char* name) { fs::copy_file(fs::path(Share) / name, dir_.path() / name); }

  TempDir dir_;
  fs::path previous_;
  // Tables that already hold something, which ReadDataFiles must discard.
  TPonderons elements_{{"old", "Xx", "", 1.0}};
  TPonderons dna_{{"old", "x", "", 1.0}};
  TPonderons rna_{{"old", "x", "", 1.0}};
  TPonderons aminoAcids_{{"old", "X", "Xxx", 1.0}};
};

// The shipped files: their row counts and their first and last rows.
TEST_F(InWorkingDirectory, ReadsTheFourFilesIntoTheFourTables) {
  for (const char* name : DataFileNames) CopyShipped(name);
  ReadDataFiles(elements_, dna_, rna_, aminoAcids_);
  struct Expected {
    const TPonderons* table;
    std::size_t rows;
    TPonderon first, last;
  };
  const Expected expected[] = {
      {&elements_, 118, {"Hydrogen", "H", "", 1.008}, {"Oganesson", "Og", "", 294}},
      {&dna_, 15, {"Adenine", "a", "", 313.21}, {"any base", "n", "", 0}},
      {&rna_, 15, {"Adenine", "a", "", 329.21}, {"any base", "n", "", 0}},
      {&aminoAcids_, 26, {"Alanine", "A", "Ala", 71.079}, {"any amino acid", "X", "Xaa", 0}},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.first.Name + " ... " + e.last.Name);
    ASSERT_EQ(e.table->size(), e.rows);
    for (const auto& [row, want] :
         {std::pair{e.table->front(), e.first}, std::pair{e.table->back(), e.last}}) {
      EXPECT_EQ(row.Name, want.Name);
      EXPECT_EQ(row.Symbol, want.Symbol);
      EXPECT_EQ(row.Code3, want.Code3);
      EXPECT_EQ(row.Weight, want.Weight);
    }
  }
}

TEST_F(InWorkingDirectory, MissingAaTxtFailsAfterTheOtherThree) {
  CopyShipped("elements.txt");
  CopyShipped("dna.txt");
  CopyShipped("rna.txt");
  try {
    ReadDataFiles(elements_, dna_, rna_, aminoAcids_);
    FAIL() << "read without aa.txt";
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), "aa.txt");
    EXPECT_EQ(error.reason(), std::strerror(ENOENT));
  }
  EXPECT_EQ(elements_.size(), 118u);
  EXPECT_EQ(dna_.size(), 15u);
  EXPECT_EQ(rna_.size(), 15u);
  EXPECT_TRUE(aminoAcids_.empty());
}

TEST_F(InWorkingDirectory, EmptyFolderLeavesEveryTableEmpty) {
  try {
    ReadDataFiles(elements_, dna_, rna_, aminoAcids_);
    FAIL() << "read from an empty folder";
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), "elements.txt");
  }
  EXPECT_TRUE(elements_.empty());
  EXPECT_TRUE(dna_.empty());
  EXPECT_TRUE(rna_.empty());
  EXPECT_TRUE(aminoAcids_.empty());
}

}  // namespace
}  // namespace ponderon
