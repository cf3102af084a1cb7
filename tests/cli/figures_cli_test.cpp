// The lab figures of ponderon-cli through the real program: each flag on
// each kind it fits, with values worked by hand from the published
// parameters; the refusals on the kinds it does not fit; figures that an
// uncertain code leaves out, empty with a message; and the three formats.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace ponderon {
namespace {

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, separator)) cells.push_back(cell);
  if (!line.empty() && line.back() == separator) cells.emplace_back();
  return cells;
}

// The rows of a TSV output, each cell by its column's name.
std::vector<std::map<std::string, std::string>> Rows(const std::string& out) {
  std::istringstream in(out);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = Split(line, '\t');
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = Split(line, '\t');
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

struct Expected {
  const char* column;
  const char* cell;
};

void ExpectCells(const std::string& arguments, std::initializer_list<Expected> cells) {
  SCOPED_TRACE(arguments);
  const Result r = RunCli(arguments + " --no-progress");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 1u) << r.out;
  for (const Expected& e : cells) {
    ASSERT_TRUE(rows[0].count(e.column)) << e.column << " missing in " << r.out;
    EXPECT_EQ(rows[0].at(e.column), e.cell) << e.column;
  }
}

// Bjellqvist pK values: G has the N-terminus 7.5 and the C-terminus 3.55
// alone, so its pI is halfway, 5.525, and its charge at pH 7 is
// 1 / (1 + 10^-0.5) - 1 / (1 + 10^-3.45) = 0.759747 - 0.999645. A alone
// at 7.4 has its own N-terminal 7.59: 0.607581 - 0.999859.
// Extinction after Pace et al.: WYCC is 5500 + 1490 = 6990 reduced, 6990 +
// 125 as one cystine; its free chain weighs 186.214 + 163.176 + 2 x 103.139 +
// 18.015 = 573.683, so 1 g/L absorbs 6990 / 573.683 and 7115 / 573.683.
// Kyte-Doolittle: A 1.8, I 4.5, V 4.2 average 3.5.
TEST(CliFigures, AProteinsFiguresWorkedByHand) {
  ExpectCells("protein --pi --charge-at 7 G", {{"isoelectric_point", "5.525"}, {"charge_at_ph", "-0.240"}});
  ExpectCells("protein --charge-at 7.4 A", {{"charge_at_ph", "-0.392"}});
  ExpectCells("protein --extinction WYCC", {{"extinction_280", "6990"},
                                            {"extinction_280_cystines", "7115"},
                                            {"absorbance_1g_per_l", "12.184"},
                                            {"absorbance_1g_per_l_cystines", "12.402"}});
  ExpectCells("protein --gravy AIV", {{"gravy", "3.500"}});
  ExpectCells("protein --three-letter --gravy --pi AlaIleVal", {{"gravy", "3.500"}});
}

// --pk-set emboss takes EMBOSS's values: G's ends 7.5 and 3.6 put its pI at
// 5.55, and at pH 4 its charge is 1 / (1 + 10^-3.5) - 1 / (1 + 10^-0.4) =
// 0.999684 - 0.715253 (0.262 with Bjellqvist's 3.55). The name is read in
// any case; without --pi or --charge-at it is accepted and unused.
TEST(CliFigures, ThePkSetChosen) {
  ExpectCells("protein --pi --charge-at 4 --pk-set emboss G",
              {{"isoelectric_point", "5.550"}, {"charge_at_ph", "0.284"}});
  ExpectCells("protein --pi --charge-at 4 --pk-set EMBOSS G", {{"charge_at_ph", "0.284"}});
  ExpectCells("protein --pi --charge-at 4 --pk-set bjellqvist G",
              {{"isoelectric_point", "5.525"}, {"charge_at_ph", "0.262"}});
  ExpectCells("protein --pk-set emboss G", {{"weight", "57.052"}});
  const struct {
    const char* arguments;
    const char* message;
  } refused[] = {
      {"ssDNA --pk-set emboss acgt", "--pk-set fits proteins only, not ssDNA"},
      {"formula --pk-set emboss H2O", "--pk-set fits proteins only, not formula"},
      {"protein --pi --pk-set lehninger MKV", "--pk-set"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.arguments);
    const Result r = RunCli(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// The ends decide a pI (an N-terminal M 7.0, a C-terminal D 4.55): written
// in another case, the chain keeps them.
TEST(CliFigures, TheEndsOfAChainAreReadInEveryCaseItMayBeWrittenIn) {
  const Result upper = RunCli("protein --pi --no-header MKVD");
  ASSERT_EQ(upper.status, 0);
  const std::string pI = Split(upper.out.substr(0, upper.out.size() - 1), '\t').back();
  ASSERT_NE(pI, "");
  for (const char* arguments : {"protein --lower-case --pi mkvD", "protein --three-letter --pi METLYSvalasp",
                                "protein --three-letter --pi MetLysValAsp"}) {
    SCOPED_TRACE(arguments);
    const Result r = RunCli(std::string(arguments) + " --no-header");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Split(r.out.substr(0, r.out.size() - 1), '\t').back(), pI);
  }
}

// 5'-ATGCA-3': 22,800 + 19,000 + 17,600 + 21,200 - 8,700 - 11,500 - 7,400 =
// 53,000; one A260 unit holds 1e6 / 53,000 nmol, of 1487.050 g/mol. The
// duplex of A and T: (15,400 + 8,700) x (1 - 0.287) = 17,183.3.
// GC: C, G and S of the bases whose pairing is certain, n left out.
TEST(CliFigures, AnOligonucleotidesExtinctionAndGcWorkedByHand) {
  ExpectCells("ssDNA --extinction --gc ATGCA", {{"weight", "1487.050"},
                                                {"gc_percent", "40.00"},
                                                {"extinction_260", "53000"},
                                                {"nmol_per_a260", "18.868"},
                                                {"ug_per_a260", "28.058"}});
  ExpectCells("dsDNA --extinction A", {{"extinction_260", "17183"}, {"nmol_per_a260", "58.196"}});
  ExpectCells("ssRNA --gc GCAU", {{"gc_percent", "50.00"}});
  const Result r = RunCli("ssDNA --uncertain --gc --verbose --no-progress ACGSN");
  EXPECT_EQ(Rows(r.out).at(0).at("gc_percent"), "75.00");
  EXPECT_NE(r.err.find("ACGSN: gc_percent of the certain bases; 1 base left out (n)"), std::string::npos)
      << r.err;
}

// The Tm of each condition flag, from the cases worked by hand in the
// core's tests: CGTTGA in excess and as two equal strands (a quarter of the
// strand concentration in the equilibrium, so dsDNA at 500 nM is ssDNA at
// 250), GCATGC with Mg2+, dNTPs and less Na+, GCAUGC as RNA.
TEST(CliFigures, TheMeltingTemperatureUnderTheConditionsGiven) {
  const struct {
    const char* arguments;
    const char* tm;
  } cases[] = {
      {"ssDNA --tm CGTTGA", "-0.52"},
      {"dsDNA --tm CGTTGA", "-2.98"},
      {"dsDNA --tm --strand-nm 500 CGTTGA", "-0.52"},
      {"ssDNA --tm --na 50 --mg 2 GCATGC", "9.74"},
      {"ssDNA --tm --mg 2 --dntp 0.8 GCATGC", "7.19"},
      {"ssDNA --tm --na 10 --mg 20 GCATGC", "17.98"},
      {"ssRNA --tm GCAUGC", "19.25"},
      {"ssRNA --t-for-u --tm GCATGC", "19.25"},
  };
  for (const auto& c : cases) ExpectCells(c.arguments, {{"tm_celsius", c.tm}});
}

TEST(CliFigures, AFlagOnAKindItDoesNotFitIsAUsageError) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"ssDNA --pi acgt", "--pi fits proteins only, not ssDNA"},
      {"dsRNA --charge-at 7 acgu", "--charge-at fits proteins only, not dsRNA"},
      {"ssDNA --gravy acgt", "--gravy fits proteins only, not ssDNA"},
      {"protein --gc MKV", "--gc fits oligonucleotides only (ssDNA, ssRNA, dsDNA, dsRNA), not protein"},
      {"protein --tm MKV", "--tm fits oligonucleotides only"},
      {"protein --na 20 MKV", "--na fits oligonucleotides only"},
      {"formula --mg 2 H2O", "--mg fits oligonucleotides only"},
      {"formula --extinction H2O", "--extinction fits proteins and oligonucleotides only, not formula"},
      {"formula --pi H2O", "--pi fits proteins only, not formula"},
      {"protein --charge-at 14.5 MKV", "--charge-at: the pH must be a number from 0 to 14, not 14.5"},
      {"protein --charge-at seven MKV", "--charge-at: the pH must be a number from 0 to 14, not seven"},
      {"ssDNA --tm --na 0 acgt", "--tm: Na+ or Mg2+ must be more than 0"},
      {"ssDNA --tm --strand-nm 0 acgt", "--strand-nm"},
      {"ssDNA --tm --dntp -1 acgt", "--dntp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = RunCli(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// B may be D or N: it changes the charge, never the extinction; X may be
// anything. n leaves a strand's stacks and ends unknown, so its Tm and
// extinction, but not its GC content of the certain bases.
TEST(CliFigures, AFigureAnUncertainCodeTouchesIsLeftOutWithItsMessage) {
  Result r = RunCli("protein --uncertain --keep-failed --pi --extinction --gravy --no-progress MWB");
  ASSERT_EQ(r.status, 0) << r.err;
  auto row = Rows(r.out).at(0);
  EXPECT_EQ(row.at("isoelectric_point"), "");
  EXPECT_EQ(row.at("gravy"), "");
  EXPECT_EQ(row.at("extinction_280"), "5500");
  // The mass of the chain is uncertain too, and with it the absorbance.
  EXPECT_EQ(row.at("absorbance_1g_per_l"), "");
  EXPECT_NE(row.at("message").find("isoelectric_point, absorbance_1g_per_l, absorbance_1g_per_l_cystines, "
                                   "gravy not given: uncertain code B"),
            std::string::npos)
      << row.at("message");

  r = RunCli("ssDNA --uncertain --keep-failed --tm --gc --extinction --no-progress acgtn");
  ASSERT_EQ(r.status, 0) << r.err;
  row = Rows(r.out).at(0);
  EXPECT_EQ(row.at("gc_percent"), "50.00");
  for (const char* column : {"tm_celsius", "extinction_260", "nmol_per_a260", "ug_per_a260"})
    EXPECT_EQ(row.at(column), "") << column;
  EXPECT_NE(row.at("message").find("gc_percent of the certain bases; 1 base left out (n); tm_celsius, "
                                   "extinction_260, nmol_per_a260, ug_per_a260 not given: uncertain code n"),
            std::string::npos)
      << row.at("message");
}

// Records with uncertain codes are summed up in one line; --verbose names
// each, --quiet none.
TEST(CliFigures, FiguresLeftOutAreSummedUpUnlessVerbose) {
  const std::string input = ">a\nacgtn\n>b\nnnacg\n>c\nacgt\n";
  Result r = RunCli("ssDNA --uncertain --tm --no-progress -", input);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(
      r.err.find("ponderon-cli: 2 records have figures left out or taken from their certain codes alone"),
      std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("tm_celsius"), std::string::npos) << r.err;
  r = RunCli("ssDNA --uncertain --tm --verbose --no-progress -", input);
  EXPECT_NE(r.err.find("b: tm_celsius not given: uncertain code n"), std::string::npos) << r.err;
  r = RunCli("ssDNA --uncertain --tm --quiet --no-progress -", input);
  EXPECT_EQ(r.err, "");
}

// Each kind gets its own columns in the order of the table, whatever the
// order of the flags; a left-out figure is empty in CSV and null in JSON.
TEST(CliFigures, TheColumnsOfEachKindInEveryFormat) {
  Result r = RunCli("protein --gravy --extinction --pi --format csv --no-progress G");
  EXPECT_EQ(r.out,
            "id,kind,length,weight,uncertain,min_weight,max_weight,isoelectric_point,extinction_280,"
            "extinction_280_cystines,absorbance_1g_per_l,absorbance_1g_per_l_cystines,gravy\n"
            "G,protein,1,57.052,0,57.052,57.052,5.525,0,0,0.000,0.000,-0.400\n");
  r = RunCli("dsDNA --tm --extinction --gc --no-header --no-progress A");
  EXPECT_EQ(Split(r.out, '\t').size(), 12u) << r.out;  // seven and gc, tm and three of extinction
  r = RunCli("ssDNA --uncertain --tm --gc --format json --no-progress an");
  EXPECT_NE(r.out.find(",\"gc_percent\":0.00,\"tm_celsius\":null}\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ponderon
