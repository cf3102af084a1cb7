// Every combination of the output flags in each format, read back by strict
// readers: every line of TSV and CSV holds exactly the header's columns, the
// two agree cell for cell (but the id and message, which each writes its own
// way), every JSON line has the same keys, --no-header drops the header line
// alone, and the rows keep their records' order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"
#include "support/json_reader.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

enum Flag { kComposition, kFormula, kMonoisotopic, kFractions, kIsotopes, kKeepFailed, kFlags };
constexpr const char* kFlagWords[kFlags] = {"--composition",    "--formula",    "--monoisotopic",
                                            "--mass-fractions", "--isotopes 3", "--keep-failed"};

bool Has(unsigned set, Flag flag) { return (set >> flag & 1) != 0; }

// The columns the manual gives a set of flags, in their order.
std::vector<std::string> Header(unsigned set) {
  std::vector<std::string> columns = {"id",        "kind",       "length",    "weight",
                                      "uncertain", "min_weight", "max_weight"};
  const auto add = [&columns](std::initializer_list<const char*> more) {
    columns.insert(columns.end(), more.begin(), more.end());
  };
  if (Has(set, kFormula) || Has(set, kMonoisotopic)) add({"formula"});
  if (Has(set, kMonoisotopic)) add({"monoisotopic_mass", "average_mass", "most_abundant_mass"});
  if (Has(set, kComposition)) add({"component", "count", "percentage"});
  if (Has(set, kFractions)) add({"element", "mass_percentage"});
  if (Has(set, kIsotopes)) add({"peak_mass", "peak_nominal_mass", "peak_abundance"});
  if (Has(set, kKeepFailed)) add({"message"});
  return columns;
}

// The keys of a JSON line: the same, each group of lines one key.
std::vector<std::string> JsonKeys(unsigned set) {
  std::vector<std::string> keys = {"id", "kind", "length", "weight", "uncertain", "min_weight", "max_weight"};
  if (Has(set, kFormula) || Has(set, kMonoisotopic)) keys.push_back("formula");
  if (Has(set, kMonoisotopic))
    keys.insert(keys.end(), {"monoisotopic_mass", "average_mass", "most_abundant_mass"});
  if (Has(set, kComposition)) keys.push_back("composition");
  if (Has(set, kFractions)) keys.push_back("mass_percentages");
  if (Has(set, kIsotopes)) keys.push_back("isotopes");
  if (Has(set, kKeepFailed)) keys.push_back("message");
  return keys;
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == at)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Lines of text that ends with a line end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  EXPECT_TRUE(lines.back().empty()) << "the last line has no line end";
  lines.pop_back();
  return lines;
}

// Records whose ids hold a quote, a comma, a tab, a three-byte character and
// a byte that is no UTF-8; one that fails, one with selenium, an empty one.
const char* const kFasta =
    ">p1\"q\",x\t\xE2\x82\xAC desc\nMKV\n"
    ">p2\nMK1\n"
    ">p3 \xFF\nMUCK\n"
    ">p4\n\n"
    ">p5\nGW\n";
const char* const kIds[] = {"p1", "p2", "p3", "p4", "p5"};

// The combinations in eight groups, run side by side.
class OutputFlags : public testing::TestWithParam<unsigned> {};

TEST_P(OutputFlags, EveryCombinationInEachFormatReadsBackStrictly) {
  test::TempFile fasta("ids.fa", kFasta);
  constexpr unsigned kGroup = (1u << kFlags) / 8;
  for (unsigned set = GetParam() * kGroup; set < (GetParam() + 1) * kGroup; ++set) {
    std::string flags;
    for (int f = 0; f < kFlags; ++f)
      if (Has(set, static_cast<Flag>(f))) flags += std::string(" ") + kFlagWords[f];
    SCOPED_TRACE(flags);
    const std::vector<std::string> header = Header(set);
    const auto run = [&](const std::string& more) {
      const Result result = RunCli("protein --no-progress" + flags + more + " -f '" + fasta.path() + "'");
      EXPECT_EQ(result.status, 1) << result.err;  // p2 fails
      return result.out;
    };

    const std::string tsvText = run(""), csvText = run(" --format csv");
    const std::vector<std::string> tsv = Lines(tsvText);
    const auto csv = test::ParseCsv(csvText);
    ASSERT_TRUE(csv.has_value()) << csvText;
    ASSERT_EQ(tsv.size(), csv->size());
    ASSERT_FALSE(tsv.empty());
    EXPECT_EQ(Split(tsv[0], '\t'), header);
    EXPECT_EQ((*csv)[0], header);
    std::size_t record = 0;
    for (std::size_t i = 1; i < tsv.size(); ++i) {
      const std::vector<std::string> cells = Split(tsv[i], '\t');
      ASSERT_EQ(cells.size(), header.size()) << tsv[i];
      ASSERT_EQ((*csv)[i].size(), header.size());
      for (std::size_t c = 1; c < header.size(); ++c) {
        if (header[c] != "message") {
          EXPECT_EQ(cells[c], (*csv)[i][c]) << header[c] << " of line " << i;
        }
      }
      // The lines of a record come together, in the records' order.
      while (record < std::size(kIds) && cells[0].rfind(kIds[record], 0) != 0) ++record;
      ASSERT_LT(record, std::size(kIds)) << "a line out of order: " << tsv[i];
      EXPECT_EQ((*csv)[i][0].rfind(kIds[record], 0), 0u);
    }
    // Every record has a line, p2 only with --keep-failed.
    EXPECT_EQ(record, std::size(kIds) - 1);

    for (const std::string& format : {std::string(""), std::string(" --format csv")}) {
      const std::string headed = format.empty() ? tsvText : csvText;
      EXPECT_EQ(run(format + " --no-header"), headed.substr(headed.find('\n') + 1)) << format;
    }

    const std::vector<std::string> json = Lines(run(" --format json"));
    EXPECT_EQ(json.size(), std::size(kIds) - (Has(set, kKeepFailed) ? 0 : 1));
    for (const std::string& line : json) {
      const auto value = test::ParseJson(line);
      ASSERT_TRUE(value.has_value()) << line;
      EXPECT_EQ(value->keys, JsonKeys(set)) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, OutputFlags, testing::Range(0u, 8u));

}  // namespace
}  // namespace ponderon
