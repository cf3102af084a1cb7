// ponderon-cli's command line as the parser reads it: each flag taken on the
// kinds where it means something and refused elsewhere, and molecules passed
// on byte for byte.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace ponderon {
namespace {

TParsedArguments Parse(const std::vector<std::string>& words, bool stdinIsTerminal = true) {
  std::vector<const char*> argv = {"ponderon-cli"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  return ParseArguments(static_cast<int>(argv.size()), argv.data(), stdinIsTerminal, "/usr/share/ponderon");
}

TEST(Arguments, EveryFlagIsTakenExactlyOnTheKindsWhereItMeansSomething) {
  const char* const kinds[] = {"formula", "ssDNA", "ssRNA", "dsDNA", "dsRNA", "protein"};
  struct Case {
    const char* flag;
    const char* takenBy;  // one letter per kind above: y taken, n refused
    bool (*set)(const TCliRequest&);
  };
  const Case cases[] = {
      {"--no-upper-case-bases", "nyyyyn", [](const TCliRequest& r) { return !r.settings.options.BaseUC; }},
      {"--t-for-u", "nnynyn", [](const TCliRequest& r) { return r.settings.options.Uracil; }},
      {"--three-letter", "nnnnny",
       [](const TCliRequest& r) { return r.settings.codeKind == "3-letters code"; }},
      {"--lower-case", "nnnnny", [](const TCliRequest& r) { return r.settings.options.AminoAcidLC; }},
      {"--uncertain", "nyyyyy", [](const TCliRequest& r) { return r.settings.options.Uncertain; }},
      {"--composition", "yyyyyy",
       [](const TCliRequest& r) { return r.composition && r.settings.keepRecords; }},
      {"--no-header", "yyyyyy", [](const TCliRequest& r) { return !r.header; }},
      {"--no-progress", "yyyyyy", [](const TCliRequest& r) { return !r.progress; }},
      {"--keep-failed", "yyyyyy", [](const TCliRequest& r) { return r.keepFailed; }},
      {"--verbose", "yyyyyy", [](const TCliRequest& r) { return r.verbosity == TVerbosity::Verbose; }},
      {"--quiet", "yyyyyy", [](const TCliRequest& r) { return r.verbosity == TVerbosity::Quiet; }},
      {"--formula", "yyyyyy",
       [](const TCliRequest& r) {
         return r.columns.Has(TColumn::Formula) && !r.columns.Has(TColumn::Monoisotopic) &&
                r.settings.masses.formula && !r.settings.masses.exact;
       }},
      {"--monoisotopic", "yyyyyy",
       [](const TCliRequest& r) {
         return r.columns.Has(TColumn::Formula) && r.columns.Has(TColumn::Monoisotopic) &&
                r.columns.Has(TColumn::AverageMass) && r.columns.Has(TColumn::MostAbundant) &&
                !r.columns.Has(TColumn::Fractions) && r.settings.masses.exact;
       }},
      {"--mass-fractions", "yyyyyy",
       [](const TCliRequest& r) { return r.columns.Has(TColumn::Fractions) && r.settings.masses.fractions; }},
      // Alone, before a molecule: its default of five peaks.
      {"--isotopes", "yyyyyy",
       [](const TCliRequest& r) {
         return r.columns.Has(TColumn::Isotopes) && r.settings.masses.isotopes == 5;
       }},
  };
  for (const Case& c : cases) {
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
      SCOPED_TRACE(std::string(kinds[k]) + " " + c.flag);
      const TParsedArguments parsed = Parse({kinds[k], c.flag, "x"});
      if (c.takenBy[k] == 'y') {
        ASSERT_TRUE(parsed.request.has_value()) << parsed.err;
        EXPECT_TRUE(c.set(*parsed.request));
        // Without the flag the request is as it was.
        EXPECT_FALSE(c.set(*Parse({kinds[k], "x"}).request));
      } else {
        EXPECT_FALSE(parsed.request.has_value());
        EXPECT_EQ(parsed.exitCode, kUsageExit);
        EXPECT_EQ(parsed.err.substr(0, parsed.err.find('\n')),
                  std::string("ponderon-cli: The following argument was not expected: ") + c.flag);
      }
    }
  }
}

// The table of columns names the flags that add each column: every one is a
// flag of the command line that adds its column, and a row without flags
// has only the columns that need none.
TEST(Arguments, EveryFlagOfTheColumnsAddsItsColumns) {
  const TParsedArguments plain = Parse({"protein", "x"});
  ASSERT_TRUE(plain.request.has_value());
  for (const TColumnEntry& entry : AllColumns()) {
    // The table window's own columns are in no command-line row.
    EXPECT_EQ(plain.request->columns.Has(entry.column), entry.flags.empty() && !entry.windowOnly)
        << entry.name;
    std::string_view flags = entry.flags;
    while (!flags.empty()) {
      const std::size_t blank = std::min(flags.find(' '), flags.size());
      const std::string flag(flags.substr(0, blank));
      flags.remove_prefix(std::min(blank + 1, flags.size()));
      SCOPED_TRACE(std::string(entry.name) + " " + flag);
      // A flag that takes a list is given all there is, one that takes a
      // number a number; a flag that adds other columns on other kinds (a
      // protein's extinction, a strand's) is tried on each kind.
      bool added = false;
      std::string refusals;
      for (const char* kind : {"protein", "ssDNA", "formula"}) {
        for (const std::string& word : {flag, flag + "=all", flag + "=7"}) {
          const TParsedArguments parsed = Parse({kind, word, "x"});
          added = parsed.request && parsed.request->columns.Has(entry.column);
          if (added) break;
          refusals += parsed.err;
        }
        if (added) break;
      }
      EXPECT_TRUE(added) << refusals;
    }
  }
}

TEST(Arguments, MoleculesReachTheRequestAsTyped) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> molecules;  // the typed inputs, in order; "-" is standard input
  };
  const Case cases[] = {
      {{"formula", "[Cu(H2O)6][SO4]", "H2O,CO2", "{x}", "a=b", ""},
       {"[Cu(H2O)6][SO4]", "H2O,CO2", "{x}", "a=b", ""}},
      {{"PROTEIN", "formula", "dsDNA", "MKV*"}, {"formula", "dsDNA", "MKV*"}},
      {{"protein", "A", "--uncertain", "B"}, {"A", "B"}},
      {{"protein", "-", "A"}, {"-", "A"}},
      {{"protein", "A", "--", "--quiet", "-f", "--", "-"}, {"A", "--quiet", "-f", "--", "-"}},
      {{"protein", "++", "A", "++"}, {"++", "A", "++"}},
      {{"ssDNA", "ac gt", "ac\ngt", "\xC3\xA9\xFF"}, {"ac gt", "ac\ngt", "\xC3\xA9\xFF"}},
      // An option with "=" and nothing after it takes that empty value, not
      // the molecule after it.
      {{"formula", "--data=", "H2O"}, {"H2O"}},
      {{"formula", "--file=", "H2O"}, {"H2O", ""}},
      // --isotopes takes the word after it only when it is a count.
      {{"formula", "--isotopes", "H2O", "--isotopes", "12", "CO2"}, {"H2O", "CO2"}},
      {{"formula", "--isotopes", "++", "--isotopes", ""}, {"++", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const TParsedArguments parsed = Parse(c.words);
    ASSERT_TRUE(parsed.request.has_value()) << parsed.err;
    std::vector<std::string> molecules;
    for (const TBatchInput& input : parsed.request->inputs) {
      molecules.push_back(input.text);
      // Only "-" and -f make files.
      const bool file = input.text == "-" || (c.words[1] == "--file=" && input.text.empty());
      EXPECT_EQ(input.source == TBatchInput::Source::File, file) << input.text;
    }
    EXPECT_EQ(molecules, c.molecules);
  }
  // A format given empty is refused, and the molecule after it is none.
  const TParsedArguments format = Parse({"formula", "--format=", "H2O"});
  EXPECT_EQ(format.exitCode, kUsageExit);
  EXPECT_EQ(format.err.substr(0, format.err.find('\n')), "ponderon-cli: --format:  not in {tsv,csv,json}");
  // So is a count given empty, or out of its range.
  for (const char* isotopes : {"--isotopes=", "--isotopes=0", "--isotopes=10001"}) {
    SCOPED_TRACE(isotopes);
    const TParsedArguments count = Parse({"formula", isotopes, "H2O"});
    EXPECT_FALSE(count.request.has_value());
    EXPECT_EQ(count.exitCode, kUsageExit);
  }
}

}  // namespace
}  // namespace ponderon
