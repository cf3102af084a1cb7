// Ions, labelled atoms and chosen strand ends through the real program: the
// ion lines in each format, labelled standards, the ends of a strand, and the
// flags that do not read. m/z worked by hand as in tests/masses/ions_test.cpp:
// (M + the adduct's atoms - z electrons) / |z|.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace ponderon {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

constexpr const char* kCaffeineRow = "C8H10N4O2\tformula\t24\t194.194\t0\t194.194\t194.194\t";

TEST(CliIons, OneLineAnIonAfterTheMoleculesColumns) {
  const Result r = RunCli("formula --ions 'M+H, [M+Na]+,M-2H,2M+H' C8H10N4O2");
  EXPECT_EQ(r.out,
            "id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight\tion\tcharge\tmz_monoisotopic\t"
            "mz_most_abundant\n" +
                std::string(kCaffeineRow) + "[M+H]+\t1\t195.087652\t195.087652\n" + kCaffeineRow +
                "[M+Na]+\t1\t217.069596\t217.069596\n" + kCaffeineRow +
                "[M-2H]2-\t-2\t96.032911\t96.032911\n" + kCaffeineRow +
                "[2M+H]+\t1\t389.168028\t389.168028\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST(CliIons, AllIonsInEveryFormat) {
  const Result tsv = RunCli("formula --ions all --no-header C8H10N4O2");
  const std::vector<std::string> lines = LinesOf(tsv.out);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[10], std::string(kCaffeineRow) + "[M+Cl]-\t-1\t229.049777\t229.049777");
  EXPECT_EQ(lines[11], std::string(kCaffeineRow) + "[M+HCOO]-\t-1\t239.078578\t239.078578");
  EXPECT_EQ(lines.back(), std::string(kCaffeineRow) + "[M-10H]10-\t-10\t18.400761\t18.400761");

  const Result csv = RunCli("formula --ions M+K --format csv C8H10N4O2");
  EXPECT_EQ(
      LinesOf(csv.out).at(0),
      "id,kind,length,weight,uncertain,min_weight,max_weight,ion,charge,mz_monoisotopic,mz_most_abundant");
  EXPECT_EQ(LinesOf(csv.out).at(1),
            "C8H10N4O2,formula,24,194.194,0,194.194,194.194,[M+K]+,1,233.043533,233.043533");

  // An ion the molecule cannot make has null m/z and a message.
  const Result json = RunCli("formula --ions M+NH4,M-H --format json NaCl");
  EXPECT_NE(
      json.out.find("\"ions\":[{\"ion\":\"[M+NH4]+\",\"charge\":1,\"mz_monoisotopic\":75.992448,"
                    "\"mz_most_abundant\":75.992448},{\"ion\":\"[M-H]-\",\"charge\":-1,\"mz_monoisotopic\":"
                    "null,\"mz_most_abundant\":null}]"),
      std::string::npos)
      << json.out;
  EXPECT_EQ(json.err, "ponderon-cli: NaCl: [M-H]- needs 1 atom of H; the molecule has none\n");
}

TEST(CliIons, LabelledStandardsBesideTheirLightForms) {
  struct Case {
    const char* arguments;
    const char* cells;  // formula, monoisotopic, average and most abundant mass, ion, charge, m/z, m/z
  };
  const Case cases[] = {
      // LVNELTEFAK 1162.623389 + Lys8 8.014199; its average mass 53 x 12.011 +
      // 86 x 1.008 + 12 x 14.007 + 17 x 15.999 = 1163.338, labelled + 6 x
      // (13.0033548352 - 12.011) + 2 x (15.0001088994 - 14.007) = 1171.278.
      {"protein --label Lys8 LVNELTEFAK",
       "C53H86N12O17\t1170.637588\t1171.278\t1170.637588\t[M+2H]2+\t2\t586.326071\t586.326071"},
      {"protein --label lys8 --three-letter LeuValAsnGluLeuThrGluPheAlaLys",
       "C53H86N12O17\t1170.637588\t1171.278\t1170.637588\t[M+2H]2+\t2\t586.326071\t586.326071"},
      {"protein LVNELTEFAK",
       "C53H86N12O17\t1162.623389\t1163.338\t1162.623389\t[M+2H]2+\t2\t582.318971\t582.318971"},
      // Lysine 146.105528 labelled 13C6 15N2; its average mass 154.130 with the isotopes' masses.
      {"formula --label 13C6,15N2 C6H14N2O2",
       "C6H14N2O2\t154.119727\t154.130\t154.119727\t[M+2H]2+\t2\t78.067140\t78.067140"},
  };
  for (const Case& c : cases) {
    const Result r = RunCli(std::string(c.arguments) + " --monoisotopic --ions M+2H --no-header");
    const std::vector<std::string> lines = LinesOf(r.out);
    ASSERT_EQ(lines.size(), 1u) << c.arguments << r.err;
    EXPECT_NE(lines[0].find(c.cells), std::string::npos) << c.arguments << "\n" << lines[0];
    EXPECT_EQ(r.status, 0);
  }
  const Result refused = RunCli("formula --label 13C9 --monoisotopic --no-header C8H10N4O2");
  EXPECT_EQ(refused.out, std::string(kCaffeineRow) + "C8H10N4O2\t\t\t\n");
  EXPECT_EQ(refused.err,
            "ponderon-cli: C8H10N4O2: The label 13C9 asks for 9 atoms of C; the molecule has 8\n");
}

TEST(CliIons, ChosenEndsOfEachStrandAndTheEndsInForce) {
  struct Case {
    const char* arguments;
    const char* formula;
    const char* monoisotopic;
  };
  const Case cases[] = {
      {"ssRNA a", "C10H16N5O13P3", "506.995747"},                // ATP
      {"ssRNA --five-prime oh a", "C10H13N5O4", "267.096754"},   // adenosine
      {"ssRNA --five-prime P a", "C10H14N5O7P", "347.063085"},   // AMP
      {"ssDNA --three-prime p a", "C10H14N5O6P", "331.068170"},  // 3'-dAMP
      // The 5'-OH strands a and u of a duplex: adenosine and uridine.
      {"dsRNA --five-prime oh a", "C19H25N7O10", "511.166290"},
  };
  for (const Case& c : cases) {
    const Result r = RunCli(std::string(c.arguments) + " --monoisotopic --no-header");
    const std::vector<std::string> lines = LinesOf(r.out);
    ASSERT_EQ(lines.size(), 1u) << c.arguments << r.err;
    EXPECT_NE(lines[0].find(std::string("\t") + c.formula + "\t" + c.monoisotopic + "\t"), std::string::npos)
        << c.arguments << "\n"
        << lines[0];
  }
  const Result verbose = RunCli("ssRNA --five-prime oh --formula --verbose a");
  EXPECT_NE(
      verbose.err.find("ponderon-cli: ends: RNA strands: 5'-OH and 3'-OH, OH-HPO3 and H in end_groups.txt\n"),
      std::string::npos)
      << verbose.err;
}

TEST(CliIons, FlagsThatDoNotReadAreUsageErrors) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"formula --ions M+H2O H2O",
       "ponderon-cli: --ions: The ion \"M+H2O\" has no charge that can be worked out: write it, as in "
       "[M+X]2+\n"},
      {"formula --ions ',' H2O", "ponderon-cli: --ions: No ion is given: name one, as M+H, or all\n"},
      {"formula --label C13 H2O",
       "ponderon-cli: --label: The label \"C13\" is neither an isotope with its count (13C6) nor Lys8, "
       "Arg10, "
       "Lys6 or Arg6\n"},
      {"ssDNA --five-prime pp a", "ponderon-cli: --five-prime: pp not in {oh,p,ppp}\n"},
      {"ssDNA --three-prime ppp a", "ponderon-cli: --three-prime: ppp not in {oh,p}\n"},
  };
  for (const Case& c : cases) {
    const Result r = RunCli(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find("Usage:")), c.message) << c.arguments;
  }
  // Ends are for strands only.
  EXPECT_EQ(RunCli("protein --five-prime oh A").status, 2);
}

}  // namespace
}  // namespace ponderon
