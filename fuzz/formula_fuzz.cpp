// Arbitrary bytes as the text of the formula box, through the formula branch
// and through its slow twin: InputText, the reported character, the entries
// and counts in order, the weight, the text the result box shows for it and
// every message must agree exactly. The twin follows the reading and merging
// rules literally, which costs the square of the number of symbols: texts
// longer than a few kilobytes only run through the program (for the
// sanitizers).
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/number_format.h"
#include "formula/formula.h"
#include "fuzz_check.h"
#include "fuzz_compare.h"
#include "oracle_formula.h"

namespace {

// Duplicate symbols (the first row counts), a row of weight -1 (no match),
// a weight of 0 (an ordinary weight here) and symbols of two letters; weights
// whose sums are halves at the fourth decimal, a negative one, and rows
// without an exact decimal (too many decimals, too large, Inf), which make a
// molecule weigh in doubles. Any other symbol is an invalid atom.
const oracle::Table& Elements() {
  static const oracle::Table table = oracle::MakeTable({
      {"Hydrogen", "H", "", "1.008"},
      {"Carbon", "C", "", "12.011"},
      {"Nitrogen", "N", "", "-1"},
      {"Nitrogen", "N", "", "14.007"},
      {"Oxygen", "O", "", "15.999"},
      {"Oxygen", "O", "", "16.5"},
      {"Cobalt", "Co", "", "58.933"},
      {"Chlorine", "Cl", "", "35.45"},
      {"Sulfur", "S", "", "32.06"},
      {"Copper", "Cu", "", "63.546"},
      {"Nothing", "Zz", "", "0"},
      {"Vanadium", "V", "", " 50.9415"},
      {"Lanthanum", "La", "", "138.9055"},
      {"Negative", "Ng", "", "-2.5e-3"},
      {"Long", "Lo", "", "12345678"},
      {"Tiny", "Ti", "", "1e-12"},
      {"Huge", "Hg", "", "2e9"},
      {"Infinite", "If", "", "inf"},
  });
  return table;
}

constexpr std::size_t kTwinLimit = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // What an earlier Calculate left, so that "unchanged" can be told apart.
  std::string inputText = "previous";
  ponderon::TMolecule molecule;
  molecule.Count = 1;
  molecule.Elements = {{}, {"He", 7}};
  double resultWeight = 42.0;
  ponderon::RecordingSink sink;

  const ponderon::TBranchResult result =
      ponderon::FormulaBranch(text, Elements().rows, inputText, molecule, resultWeight, sink);
  if (size > kTwinLimit) return 0;
  const oracle::FormulaOutcome expected = oracle::FormulaBranch(text, Elements());

  using Outcome = ponderon::TBranchResult::Outcome;
  FUZZ_CHECK_EQUAL(inputText, expected.inputText);
  FUZZ_CHECK_EQUAL(result.outcome, expected.invalidCharacter ? Outcome::InvalidCharacter : Outcome::Done);
  if (expected.invalidCharacter) {
    FUZZ_CHECK_EQUAL(result.character, expected.character);
    FUZZ_CHECK_EQUAL(result.position, expected.position);
  }

  if (expected.parsed) {
    FUZZ_CHECK_EQUAL(molecule.Count, static_cast<int>(expected.elements.size()));
    // An empty molecule has no entries at all, not even entry 0.
    FUZZ_CHECK_EQUAL(molecule.Elements.size(), expected.elements.empty() ? 0 : expected.elements.size() + 1);
    if (!molecule.Elements.empty()) {
      FUZZ_CHECK_EQUAL(molecule.Elements[0].Symbol, "");
      FUZZ_CHECK_EQUAL(molecule.Elements[0].Count, 0);
    }
    for (std::size_t i = 0; i < expected.elements.size(); ++i) {
      FUZZ_CHECK_EQUAL(molecule.Elements[i + 1].Symbol, expected.elements[i].symbol);
      FUZZ_CHECK_EQUAL(static_cast<long long>(molecule.Elements[i + 1].Count), expected.elements[i].count);
    }
  } else {
    FUZZ_CHECK(molecule.Count == 1 && molecule.Elements.size() == 2 && molecule.Elements[1].Symbol == "He" &&
               molecule.Elements[1].Count == 7);
  }

  FUZZ_CHECK_EQUAL(resultWeight, expected.weighed ? expected.weight : 42.0);
  if (expected.weighed)
    FUZZ_CHECK_EQUAL(ponderon::FormatWeight(resultWeight, result.exactWeight, {".", ","}), expected.shown);
  FUZZ_CHECK_EQUAL(result.showResult, expected.weighed && expected.weight != 0.0);
  CheckMessages(sink.messages, expected.messages);
  return 0;
}
