// The real ponderon-cli over a table of cases, run in the folder of the
// shipped data files: each weight, message and composition row is the
// window's, and every bad input gets its message and exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/exact_halves.h"
#include "support/json_reader.h"

namespace ponderon {
namespace {

constexpr const char* kHeader = "id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight\n";
// What --verbose says first: the folder of the data files, here the share
// folder the tests run in.
const std::string kDataLine =
    std::string("ponderon-cli: data files from ") + PONDERON_SHARE_DIR + " (the working directory)\n";

TEST(Cli, WeighsAndWordsEachMoleculeAsTheWindow) {
  struct Case {
    const char* arguments;
    std::string out;  // after the header row
    std::string err;
    int status;
  };
  // Weights by hand from the shipped tables: H 1.008, O 15.999; a 313.21,
  // c 289.18, g 329.21, t 304.2, -61.96 per DNA strand; M 131.193, K 128.175,
  // V 99.133, A 71.079, C 103.139, W 186.214, G 57.052.
  const Case cases[] = {
      {"formula H2O CH3-CH2-OH",
       "H2O\tformula\t3\t18.015\t0\t18.015\t18.015\nCH3-CH2-OH\tformula\t9\t46.069\t0\t46.069\t46.069\n", "",
       0},
      {"formula 'H2 O' 2H2O Xy H2O", "H2O\tformula\t3\t18.015\t0\t18.015\t18.015\n",
       "ponderon-cli: H2 O: Invalid character \" \" at position 3!\n"
       "ponderon-cli: 2H2O: Invalid molecule formula!\n"
       "ponderon-cli: Xy: Molecule's chemical formula contains invalid atom Xy!\n",
       1},
      {"ssDNA ACGT 'ac gt'",
       "ACGT\tssDNA\t4\t1173.840\t0\t1173.840\t1173.840\nac gt\tssDNA\t4\t1173.840\t0\t1173.840\t1173.840\n",
       "", 0},
      {"ssDNA acgn", "",
       "ponderon-cli: acgn: Nucleotide contains invalid base n!\n"
       "ponderon-cli: use --uncertain to weigh around uncertain codes\n",
       1},
      // An uncertain code and its partner form an a·t pair (313.21 + 304.2)
      // or a c·g pair (289.18 + 329.21); s is always c·g, w always a·t.
      {"dsDNA --uncertain acgn", "acgn\tdsDNA\t4\t1730.270\t2\t2347.680\t2348.660\n",
       "ponderon-cli: 1 record left 2 uncertain bases out of its weight\n", 0},
      {"dsDNA --uncertain --quiet acgn", "acgn\tdsDNA\t4\t1730.270\t2\t2347.680\t2348.660\n", "", 0},
      {"dsDNA --uncertain --verbose n s w an",
       "n\tdsDNA\t1\t\t2\t493.490\t494.470\ns\tdsDNA\t1\t\t2\t494.470\t494.470\n"
       "w\tdsDNA\t1\t\t2\t493.490\t493.490\nan\tdsDNA\t2\t493.490\t2\t1110.900\t1111.880\n",
       kDataLine + "ponderon-cli: n: Calculation doesn't include molecular weight of 2 uncertain base(s)!\n"
                   "ponderon-cli: s: Calculation doesn't include molecular weight of 2 uncertain base(s)!\n"
                   "ponderon-cli: w: Calculation doesn't include molecular weight of 2 uncertain base(s)!\n"
                   "ponderon-cli: an: Calculation doesn't include molecular weight of 2 uncertain base(s)!\n",
       0},
      // RNA: a·u (329.21 + 306.17) or c·g (305.18 + 345.21), +159 per strand.
      {"dsRNA --uncertain --verbose n", "n\tdsRNA\t1\t\t2\t953.380\t968.390\n",
       kDataLine + "ponderon-cli: n: Calculation doesn't include molecular weight of 2 uncertain base(s)!\n",
       0},
      {"ssDNA --uncertain nnn acgn",
       "nnn\tssDNA\t3\t\t3\t805.580\t925.670\nacgn\tssDNA\t4\t869.640\t1\t1158.820\t1198.850\n",
       "ponderon-cli: 2 records left 4 uncertain bases out of their weight\n", 0},
      {"ssRNA acgt", "", "ponderon-cli: acgt: Nucleotide contains invalid base t!\n", 1},
      {"protein MKVM mkvm", "MKVM\tprotein\t4\t489.694\t0\t489.694\t489.694\n",
       "ponderon-cli: mkvm: Protein contains invalid amino acid m!\n", 1},
      {"protein --lower-case mkvm", "mkvm\tprotein\t4\t489.694\t0\t489.694\t489.694\n", "", 0},
      {"protein --three-letter METLYSMET METLY MET1LYS",
       "METLYSMET\tprotein\t3\t390.561\t0\t390.561\t390.561\n",
       "ponderon-cli: METLY: Invalid 3-letter code format!\n"
       "ponderon-cli: MET1LYS: Invalid character \"1\" at position 4!\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = RunCli(c.arguments);
    EXPECT_EQ(r.out, kHeader + c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

// Square brackets and commas belong to the molecule or the file name: each
// argument is weighed as typed and is its row's id. [Cu(H2O)6][SO4] is Cu,
// 12 H, 10 O and S (63.546 + 12.096 + 159.99 + 32.06); [Fe(CN)6] is Fe, 6 C
// and 6 N (55.845 + 72.066 + 84.042).
TEST(Cli, ArgumentsReachTheWeighingAsTyped) {
  const Result formulas = RunCli("formula '[Cu(H2O)6][SO4]' '[Fe(CN)6]' 'H2O,CO2'");
  EXPECT_EQ(formulas.out, std::string(kHeader) +
                              "[Cu(H2O)6][SO4]\tformula\t24\t267.692\t0\t267.692\t267.692\n"
                              "[Fe(CN)6]\tformula\t13\t211.953\t0\t211.953\t211.953\n");
  EXPECT_EQ(formulas.err, "ponderon-cli: H2O,CO2: Invalid character \",\" at position 4!\n");
  EXPECT_EQ(formulas.status, 1);

  const Result bases = RunCli("ssDNA '[acgt]' '[ac,gt]' ac,gt");
  EXPECT_EQ(bases.out, kHeader);
  EXPECT_EQ(bases.err,
            "ponderon-cli: [acgt]: Invalid character \"[\" at position 1!\n"
            "ponderon-cli: [ac,gt]: Invalid character \"[\" at position 1!\n"
            "ponderon-cli: ac,gt: Invalid character \",\" at position 3!\n");

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ponderon-cli-names-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "[a,b]").string();
  std::ofstream(file) << "acgt\n";
  const Result named = RunCli("ssDNA --no-header -f '" + file + "' -- '[ac]'");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(named.out, file + "\tssDNA\t4\t1173.840\t0\t1173.840\t1173.840\n");
  EXPECT_EQ(named.err, "ponderon-cli: [ac]: Invalid character \"[\" at position 1!\n");
}

// Every order of formulas that weigh an exact half at the fourth decimal,
// as arguments of one run: each row shows the half rounded away from zero.
TEST(Cli, ExactHalvesRoundAwayFromZeroInEveryOrder) {
  std::string arguments = "formula --no-header";
  std::string expected;
  for (const test::THalfFormula& half : test::HalfFormulas(12)) {
    std::int64_t atoms = 0;
    for (const test::THalfGroup& group : half.groups) atoms += group.count;
    for (const std::vector<test::THalfGroup>& order : test::EveryOrder(half)) {
      const std::string formula = test::Written(order);
      arguments += " " + formula;
      expected += formula + "\tformula\t" + std::to_string(atoms) + "\t" + half.shown + "\t0\t" + half.shown +
                  "\t" + half.shown + "\n";
    }
  }
  const Result r = RunCli(arguments);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// The lightest and heaviest weights too, with the four-decimal tables of
// tests/fixtures/half_weights: DNA a 313.2105, c 289.1805, g 329.2105,
// t 304.2005; amino acids C 103.1385, G 57.0515, W 186.2135; n and X
// uncertain.
TEST(Cli, RangesOfExactHalvesRoundAwayFromZero) {
  const std::string data = std::string(" --data '") + PONDERON_FIXTURES_DIR + "/half_weights' ";
  // a + t - 61.96 = 555.451; with n as c 844.6315, as g 884.6615.
  const Result dna = RunCli("ssDNA --uncertain --no-header" + data + "ant tna");
  EXPECT_EQ(dna.out,
            "ant\tssDNA\t3\t555.451\t1\t844.632\t884.662\n"
            "tna\tssDNA\t3\t555.451\t1\t844.632\t884.662\n");
  // 2 C = 206.277; with X as G 263.3285, as W 392.4905.
  const Result protein = RunCli("protein --uncertain --no-header --format csv" + data + "CCX CXC");
  EXPECT_EQ(protein.out,
            "CCX,protein,3,206.277,1,263.329,392.491\n"
            "CXC,protein,3,206.277,1,263.329,392.491\n");
}

TEST(Cli, CompositionRowsAreTheWindowsRows) {
  const Result protein = RunCli("protein --composition --no-header AAAAAAAAAAC");
  EXPECT_EQ(protein.out,
            "AAAAAAAAAAC\tprotein\t11\t813.929\t0\t813.929\t813.929\tAlanine (A)\t10\t90.91\n"
            "AAAAAAAAAAC\tprotein\t11\t813.929\t0\t813.929\t813.929\tCysteine (C)\t1\t9.09\n"
            "AAAAAAAAAAC\tprotein\t11\t813.929\t0\t813.929\t813.929\tTotal\t11\t\n");
  const Result json = RunCli("dsDNA --uncertain --composition --format json acgn");
  EXPECT_EQ(
      json.out,
      "{\"id\":\"acgn\",\"kind\":\"dsDNA\",\"length\":4,\"weight\":1730.270,\"uncertain\":2,"
      "\"min_weight\":2347.680,\"max_weight\":2348.660,\"composition\":{\"title\":\"Base composition of DNA "
      "sequence\",\"rows\":[{\"label\":\"Adenine (a)\",\"count\":1,\"percentage\":12.50},"
      "{\"label\":\"Cytosine (c)\",\"count\":2,\"percentage\":25.00},{\"label\":\"Guanine (g)\",\"count\":2,"
      "\"percentage\":25.00},{\"label\":\"Thymine (t)\",\"count\":1,\"percentage\":12.50},"
      "{\"label\":\"Uncertain\",\"count\":2,\"percentage\":25.00}],\"total\":8}}\n");
  const Result csv = RunCli("formula --format csv --composition H2O");
  EXPECT_EQ(csv.out,
            "id,kind,length,weight,uncertain,min_weight,max_weight,component,count,percentage\n"
            "H2O,formula,3,18.015,0,18.015,18.015,Hydrogen (H),2,66.67\n"
            "H2O,formula,3,18.015,0,18.015,18.015,Oxygen (O),1,33.33\n"
            "H2O,formula,3,18.015,0,18.015,18.015,Total,3,\n");
}

TEST(Cli, ReadsFastaFromStandardInputAndNamesBadRecords) {
  const Result r = RunCli("protein --no-header", ">p1 a protein\nMKV\nM\n>p2\n>p3\nMK*V\n");
  EXPECT_EQ(r.out, "p1\tprotein\t4\t489.694\t0\t489.694\t489.694\np2\tprotein\t0\t\t0\t\t\n");
  EXPECT_EQ(r.err,
            "ponderon-cli: standard input: p3: Invalid character \"*\" at position 3!\n"
            "ponderon-cli: 1 record was empty: nothing to weigh\n");
  EXPECT_EQ(r.status, 1);
}

TEST(Cli, BadCallsAndBadFilesGetTheirMessageAndStatus) {
  struct Case {
    std::string arguments;
    std::string errStart;
    int status;
  };
  const Case cases[] = {
      {"protein --frobnicate A",
       "ponderon-cli: The following argument was not expected: --frobnicate\nUsage: ", 2},
      {"rna acgu", "ponderon-cli: unknown kind \"rna\"\nUsage: ", 2},
      {"protein --t-for-u A", "ponderon-cli: The following argument was not expected: --t-for-u\n", 2},
      {"protein --data /nonexistent A",
       "ponderon-cli: Cannot read the data files in \"/nonexistent\": /nonexistent/elements.txt: No such "
       "file or "
       "directory\n",
       3},
      {"protein -f /nonexistent.fa",
       "ponderon-cli: Cannot read \"/nonexistent.fa\": No such file or directory\n", 4},
      {"protein -f /", "ponderon-cli: Cannot read \"/\": Is a directory\n", 4},
      {std::string("protein -f '") + PONDERON_CLI + "'",
       std::string("ponderon-cli: Cannot read \"") + PONDERON_CLI +
           "\": a binary file, not a text of molecules\n",
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = RunCli(c.arguments);
    EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
    EXPECT_EQ(r.status, c.status);
  }
}

// A run over one record of `mebibytes` MiB of `letter`, that travels as as
// many gzip members of a mebibyte each (a few MB on disk). `file` is set to
// the path the messages name.
Result RunOneBigRecord(char letter, int mebibytes, const std::string& flags, std::string& file) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ponderon-cli-big-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string member = (folder / "member.gz").string();
  const std::string make =
      "head -c 1048576 /dev/zero | tr '\\0' " + std::string(1, letter) + " | gzip -1 >'" + member + "'";
  EXPECT_EQ(std::system(make.c_str()), 0);
  const std::string bytes = Slurp(member);
  EXPECT_FALSE(bytes.empty());
  file = (folder / "big.txt.gz").string();
  {
    std::ofstream out(file, std::ios::binary);
    for (int k = 0; k < mebibytes; ++k) out << bytes;
  }
  const Result r = RunCli(flags + " --no-header -f '" + file + "'");
  std::filesystem::remove_all(folder);
  return r;
}

// A record whose count of one code leaves the 32-bit range: 2.2 x 10^9
// residues of M; a double strand of 1.1 x 10^9 bases, which fits, but whose
// s faces an s across, so that the merged count of s is twice that.
TEST(Cli, CountPastTheSignedRangeInOneRecordIsTooLong) {
  struct Case {
    char letter;
    int mebibytes;
    const char* flags;
  };
  for (const Case c : {Case{'M', 2100, "protein"}, Case{'s', 1100, "dsDNA --uncertain"}}) {
    SCOPED_TRACE(c.flags);
    std::string big;
    const Result r = RunOneBigRecord(c.letter, c.mebibytes, c.flags, big);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ponderon-cli: " + big + ": Sequence is too long to be counted!\n");
    EXPECT_EQ(r.status, 1);
  }
}

// A FASTA id holds any byte but blanks, tabs and line ends (and NUL, which
// makes the input a binary file): each reads back from the CSV as it went in.
TEST(Cli, EveryIdByteReadsBackFromTheCsv) {
  std::string fasta;
  std::vector<std::string> ids;
  for (int b = 0; b < 256; ++b) {
    if (b == '\0' || b == ' ' || b == '\t' || b == '\n' || b == '\r') continue;
    ids.push_back("x" + std::string(1, static_cast<char>(b)) + "y");
  }
  for (const char* id : {"\"", "a;b,c\"d\"", "\xC3", "\xFF\xFE\xED\xA0\x80"}) ids.emplace_back(id);
  for (std::size_t i = 0; i < ids.size(); ++i) fasta += ">" + ids[i] + (i % 2 == 0 ? "\nacgt\n" : "\nac1\n");
  const Result result = RunCli("ssDNA --keep-failed --format csv --no-progress -", fasta);
  EXPECT_EQ(result.status, 1);  // the records with a "1" failed
  const auto records = test::ParseCsv(result.out);
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), ids.size() + 1);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::vector<std::string>& fields = (*records)[i + 1];
    ASSERT_EQ(fields.size(), 8u) << i;
    EXPECT_EQ(fields[0], ids[i]) << i;
    EXPECT_EQ(fields[3], i % 2 == 0 ? "1173.840" : "") << i;  // acgt, as the window weighs it
  }
}

}  // namespace
}  // namespace ponderon
