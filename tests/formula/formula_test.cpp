#include "formula/formula.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace ponderon {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

const Message kInvalidFormula{MessageKind::Error, "Invalid data", "Invalid molecule formula!"};

Message InvalidAtom(const std::string& symbol) {
  return {MessageKind::Error, "Invalid data",
          "Molecule's chemical formula contains invalid atom " + symbol + "!"};
}

// Weights chosen so that every sum below is exact.
TPonderons SmallTable() {
  return {{"Hydrogen", "H", "", 1.0},  {"Carbon", "C", "", 12.0},  {"Nitrogen", "N", "", 14.0},
          {"Oxygen", "O", "", 16.0},   {"Sulfur", "S", "", 32.0},  {"Chlorine", "Cl", "", 35.5},
          {"Calcium", "Ca", "", 40.0}, {"Cobalt", "Co", "", 59.0}, {"Copper", "Cu", "", 63.5},
          {"Helium", "He", "", 4.0},   {"A", "A", "", 1.0},        {"Z", "Z", "", 2.0},
          {"Zz", "Zz", "", 3.0}};
}

// The entries 1..Count, after checking the shape every molecule must have.
Entries EntriesOf(const TMolecule& molecule) {
  if (molecule.Count == 0) {
    EXPECT_TRUE(molecule.Elements.empty());
    return {};
  }
  EXPECT_EQ(molecule.Elements.size(), static_cast<std::size_t>(molecule.Count) + 1);
  if (molecule.Elements.size() != static_cast<std::size_t>(molecule.Count) + 1) return {};
  EXPECT_EQ(molecule.Elements[0].Symbol, "");
  EXPECT_EQ(molecule.Elements[0].Count, 0);
  Entries entries;
  for (int i = 1; i <= molecule.Count; ++i) {
    const TElement& element = molecule.Elements[static_cast<std::size_t>(i)];
    entries.emplace_back(element.Symbol, element.Count);
  }
  return entries;
}

// A molecule left over from an earlier Calculate; every branch that parses
// must replace it.
TMolecule Leftover() { return {2, {{}, {"Qq", 5}, {"Zz", 7}}}; }

constexpr double kEarlierWeight = 123.25;

// Through the whole formula branch, with a table that knows every symbol used.
// An empty `entries` with `invalid` false is a formula without any element.
struct FormulaCase {
  const char* typed;
  Entries entries;
  double weight;
  bool invalid;
};

TEST(FormulaBranch, ReadsFormulasByTheReadingRules) {
  const std::vector<FormulaCase> cases = {
      {"H2O", {{"H", 2}, {"O", 1}}, 18.0, false},
      {"CH3CH2OH", {{"C", 2}, {"O", 1}, {"H", 6}}, 46.0, false},
      {"CH3-CH2-OH", {{"C", 2}, {"O", 1}, {"H", 6}}, 46.0, false},
      {"Ca(OH)2", {{"Ca", 1}, {"O", 2}, {"H", 2}}, 74.0, false},
      {"[Co(NH3)6]Cl3", {{"Co", 1}, {"N", 6}, {"H", 18}, {"Cl", 3}}, 267.5, false},
      {"(CH3)3COH", {{"C", 4}, {"O", 1}, {"H", 10}}, 74.0, false},
      {"C10H22", {{"C", 10}, {"H", 22}}, 142.0, false},
      {"CuSO4-5H2O", {{"Cu", 1}, {"S", 1}, {"H", 2}, {"O", 46}}, 833.5, false},
      {"(NH4)2(SO4)", {{"N", 2}, {"H", 8}, {"S", 1}, {"O", 4}}, 132.0, false},
      {"[H(OH)2]3", {{"O", 6}, {"H", 9}}, 105.0, false},
      // A "[" after a closed group starts a new one: only Cl is doubled.
      {"[Co][Cl]2", {{"Co", 1}, {"Cl", 2}}, 130.0, false},
      // Same-kind groups do not nest: the inner "(" replaces the start.
      {"(H(CH3)2)2", {{"C", 4}, {"H", 13}}, 61.0, false},
      // Closing again multiplies the same entries again.
      {"(OH)2)3", {{"O", 6}, {"H", 6}}, 102.0, false},
      {"(OH)", {{"O", 1}, {"H", 1}}, 17.0, false},
      {"(OH", {{"O", 1}, {"H", 1}}, 17.0, false},
      {"HO2H", {{"O", 2}, {"H", 2}}, 34.0, false},
      {"Co", {{"Co", 1}}, 59.0, false},
      {"CO", {{"C", 1}, {"O", 1}}, 28.0, false},
      {"HHeH", {{"He", 1}, {"H", 2}}, 6.0, false},
      {"ZzAZ", {{"Zz", 1}, {"A", 1}, {"Z", 1}}, 6.0, false},
      {"C99", {{"C", 99}}, 1188.0, false},
      // No element at all: empty molecule, no message.
      {"()2", {}, 0.0, false},
      {"[]", {}, 0.0, false},
      {"-", {}, 0.0, false},
      {"---", {}, 0.0, false},
      // An item that begins with a digit or a lower-case letter.
      {"2H2O", {}, 0.0, true},
      {"h2o", {}, 0.0, true},
      {"Uuo", {}, 0.0, true},
      {"C100", {}, 0.0, true},
      {"C123", {}, 0.0, true},
      {"H0", {}, 0.0, true},
      {"H01", {}, 0.0, true},
      {"(OH)0", {}, 0.0, true},
      {"C-H4x", {}, 0.0, true},
      // A closing parenthesis or bracket whose kind was never opened before it.
      {"OH)2", {}, 0.0, true},
      {"H]", {}, 0.0, true},
      {")", {}, 0.0, true},
      {"[H)2", {}, 0.0, true},
      {"(H]", {}, 0.0, true},
      {")(H)", {}, 0.0, true},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.typed);
    RecordingSink sink;
    std::string inputText = "old";
    TMolecule molecule = Leftover();
    double weight = kEarlierWeight;
    const TBranchResult result = FormulaBranch(c.typed, SmallTable(), inputText, molecule, weight, sink);

    EXPECT_EQ(result.outcome, TBranchResult::Outcome::Done);
    EXPECT_EQ(EntriesOf(molecule), c.entries);
    if (c.invalid) {
      EXPECT_EQ(sink.messages, std::vector<Message>{kInvalidFormula});
    } else {
      EXPECT_TRUE(sink.messages.empty());
    }
    if (c.entries.empty()) {
      EXPECT_FALSE(result.showResult);
      EXPECT_EQ(weight, kEarlierWeight);
    } else {
      EXPECT_TRUE(result.showResult);
      EXPECT_EQ(weight, c.weight);
    }
  }
}

TEST(FormulaBranch, InputTextIsTheFormulaWithoutHyphens) {
  for (const auto& [typed, expected] : std::vector<std::pair<std::string, std::string>>{
           {"CH3-CH2-OH", "CH3CH2OH"}, {"--", ""}, {"C-H4x", "CH4x"}, {"C-H3 O", "CH3 O"}, {"H2O", "H2O"}}) {
    RecordingSink sink;
    std::string inputText = "old";
    TMolecule molecule;
    double weight = 0;
    FormulaBranch(typed, SmallTable(), inputText, molecule, weight, sink);
    EXPECT_EQ(inputText, expected) << typed;
  }
}

TEST(FormulaBranch, ReportsTheFirstInvalidCharacterAndKeepsState) {
  struct Case {
    std::string typed;
    std::string character;
    int position;
  };
  const std::vector<Case> cases = {
      {"H2 O", " ", 3},
      {"C-H3 O", " ", 4},                  // counted after the hyphen is gone
      {"CH3-CH2\xC3\xA9", "\xC3\xA9", 7},  // the whole UTF-8 character, byte position
      {"C\xE2\x82\xAC"
       "2",
       "\xE2\x82\xAC", 2},
      {"H2O.", ".", 4},
      {"Na+Cl-", "+", 3},
      {"\tH", "\t", 1},
      {"H2O!x y", "!", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RecordingSink sink;
    std::string inputText;
    TMolecule molecule = Leftover();
    double weight = kEarlierWeight;
    const TBranchResult result = FormulaBranch(c.typed, SmallTable(), inputText, molecule, weight, sink);

    EXPECT_EQ(result.outcome, TBranchResult::Outcome::InvalidCharacter);
    EXPECT_EQ(result.character, c.character);
    EXPECT_EQ(result.position, c.position);
    EXPECT_FALSE(result.showResult);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(EntriesOf(molecule), EntriesOf(Leftover()));
    EXPECT_EQ(weight, kEarlierWeight);
  }
}

TEST(FormulaBranch, MissingAtomKeepsTheMoleculeAndZeroesTheWeight) {
  RecordingSink sink;
  std::string inputText;
  TMolecule molecule;
  double weight = kEarlierWeight;
  const TBranchResult result = FormulaBranch("CXyO", SmallTable(), inputText, molecule, weight, sink);
  EXPECT_EQ(result.outcome, TBranchResult::Outcome::Done);
  EXPECT_FALSE(result.showResult);
  EXPECT_EQ(weight, 0.0);
  EXPECT_EQ(EntriesOf(molecule), (Entries{{"C", 1}, {"Xy", 1}, {"O", 1}}));
  EXPECT_EQ(sink.messages, std::vector<Message>{InvalidAtom("Xy")});
}

TEST(FormulaBranch, WeightOfZeroIsNotShown) {
  RecordingSink sink;
  std::string inputText;
  TMolecule molecule;
  double weight = kEarlierWeight;
  const TBranchResult result =
      FormulaBranch("H2O", {{"", "H", "", 0.0}, {"", "O", "", 0.0}}, inputText, molecule, weight, sink);
  EXPECT_FALSE(result.showResult);
  EXPECT_EQ(weight, 0.0);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(ParseFormula, RejectsBytesOutsideTheAlphabetWhenCalledDirectly) {
  for (const std::string& formula :
       std::vector<std::string>{"H2\xC3\xA9", std::string("H\0O", 3), "H2 O", "H-O"}) {
    RecordingSink sink;
    TMolecule molecule = Leftover();
    ParseFormula(formula, molecule, sink);
    EXPECT_EQ(EntriesOf(molecule), Entries{});
    EXPECT_EQ(sink.messages, std::vector<Message>{kInvalidFormula});
  }
}

// --- Counts at the edge of the 32-bit range -------------------------------

// "(H2" followed by `closes` times ")2": one H entry of 2^(closes + 1).
std::string PowerOfTwoGroup(int exponent) {
  std::string text = "(H2";
  for (int k = 1; k < exponent; ++k) text += ")2";
  return text;
}

// 2^30 + 2^29 + ... + 2^1 + 1 = INT_MAX atoms of H, in separate groups.
std::string LargestHydrogen() {
  std::string text;
  for (int exponent = 30; exponent >= 1; --exponent) text += PowerOfTwoGroup(exponent);
  return text + "H";
}

TEST(ParseFormula, CountsStayInTheSignedRange) {
  struct Case {
    std::string name;
    std::string formula;
    Entries entries;  // empty: rejected as an invalid formula
  };
  const std::vector<Case> cases = {
      {"repeated multipliers", "(H99)99)99)99)99)99", {}},
      {"repeated bracket multipliers", "[H99]99]99]99]99", {}},
      {"product just inside", PowerOfTwoGroup(30), {{"H", 1 << 30}}},
      {"product just outside", PowerOfTwoGroup(31), {}},
      {"sum exactly at the limit", LargestHydrogen(), {{"H", INT_MAX}}},
      {"sum one past the limit", LargestHydrogen() + "H", {}},
      {"sum of two large entries", PowerOfTwoGroup(30) + "O" + PowerOfTwoGroup(30), {}},
      {"one entry overflows, another does not", "C" + PowerOfTwoGroup(31), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    TMolecule molecule = Leftover();
    ParseFormula(c.formula, molecule, sink);
    EXPECT_EQ(EntriesOf(molecule), c.entries);
    if (c.entries.empty()) {
      EXPECT_EQ(sink.messages, std::vector<Message>{kInvalidFormula});
    } else {
      EXPECT_TRUE(sink.messages.empty());
    }
  }
}

// --- Long pasted formulas -------------------------------------------------

TEST(ParseFormula, MillionCharacterFormulas) {
  {
    std::string formula;
    for (int k = 0; k < 125000; ++k) formula += "CH3CH2OH";
    ASSERT_EQ(formula.size(), 1000000u);
    RecordingSink sink;
    TMolecule molecule;
    ParseFormula(formula, molecule, sink);
    EXPECT_EQ(EntriesOf(molecule), (Entries{{"C", 250000}, {"O", 125000}, {"H", 750000}}));
    EXPECT_TRUE(sink.messages.empty());
  }
  {
    // One open group over half a million entries, closed half a million times.
    const std::string formula = "(" + std::string(499999, 'H') + std::string(500000, ')');
    RecordingSink sink;
    TMolecule molecule;
    ParseFormula(formula, molecule, sink);
    EXPECT_EQ(EntriesOf(molecule), (Entries{{"H", 499999}}));
  }
  {
    // The same with a multiplier of 2 each time: overflows after 31 closes.
    std::string formula = "(" + std::string(333333, 'H');
    for (int k = 0; k < 333333; ++k) formula += ")2";
    RecordingSink sink;
    TMolecule molecule;
    ParseFormula(formula, molecule, sink);
    EXPECT_EQ(EntriesOf(molecule), Entries{});
    EXPECT_EQ(sink.messages, std::vector<Message>{kInvalidFormula});
  }
}

// --- FormulaWeight --------------------------------------------------------

TMolecule Parsed(const std::string& formula) {
  RecordingSink sink;
  TMolecule molecule;
  ParseFormula(formula, molecule, sink);
  EXPECT_TRUE(sink.messages.empty()) << formula;
  return molecule;
}

TEST(FormulaWeight, LooksUpEachSymbolFromTheFirstRow) {
  struct Case {
    std::string name;
    std::string formula;
    TPonderons table;
    double weight;
    std::vector<Message> messages;
  };
  const std::vector<Case> cases = {
      {"sum in entry order", "H2O", {{"", "O", "", 15.999}, {"", "H", "", 1.008}}, 2 * 1.008 + 15.999, {}},
      {"duplicate rows: the first counts", "H2", {{"", "H", "", 1.0}, {"", "H", "", 7.0}}, 2.0, {}},
      {"a weight of -1 is passed over",
       "H2",
       {{"", "H", "", -1.0}, {"", "H", "", 1.5}, {"", "H", "", 9.0}},
       3.0,
       {}},
      {"only a weight of -1: missing", "H2", {{"", "H", "", -1.0}}, 0.0, {InvalidAtom("H")}},
      {"symbols compare case-sensitively",
       "Co",
       {{"", "CO", "", 1.0}, {"", "co", "", 2.0}},
       0.0,
       {InvalidAtom("Co")}},
      {"a well-formed symbol that no table has", "Xy", {{"", "H", "", 1.0}}, 0.0, {InvalidAtom("Xy")}},
      {"only the first missing symbol is reported",
       "CXyQH",
       {{"", "C", "", 12.0}, {"", "H", "", 1.0}},
       0.0,
       {InvalidAtom("Xy")}},
      // HO2H lists O before H, so O is the one reported.
      {"empty table reports the first symbol in molecule order", "HO2H", {}, 0.0, {InvalidAtom("O")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TMolecule molecule = Parsed(c.formula);
    RecordingSink sink;
    EXPECT_DOUBLE_EQ(FormulaWeight(molecule, c.table, sink), c.weight);
    EXPECT_EQ(sink.messages, c.messages);
  }
}

TEST(FormulaWeight, EmptyMoleculeWeighsNothing) {
  RecordingSink sink;
  EXPECT_EQ(FormulaWeight(TMolecule{}, {}, sink), 0.0);
  EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace ponderon
