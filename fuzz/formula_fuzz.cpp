// Arbitrary bytes as the text of the formula box.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "formula/formula.h"
#include "fuzz_check.h"

namespace {

const ponderon::TPonderons& Elements() {
  static const ponderon::TPonderons table = {
      {"Hydrogen", "H", "", 1.008}, {"Carbon", "C", "", 12.011},  {"Nitrogen", "N", "", 14.007},
      {"Oxygen", "O", "", 15.999},  {"Cobalt", "Co", "", 58.933}, {"Chlorine", "Cl", "", 35.45},
  };
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string inputText = "previous";
  ponderon::TMolecule molecule;
  molecule.Count = 1;
  molecule.Elements = {{}, {"He", 7}};
  double resultWeight = 42.0;
  ponderon::RecordingSink sink;

  const ponderon::TBranchResult result =
      ponderon::FormulaBranch(text, Elements(), inputText, molecule, resultWeight, sink);

  std::string withoutHyphens;
  for (char c : text)
    if (c != '-') withoutHyphens += c;
  FUZZ_CHECK(inputText == withoutHyphens);
  for (const ponderon::Message& message : sink.messages) FUZZ_CHECK(!message.text.empty());

  if (result.outcome == ponderon::TBranchResult::Outcome::InvalidCharacter) {
    FUZZ_CHECK(result.position >= 1 && static_cast<std::size_t>(result.position) <= inputText.size());
    FUZZ_CHECK(!result.character.empty());
    FUZZ_CHECK(inputText.compare(static_cast<std::size_t>(result.position - 1), result.character.size(),
                                 result.character) == 0);
    // It is the first byte outside the formula's characters.
    for (int i = 0; i < result.position; ++i) {
      const char c = inputText[static_cast<std::size_t>(i)];
      const bool allowed = c == '(' || c == ')' || c == '[' || c == ']' || (c >= '0' && c <= '9') ||
                           (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      FUZZ_CHECK(allowed == (i + 1 < result.position));
    }
    FUZZ_CHECK(molecule.Count == 1 && resultWeight == 42.0 && sink.messages.empty());
    return 0;
  }

  FUZZ_CHECK(result.outcome == ponderon::TBranchResult::Outcome::Done);
  if (molecule.Count == 0) {
    FUZZ_CHECK(molecule.Elements.empty());
    FUZZ_CHECK(!result.showResult);
  } else {
    FUZZ_CHECK(molecule.Elements.size() == static_cast<std::size_t>(molecule.Count) + 1);
    std::set<std::string> symbols;
    for (int i = 1; i <= molecule.Count; ++i) {
      const ponderon::TElement& element = molecule.Elements[static_cast<std::size_t>(i)];
      FUZZ_CHECK(!element.Symbol.empty() && element.Symbol.size() <= 2);
      FUZZ_CHECK(element.Count >= 1);
      FUZZ_CHECK(symbols.insert(element.Symbol).second);
    }
    FUZZ_CHECK(result.showResult == (resultWeight != 0.0));
  }
  FUZZ_CHECK(sink.messages.size() <= 1);
  return 0;
}
