// Through the real program: the exit status tells a bad record (1) from an
// input that could not be read to its end (4) and an output that could not
// be written (5); malformed FASTQ stops its file after the rows before it;
// failures beyond the first few are counted per message; many files of one
// record each all come out, in order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/sanitized.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

constexpr const char* kHeader = "id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight\n";

// ACGT as a single strand: 313.21 + 289.18 + 329.21 + 304.2 - 61.96.
constexpr const char* kAcgt = "ssDNA\t4\t1173.840\t0\t1173.840\t1173.840\n";
// AC: 313.21 + 289.18 - 61.96.
constexpr const char* kAc = "ssDNA\t2\t540.430\t0\t540.430\t540.430\n";

TEST(CliExitStatus, MalformedFastqStopsItsFileAfterTheRowsBeforeIt) {
  struct Case {
    const char* name;
    std::string fastq;
    std::string out;  // rows after the header
    std::string err;  // after "ponderon-cli: Cannot read \"F\": "
  };
  const std::string ac = std::string("\t") + kAc;
  const Case cases[] = {
      {"a short quality line swallows the next header", "@r1\nACGT\n+\nII\n@r2\nAC\n+\nII\n@r3\nGG\n+\nII\n",
       "", "record 1 (\"r1\"), line 5: the quality has 5 characters, the sequence 4"},
      {"a record cut short in its quality", "@r1\nAC\n+\nII\n@r2\nACGT\n+\nII", "r1" + ac,
       "record 2 (\"r2\"), line 8: the quality has 2 characters, the sequence 4"},
      {"a record without its \"+\" line", "@r1\nAC\n+\nII\n@r2\nACGT\n@r3\nA\n+\nI\n", "r1" + ac,
       "record 2 (\"r2\"), line 7: the next record begins before this one's \"+\" line"},
      {"a quality longer than its sequence", "@r1\nAC\n+\nIII\n", "",
       "record 1 (\"r1\"), line 4: the quality has 3 characters, the sequence 2"},
      {"the file ends in a header", "@r1\nAC\n+\nII\n@r2", "r1" + ac,
       "record 2 (\"r2\"), line 5: the file ends before the record's \"+\" line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* suffix : {".fq", ".fq.gz"}) {
      const std::string name = std::string("reads") + suffix;
      test::TempFile file(name, name.ends_with(".gz") ? test::Gzip(c.fastq) : c.fastq);
      // The next file is still weighed.
      test::TempFile next("next.fa", ">n\nACGT\n");
      const Result r = RunCli("ssDNA -f '" + file.path() + "' -f '" + next.path() + "'");
      EXPECT_EQ(r.out, kHeader + c.out + "n\t" + kAcgt);
      EXPECT_EQ(r.err, "ponderon-cli: Cannot read \"" + file.path() + "\": " + c.err + "\n");
      EXPECT_EQ(r.status, 4);
    }
  }
}

TEST(CliExitStatus, EachKindOfFaultHasItsOwnStatus) {
  test::TempFile good("good.fa", ">a\nACGT\n");
  test::TempFile bad("bad.fa", ">a\nACGT\n>b\nAC1\n");
  std::string cut = test::Gzip(">t\n" + std::string(5000, 'A') + "\n");
  cut.resize(cut.size() / 2);
  test::TempFile truncated("cut.fa.gz", cut);
  struct Case {
    std::string arguments;
    int status;
  };
  const Case cases[] = {
      {"ssDNA -f '" + good.path() + "'", 0},
      {"ssDNA -f /dev/null", 0},
      {"ssDNA -f '" + bad.path() + "'", 1},
      {"ssDNA --keep-failed -f '" + bad.path() + "'", 1},
      {"ssDNA -f '" + truncated.path() + "'", 4},
      // An unreadable input outweighs a failed molecule.
      {"ssDNA -f '" + bad.path() + "' -f /nonexistent.fa", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(RunCli(c.arguments).status, c.status);
  }
  // An unwritable output outweighs both.
  for (const std::string& arguments :
       {"ssDNA -f '" + good.path() + "'", "ssDNA -f '" + bad.path() + "' -f /nonexistent.fa"}) {
    SCOPED_TRACE(arguments);
    const int raw = std::system(("'" + std::string(PONDERON_CLI) + "' " + arguments + " --data '" +
                                 PONDERON_SHARE_DIR + "' >/dev/full 2>/dev/null")
                                    .c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 5);
  }
}

// A data file that never ends or never opens is refused at once by the
// message that names it.
TEST(CliExitStatus, ADataFileThatIsNoRegularFileIsRefusedByName) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ponderon-cli-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"elements.txt", "dna.txt", "rna.txt"})
    std::filesystem::copy_file(std::filesystem::path(PONDERON_SHARE_DIR) / name, folder / name);
  std::filesystem::create_symlink("/dev/zero", folder / "aa.txt");
  const Result r = RunCli("protein MK --data '" + folder.string() + "'");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(r.err, "ponderon-cli: Cannot read the data files in \"" + folder.string() +
                       "\": " + folder.string() + "/aa.txt: not a regular file\n");
  EXPECT_EQ(r.status, 3);
}

// Ten million reads with an N would write ten million lines: the first few
// are named, the rest counted per message, and the way out is said.
TEST(CliExitStatus, FailuresPastTheFirstFewAreCountedPerMessage) {
  std::string fasta;
  for (int i = 1; i <= 1000; ++i) fasta += ">r" + std::to_string(i) + (i % 100 == 0 ? "\nAC1\n" : "\nACGN\n");
  test::TempFile file("n.fa", fasta);
  const std::string at = "ponderon-cli: " + file.path() + ": ";
  const Result r = RunCli("ssDNA --no-header -f '" + file.path() + "'");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, at + "r1: Nucleotide contains invalid base n!\n" + at +
                       "r2: Nucleotide contains invalid base n!\n" + at +
                       "r3: Nucleotide contains invalid base n!\n" + at +
                       "r4: Nucleotide contains invalid base n!\n" + at +
                       "r5: Nucleotide contains invalid base n!\n"
                       "ponderon-cli: 1,000 records could not be weighed (the first 5 are named above, "
                       "--verbose names every one):\n"
                       "ponderon-cli:   990: Nucleotide contains invalid base n!\n"
                       "ponderon-cli:   10: Invalid character \"1\" at position 3!\n"
                       "ponderon-cli: use --uncertain to weigh around uncertain codes\n");
  EXPECT_EQ(r.status, 1);

  const Result verbose = RunCli("ssDNA --no-header --verbose -f '" + file.path() + "'");
  std::size_t lines = 0;
  for (const char c : verbose.err) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 1u + 1000u + 1u);  // the data folder, every record, the hint
  EXPECT_EQ(verbose.status, 1);

  // Where --uncertain would not help, it is not offered.
  const Result rna = RunCli("ssRNA --no-header acgt acgt acgt acgt acgt acgt");
  EXPECT_EQ(rna.err.find("--uncertain"), std::string::npos);
  EXPECT_NE(rna.err.find("6 records could not be weighed"), std::string::npos);
}

// Under an address-space limit too small for the run's threads the program
// says why it stopped and exits with the status of an unread input: never an
// abort.
TEST(CliExitStatus, AMemoryLimitEndsTheRunWithAMessage) {
#ifdef PONDERON_SANITIZED
  GTEST_SKIP() << "a sanitizer's own mappings leave no room for an address-space limit";
#else
  test::TempFile file("a.fa", ">a\nACGT\n");
  const Result r = RunCli("ssDNA --threads 8 -f '" + file.path() + "'", "", "prlimit --as=120000000 ");
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(r.err.starts_with("ponderon-cli: ") && r.err.find("stopped: ") != std::string::npos) << r.err;
#endif
}

// Far more files than chunks under way, one record each: every row comes,
// in the order of the files, at one thread and at the default.
TEST(CliExitStatus, AHundredFilesOfOneRecordEachGiveAHundredRowsInOrder) {
  std::vector<std::unique_ptr<test::TempFile>> files;
  std::string arguments, expected;
  for (int i = 0; i < 100; ++i) {
    const std::string id = "f" + std::to_string(i);
    files.push_back(std::make_unique<test::TempFile>(id + ".fa", ">" + id + "\nACGT\n"));
    arguments += " -f '" + files.back()->path() + "'";
    expected += id + "\t" + kAcgt;
  }
  for (const char* threads : {"--threads 1", "", "--threads 256"}) {
    SCOPED_TRACE(threads);
    const Result r = RunCli(std::string("ssDNA --no-header ") + threads + arguments);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

}  // namespace
}  // namespace ponderon
