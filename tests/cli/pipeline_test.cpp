// ponderon-cli as a step of a pipeline: empty inputs, failed records kept,
// stops, FASTQ, compressions, closed pipes, files given as molecules, bytes
// that are not text, long ids, completion and the small conveniences of a
// command line, each through the real program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/compressed.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

constexpr const char* kHeader = "id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight\n";
constexpr const char* kKeptHeader = "id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight\tmessage\n";

// Weights by hand from the shipped aa.txt and dna.txt: M 131.193, K 128.175,
// V 99.133 (MKV 358.501); ACGT 1173.840 as a single strand.
constexpr const char* kMkvRow = "protein\t3\t358.501\t0\t358.501\t358.501\n";
constexpr const char* kAcgtRow = "ssDNA\t4\t1173.840\t0\t1173.840\t1173.840\n";

struct Case {
  const char* name;
  std::string arguments;  // %F stands for the file
  std::string file;       // the file's bytes
  std::string input;      // standard input
  std::string out, err;   // %F stands for the file's path
  int status;
};

std::string Filled(std::string text, const std::string& path) {
  for (std::size_t at; (at = text.find("%F")) != std::string::npos;) text.replace(at, 2, path);
  return text;
}

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFile file("in.fa", c.file);
    const Result r = RunCli(Filled(c.arguments, "'" + file.path() + "'"), c.input);
    EXPECT_EQ(r.out, Filled(c.out, file.path()));
    EXPECT_EQ(r.err, Filled(c.err, file.path()));
    EXPECT_EQ(r.status, c.status);
  }
}

TEST(CliPipeline, NoHitsIsNoFault) {
  RunCases({
      {"an empty standard input", "protein", "", "", kHeader, "", 0},
      {"an empty file", "protein -f %F", "", "", kHeader, "", 0},
      {"a file of blank lines", "protein -f %F", "\n  \n\n", "", kHeader, "", 0},
      {"headers only", "protein --no-header -f %F", ">a\n>b x\n", "",
       "a\tprotein\t0\t\t0\t\t\nb\tprotein\t0\t\t0\t\t\n",
       "ponderon-cli: 2 records were empty: nothing to weigh\n", 0},
      {"headers only, each said", "protein --no-header --quiet -f %F", ">a\n", "", "a\tprotein\t0\t\t0\t\t\n",
       "", 0},
  });
  // </dev/null itself.
  const Result null = RunCli("ssDNA - </dev/null");
  EXPECT_EQ(null.out, kHeader);
  EXPECT_EQ(null.status, 0);
}

TEST(CliPipeline, KeptFailuresAndMessagesNameTheFileAndTheRecord) {
  const std::string fasta = ">p1\nMK1\n>p2 fine\nMKV\n";
  RunCases({
      {"without --keep-failed", "protein --no-header -f %F", fasta, "", std::string("p2\t") + kMkvRow,
       "ponderon-cli: %F: p1: Invalid character \"1\" at position 3!\n", 1},
      {"with --keep-failed", "protein --keep-failed -f %F", fasta, "",
       std::string(kKeptHeader) + "p1\tprotein\t\t\t\t\t\tInvalid character \"1\" at position 3!\n" +
           "p2\tprotein\t3\t358.501\t0\t358.501\t358.501\t\n",
       "ponderon-cli: %F: p1: Invalid character \"1\" at position 3!\n", 1},
      {"kept in csv with the warning", "ssDNA --uncertain --keep-failed --format csv --no-header -f %F",
       ">n1\nacgn\n", "",
       "n1,ssDNA,4,869.640,1,1158.820,1198.850,Calculation doesn't include molecular "
       "weight of 1 uncertain base(s)!\n",
       "ponderon-cli: 1 record left 1 uncertain base out of its weight\n", 0},
      {"standard input is named so", "protein --no-header", "", ">p1\nMK1\n", "",
       "ponderon-cli: standard input: p1: Invalid character \"1\" at position 3!\n", 1},
      {"a file of one molecule is named after the file", "protein --no-header -f %F", "MK1\n", "", "",
       "ponderon-cli: %F: Invalid character \"1\" at position 3!\n", 1},
  });
}

TEST(CliPipeline, AStarThatEndsAProteinIsItsStop) {
  RunCases({
      {"in a file", "protein --no-header -f %F", ">p1\nMKV*\n>p2\nMK\nV*  \n\n>p3\nMK*V\n>p4\nMKV**\n", "",
       std::string("p1\t") + kMkvRow + "p2\t" + kMkvRow,
       "ponderon-cli: %F: p3: Invalid character \"*\" at position 3!\n"
       "ponderon-cli: %F: p4: Invalid character \"*\" at position 4!\n",
       1},
      {"as an argument", "protein --no-header 'MKV*' '*'", "", "",
       std::string("MKV*\t") + kMkvRow + "*\tprotein\t0\t\t0\t\t\n",
       "ponderon-cli: 1 record was empty: nothing to weigh\n", 0},
      {"a base is no protein", "ssDNA --no-header -f %F", ">d\nacgt*\n", "", "",
       "ponderon-cli: %F: d: Invalid character \"*\" at position 5!\n", 1},
  });
}

TEST(CliPipeline, ReadsFastq) {
  RunCases({
      {"four lines a record", "ssDNA --no-header -f %F", "@r1 run=1\nACGT\n+\nIIII\n@r2\nACGT\n+r2\n@@+I\n",
       "", std::string("r1\t") + kAcgtRow + "r2\t" + kAcgtRow, "", 0},
      {"over several lines, CR LF", "ssDNA --no-header -f %F",
       "@r1\r\nAC\r\nGT\r\n+\r\n@I\r\nII\r\n@r2\r\nAC\r\nGT\r\n+\r\nII\r\nII\r\n", "",
       std::string("r1\t") + kAcgtRow + "r2\t" + kAcgtRow, "", 0},
      {"from standard input", "ssDNA --no-header", "", "@r1\nACGT\n+\nIIII\n", std::string("r1\t") + kAcgtRow,
       "", 0},
  });
}

TEST(CliPipeline, ReadsEveryCompression) {
  const std::string fasta = ">p1\nMKV\n";
  for (const auto& [name, bytes] :
       std::vector<std::pair<std::string, std::string>>{{"gzip", test::Gzip(fasta)},
                                                        {"bzip2", test::Bzip2(fasta)},
                                                        {"xz", test::Xz(fasta)},
                                                        {"zstd", test::Zstd(fasta)}}) {
    SCOPED_TRACE(name);
    test::TempFile file("p.fa." + name, bytes);
    const Result r = RunCli("protein --no-header -f '" + file.path() + "'");
    EXPECT_EQ(r.out, std::string("p1\t") + kMkvRow);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

// Python's subprocess and some shells start a program with SIGPIPE ignored:
// a closed pipe is then a write that fails, and the run stops at the first.
TEST(CliPipeline, AClosedPipeStopsTheRunWithItsReason) {
  std::string fasta;
  for (int i = 0; i < 300000; ++i) fasta += ">r" + std::to_string(i) + "\nACGTACGTACGTACGTACGTACGT\n";
  test::TempFile file("many.fa", fasta);
  const std::string folder = std::filesystem::path(file.path()).parent_path().string();
  const std::string command = "cd '" + std::string(PONDERON_SHARE_DIR) + "' && bash -c \"trap '' PIPE; '" +
                              PONDERON_CLI + "' ssDNA -f '" + file.path() + "' 2>'" + folder +
                              "/err' | head -1 >'" + folder + "/out'; exit \\${PIPESTATUS[0]}\"";
  const auto start = std::chrono::steady_clock::now();
  const int raw = std::system(command.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 5);
  EXPECT_EQ(Slurp(folder + "/out"), kHeader);
  EXPECT_EQ(Slurp(folder + "/err"), "ponderon-cli: cannot write the output: Broken pipe\n");
  EXPECT_LT(seconds, 5.0);
}

TEST(CliPipeline, AMoleculeThatNamesAFileSuggestsMinusF) {
  test::TempFile file("a.fa", ">p1\nMKV\n");
  const Result r = RunCli("protein --no-header '" + file.path() + "' no.fa MKV");
  EXPECT_EQ(r.err, "ponderon-cli: " + file.path() + ": Invalid character \"/\" at position 1!\n" +
                       "ponderon-cli: " + file.path() + ": \"" + file.path() +
                       "\" is a file: weigh what it holds with -f " + file.path() + "\n" +
                       "ponderon-cli: no.fa: Invalid character \".\" at position 3!\n");
  EXPECT_EQ(r.out, std::string("MKV\t") + kMkvRow);
  EXPECT_EQ(r.status, 1);
}

TEST(CliPipeline, BytesThatAreNoTextNeverReachTheOutputRaw) {
  // The NUL comes after the first chunk, where no binary file is looked for.
  const std::string first = ">big\n" + std::string(700000, 'M') + "\n";
  test::TempFile nul("nul.fa", first + std::string(">p\0q\nMK\0V\n", 11));
  const Result tsv = RunCli("protein --no-header --keep-failed -f '" + nul.path() + "'");
  EXPECT_EQ(tsv.err, "ponderon-cli: " + nul.path() + ": p\\0q: Invalid character \"\\0\" at position 3!\n");
  EXPECT_EQ(tsv.out.substr(tsv.out.find("\np") + 1),
            "p\\0q\tprotein\t\t\t\t\t\tInvalid character \"\\0\" at position 3!\n");
  const Result csv = RunCli("protein --no-header --keep-failed --format csv -f '" + nul.path() + "'");
  EXPECT_EQ(csv.out.substr(csv.out.find("\np") + 1),
            "p\\0q,protein,,,,,,\"Invalid character \"\"\\0\"\" at position 3!\"\n");

  // A stray continuation byte, a cut character and an overlong one: each a
  // U+FFFD in JSON; a valid é stays.
  test::TempFile utf8("u.fa", ">a\x80\xC3\xA9\xE2\x82-\xC0\xAF\nMKV\n");
  const Result json = RunCli("protein --format json -f '" + utf8.path() + "'");
  EXPECT_EQ(json.out,
            "{\"id\":\"a\\ufffd\xC3\xA9\\ufffd\\ufffd-\\ufffd\\ufffd\",\"kind\":\"protein\",\"length\":3,"
            "\"weight\":"
            "358.501,\"uncertain\":0,\"min_weight\":358.501,\"max_weight\":358.501}\n");
}

TEST(CliPipeline, AnIdPastItsCapIsCutWithAWarning) {
  const std::string id(200000, 'i');
  const std::string cut(65536, 'i');
  // A FASTQ header is read where it lies in its chunk, as a FASTA one is.
  for (const auto& [name, text] :
       {std::pair{"long.fa", ">" + id + " description\nMKV\n>p2\nMKV\n"},
        std::pair{"long.fq", "@" + id + " description\nMKV\n+\nIII\n@p2\nMKV\n+\nIII\n"}}) {
    SCOPED_TRACE(name);
    test::TempFile file(name, text);
    const Result r = RunCli("protein --no-header -f '" + file.path() + "'");
    EXPECT_EQ(r.out, cut + "\t" + kMkvRow + "p2\t" + kMkvRow);
    EXPECT_EQ(r.err, "ponderon-cli: " + file.path() + ": " + cut + ": Id cut to its first 65,536 bytes\n");
    EXPECT_EQ(r.status, 0);
  }
}

TEST(CliPipeline, KindsFormatsThreadsAndVersionAsAScriptWritesThem) {
  RunCases({
      {"a kind in any case", "dsdna --no-header ACGT", "", "",
       "ACGT\tdsDNA\t4\t2347.680\t0\t2347.680\t2347.680\n", "", 0},
      {"the last --format counts", "ssDNA --format tsv --format=csv ACGT", "", "",
       "id,kind,length,weight,uncertain,min_weight,max_weight\nACGT,ssDNA,4,1173.840,0,1173.840,1173.840\n",
       "", 0},
      {"--threads 0 is every core", "ssDNA --no-header --threads 0 ACGT", "", "",
       std::string("ACGT\t") + kAcgtRow, "", 0},
      {"a bad kind", "dna ACGT", "", "", "",
       "ponderon-cli: unknown kind \"dna\"\nUsage: ponderon-cli KIND [flags] [MOLECULE ...] [-f FILE ...]\n"
       "KIND is formula, ssDNA, ssRNA, dsDNA, dsRNA or protein (in any case); 'ponderon-cli --help' tells "
       "more.\n",
       2},
  });
  const Result afterKind = RunCli("protein --version");
  const Result alone = RunCli("--version");
  EXPECT_EQ(afterKind.out, alone.out);
  EXPECT_EQ(afterKind.out.rfind("ponderon-cli ", 0), 0u);
  EXPECT_EQ(afterKind.status, 0);
}

TEST(CliPipeline, TheDataFolderIsNamedWhereItIsUsed) {
  const Result version = RunCli("--version");
  const std::string prefix = "data files: the working directory when it holds ";
  const std::size_t at = version.out.find(prefix);
  ASSERT_NE(at, std::string::npos) << version.out;
  const std::string rest = version.out.substr(at);
  const std::string installed =
      rest.substr(rest.find(", else ") + 7, rest.find('\n') - rest.find(", else ") - 7);
  EXPECT_EQ(installed.front(), '/');
  // The manual page of this build names the same folder.
  EXPECT_NE(Slurp(PONDERON_CLI_MAN_PAGE).find(installed), std::string::npos) << installed;

  const Result verbose = RunCli("ssDNA --verbose --no-header ACGT");
  EXPECT_EQ(verbose.err, std::string("ponderon-cli: data files from ") + PONDERON_SHARE_DIR +
                             " (the working directory)\n");
}

// Completion as bash runs it: COMP_WORDS and COMP_CWORD in, COMPREPLY out,
// sorted here.
std::string Complete(const std::string& folder, const std::string& words) {
  const std::string script = folder + "/complete.sh";
  std::ofstream(script) << "source '" << PONDERON_CLI_COMPLETION << "'\ncd '" << folder << "'\nCOMP_WORDS=("
                        << words
                        << ")\nCOMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n_ponderon_cli\n"
                           "printf '%s\\n' \"${COMPREPLY[@]}\" | sort | paste -sd '|'\n";
  const std::string out = folder + "/complete.out";
  std::system(("bash '" + script + "' >'" + out + "' 2>&1").c_str());
  std::string text = Slurp(out);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(CliPipeline, CompletionKeepsNamesWholeAndCompletesAfterAnEqualsSign) {
  test::TempFile file("my file.fa", ">p1\nMKV\n");
  const std::string folder = std::filesystem::path(file.path()).parent_path().string();
  std::ofstream(folder + "/my other.fa") << "MKV\n";
  const struct {
    const char* words;
    const char* reply;
  } cases[] = {
      {"ponderon-cli protein -f 'my '", "my file.fa|my other.fa"},
      {"ponderon-cli protein --file = 'my f'", "my file.fa"},
      {"ponderon-cli protein --format = ''", "csv|json|tsv"},
      {"ponderon-cli protein --format = j", "json"},
      {"ponderon-cli protein my", ""},
      {"ponderon-cli DSRNA --t-", "--t-for-u"},
      {"ponderon-cli dsDNA --t-", ""},
      {"ponderon-cli protein --keep", "--keep-failed"},
      {"ponderon-cli formula --form", "--format|--formula"},
      {"ponderon-cli ssDNA --mo", "--monoisotopic"},
      {"ponderon-cli protein --isotopes ''", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Complete(folder, c.words), c.reply) << c.words;
}

}  // namespace
}  // namespace ponderon
