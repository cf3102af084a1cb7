// The masses columns and lines of ponderon-cli through the real program:
// reference masses (water, caffeine, a tryptic peptide, insulin's chains, an
// oligonucleotide and its duplex), the tallest isotope peaks, mass
// fractions, what a record without masses gets, a missing formula file said
// once, and the flags in the help, the manual page and the completion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run_cli.h"

namespace ponderon {
namespace {

constexpr const char* kHeader = "id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight";
constexpr const char* kExact = "\tformula\tmonoisotopic_mass\taverage_mass\tmost_abundant_mass";

std::vector<std::string> Cells(const std::string& line, char separator = '\t') {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, separator)) cells.push_back(cell);
  if (!line.empty() && line.back() == separator) cells.emplace_back();
  return cells;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Monoisotopic masses by hand from AME2020 (C 12, H 1.00782503223,
// N 14.00307400443, O 15.99491461957, S 31.9720711744), average masses from
// elements.txt's weights.
TEST(CliMasses, ExactMassesOfFormulasAreTheReferenceValues) {
  const Result r = RunCli("formula --monoisotopic H2O C8H10N4O2");
  EXPECT_EQ(r.out,
            std::string(kHeader) + kExact + "\n" +
                "H2O\tformula\t3\t18.015\t0\t18.015\t18.015\tH2O\t18.010565\t18.015\t18.010565\n"
                "C8H10N4O2\tformula\t24\t194.194\t0\t194.194\t194.194\tC8H10N4O2\t194.080376\t194.194\t"
                "194.080376\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST(CliMasses, ProteinsAreTheirFreeChainsAndOligonucleotidesTheirStrandsOrDuplex) {
  struct Case {
    const char* arguments;
    const char* formula;
    double monoisotopic, within;
  };
  const Case cases[] = {
      // BSA's tryptic peptide: [M+H]+ 1163.6306, to four decimals, less
      // the proton's 1.007276.
      {"protein LVNELTEFAK", "C53H86N12O17", 1163.6306 - 1.007276, 1e-4},
      // Insulin's A and B chains, the cysteines free.
      {"protein GIVEQCCTSICSLYQLENYCN", "C99H155N25O35S4", 2382.000026, 5e-6},
      {"protein FVNQHLCGSHLVEALYLVCGERGFFYTPKT", "C158H234N40O42S2", 3427.684574, 5e-6},
      // d(ACGT) with 5'-OH and 3'-OH, and its duplex.
      {"ssDNA acgt", "C39H50N15O22P3", 1173.246769, 5e-6},
      {"dsDNA acgt", "C78H100N30O44P6", 2346.493539, 5e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = RunCli(std::string(c.arguments) + " --monoisotopic --no-header");
    const std::vector<std::string> cells = Cells(Lines(r.out).at(0));
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(cells[7], c.formula);
    EXPECT_NEAR(std::stod(cells[8]), c.monoisotopic, c.within);
    EXPECT_EQ(r.status, 0);
  }
  // The weight stays that of the residues as the window weighs them.
  EXPECT_EQ(Cells(RunCli("protein --formula --no-header LVNELTEFAK").out),
            (std::vector<std::string>{"LVNELTEFAK", "protein", "10", "1145.323", "0", "1145.323", "1145.323",
                                      "C53H86N12O17\n"}));
  EXPECT_EQ(RunCli("dsDNA --formula --format json acgt").out,
            "{\"id\":\"acgt\",\"kind\":\"dsDNA\",\"length\":4,\"weight\":2347.680,\"uncertain\":0,"
            "\"min_weight\":2347.680,\"max_weight\":2347.680,\"formula\":\"C78H100N30O44P6\"}\n");
}

// Br2 by hand: 79Br 81Br is the tallest, 79Br2 51.40 % and 81Br2 48.64 % of
// it (p79 / 2 p81 and p81 / 2 p79); 79Br 78.9183381, 81Br 80.9162901.
TEST(CliMasses, TheTallestIsotopePeaksComeOneLineEachInMassOrder) {
  const std::string molecule = "Br2\tformula\t2\t159.808\t0\t159.808\t159.808";
  const std::string header = std::string(kHeader) + "\tpeak_mass\tpeak_nominal_mass\tpeak_abundance\n";
  const std::string lines[] = {molecule + "\t157.836676\t158\t51.40\n",
                               molecule + "\t159.834628\t160\t100.00\n",
                               molecule + "\t161.832580\t162\t48.64\n"};
  // Two peaks; five (all three there are) when no number follows the flag,
  // and the molecule after it stays a molecule.
  EXPECT_EQ(RunCli("formula --isotopes 2 Br2").out, header + lines[0] + lines[1]);
  EXPECT_EQ(RunCli("formula --isotopes Br2").out, header + lines[0] + lines[1] + lines[2]);
  EXPECT_EQ(RunCli("formula Br2 --isotopes=1").out, header + lines[1]);
  EXPECT_EQ(RunCli("formula --isotopes 1 --format json Br2").out,
            "{\"id\":\"Br2\",\"kind\":\"formula\",\"length\":2,\"weight\":159.808,\"uncertain\":0,"
            "\"min_weight\":159.808,\"max_weight\":159.808,\"isotopes\":[{\"mass\":159.834628,"
            "\"nominal_mass\":160,\"abundance\":100.00}]}\n");
  const Result zero = RunCli("formula --isotopes 0 Br2");
  EXPECT_EQ(zero.status, 2);
  EXPECT_NE(zero.err.find("--isotopes"), std::string::npos) << zero.err;
}

// Caffeine by mass, from elements.txt: C 96.088, H 10.08, N 56.028,
// O 31.998 of 194.194.
TEST(CliMasses, MassFractionsAndOtherLinesEachFillTheirOwnColumns) {
  const std::string molecule = "C8H10N4O2,formula,24,194.194,0,194.194,194.194";
  EXPECT_EQ(RunCli("formula --mass-fractions --format csv C8H10N4O2").out,
            "id,kind,length,weight,uncertain,min_weight,max_weight,element,mass_percentage\n" + molecule +
                ",C,49.48\n" + molecule + ",H,5.19\n" + molecule + ",N,28.85\n" + molecule + ",O,16.48\n");
  EXPECT_EQ(RunCli("formula --mass-fractions --format json H2O").out,
            "{\"id\":\"H2O\",\"kind\":\"formula\",\"length\":3,\"weight\":18.015,\"uncertain\":0,"
            "\"min_weight\":18.015,\"max_weight\":18.015,\"mass_percentages\":{\"H\":11.19,\"O\":88.81}}\n");
  // The composition's lines, then the peak's, each leaving the other's
  // columns empty.
  const std::string water = "H2O\tformula\t3\t18.015\t0\t18.015\t18.015";
  EXPECT_EQ(RunCli("formula --no-header --composition --isotopes 1 H2O").out,
            water + "\tHydrogen (H)\t2\t66.67\t\t\t\n" + water + "\tOxygen (O)\t1\t33.33\t\t\t\n" + water +
                "\tTotal\t3\t\t\t\t\n" + water + "\t\t\t\t18.010565\t18\t100.00\n");
}

TEST(CliMasses, ARecordWithoutMassesGetsEmptyCellsItsMessageAndItsWeight) {
  const Result kept = RunCli("ssDNA --uncertain --monoisotopic --keep-failed --no-header acgt acgn");
  EXPECT_EQ(kept.out,
            "acgt\tssDNA\t4\t1173.840\t0\t1173.840\t1173.840\tC39H50N15O22P3\t1173.246769\t1173.833\t"
            "1173.246769\t\n"
            "acgn\tssDNA\t4\t869.640\t1\t1158.820\t1198.850\t\t\t\t\tCalculation doesn't include molecular "
            "weight of 1 uncertain base(s)!; No elemental formula for base n: it is an uncertain code\n");
  EXPECT_EQ(kept.err,
            "ponderon-cli: 1 record left 1 uncertain base out of its weight\n"
            "ponderon-cli: 1 record has no masses: its uncertain codes have no elemental formula\n");
  EXPECT_EQ(kept.status, 0);
  const Result verbose = RunCli("ssDNA --uncertain --formula --verbose --no-header acgn");
  EXPECT_NE(
      verbose.err.find("ponderon-cli: acgn: No elemental formula for base n: it is an uncertain code\n"),
      std::string::npos)
      << verbose.err;
  EXPECT_EQ(RunCli("ssDNA --uncertain --formula --quiet --no-header acgn").err, "");
}

TEST(CliMasses, AMissingFormulaFileIsSaidOnceAndTheWeightsStillCome) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ponderon-cli-formulas-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"elements.txt", "dna.txt", "rna.txt", "aa.txt"})
    std::filesystem::copy_file(std::filesystem::path(PONDERON_SHARE_DIR) / name, folder / name);
  const std::string data = " --data '" + folder.string() + "'";
  const Result proteins = RunCli("protein --monoisotopic --no-header --quiet MKV MKVM" + data);
  const Result formulas = RunCli("formula --monoisotopic --no-header H2O" + data);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(proteins.out,
            "MKV\tprotein\t3\t358.501\t0\t358.501\t358.501\t\t\t\t\n"
            "MKVM\tprotein\t4\t489.694\t0\t489.694\t489.694\t\t\t\t\n");
  EXPECT_EQ(proteins.err, "ponderon-cli: Elemental formulas and exact masses are off: cannot read " +
                              (folder / "dna_formulas.txt").string() + ": No such file or directory\n");
  EXPECT_EQ(proteins.status, 1);
  // A chemical formula is its own formula.
  EXPECT_EQ(formulas.out, "H2O\tformula\t3\t18.015\t0\t18.015\t18.015\tH2O\t18.010565\t18.015\t18.010565\n");
  EXPECT_EQ(formulas.status, 0);
}

// A strand kind's help gives the ends of the end_groups.txt the run would
// read: the shipped one in the working directory, an edited one by --data
// wherever --data stands, and says so when there is none.
TEST(CliMasses, TheHelpGivesTheEndsOfTheDataInUse) {
  const std::string shipped = RunCli("ssRNA --help").out;
  EXPECT_NE(
      shipped.find("RNA strands have RNA 5'ppp 3'OH (H4P2O7) unless an end is chosen; the 5' ends add oh "
                   "OH-HPO3, p OH, ppp H3P2O7, the 3' ends oh H, p H2PO3."),
      std::string::npos)
      << shipped;

  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("ponderon-cli-ends-" + std::to_string(::getpid()));
  const fs::path bare = folder / "bare";
  fs::create_directories(bare);
  for (const char* name : {"elements.txt", "dna.txt", "rna.txt", "aa.txt", "dna_formulas.txt",
                           "rna_formulas.txt", "aa_formulas.txt"}) {
    fs::copy_file(fs::path(PONDERON_SHARE_DIR) / name, folder / name);
    if (std::string_view(name).find("formulas") == std::string_view::npos)
      fs::copy_file(fs::path(PONDERON_SHARE_DIR) / name, bare / name);
  }
  // A lab whose RNA is synthetic: 5'-OH and 3'-OH, without the 3' rows.
  std::ofstream(folder / "end_groups.txt") << "DNA 5'OH 3'OH      DNA H2O-HPO3\n"
                                              "RNA 5'OH 3'OH      RNA H2O-HPO3\n"
                                              "Protein chain      AA  H2O\n"
                                              "5' hydroxyl     5' OH  OH-HPO3\n";
  const std::string data = "'" + folder.string() + "'";
  const Result before = RunCli("ssRNA --data " + data + " --help");
  const Result after = RunCli("ssrna --help --data " + data);
  const Result run = RunCli("ssRNA --monoisotopic --no-header a --data " + data);
  const Result none = RunCli("dsDNA --help --data '" + bare.string() + "'");
  fs::remove_all(folder);

  const std::string edited =
      "Ends of the strands, as " + (folder / "end_groups.txt").string() +
      " gives them: RNA strands have RNA 5'OH 3'OH (H2O-HPO3) unless an end is chosen; the "
      "5' ends add oh OH-HPO3, p not in the file, ppp not in the file, the 3' ends oh not "
      "in the file, p not in the file.";
  for (const Result* help : {&before, &after}) {
    EXPECT_EQ(help->status, 0);
    EXPECT_NE(help->out.find(edited), std::string::npos) << help->out;
  }
  // What the help says is what the run weighs: adenosine, C10H13N5O4.
  EXPECT_NE(run.out.find("\tC10H13N5O4\t267.096754\t"), std::string::npos) << run.out;
  EXPECT_NE(none.out.find(
                "Ends of the strands: unknown. Elemental formulas and exact masses are off: cannot read " +
                (bare / "dna_formulas.txt").string() + ": No such file or directory."),
            std::string::npos)
      << none.out;
}

// Every flag a kind's help lists is in the manual page and in the
// completion of that kind; the help says which molecule the masses describe.
TEST(CliMasses, TheHelpTheManualPageAndTheCompletionKnowEveryFlag) {
  const std::string manual = Slurp(PONDERON_CLI_MAN_PAGE);
  const std::string completion = Slurp(PONDERON_CLI_COMPLETION);
  const struct {
    const char* kind;
    const char* species;
  } kinds[] = {{"formula", "the molecule"},
               {"ssDNA", "the strand with its 5'-OH and 3'-OH ends"},
               {"dsRNA", "the duplex, both strands"},
               {"protein", "the free chain, its residues and one water"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    const std::string help = RunCli(std::string(k.kind) + " --help").out;
    EXPECT_NE(help.find(k.species), std::string::npos) << help;
    std::set<std::string> flags;
    const std::regex flag("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), flag); it != std::sregex_iterator(); ++it)
      flags.insert(it->str());
    ASSERT_TRUE(flags.count("--isotopes"));
    for (const std::string& f : flags) {
      std::string escaped;
      for (const char c : f) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
      EXPECT_NE(manual.find(escaped), std::string::npos) << f;
      EXPECT_TRUE(std::regex_search(completion, std::regex(f + "([^a-z-]|$)"))) << f;
    }
  }
}

}  // namespace
}  // namespace ponderon
