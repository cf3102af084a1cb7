#include "masses/strand_ends.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/ascii.h"

namespace ponderon {

namespace {

template <typename End>
struct TEndWords {
  End end;
  const char* code;  // in end_groups.txt, and in any case on the command line
  const char* name;
};

// In the order of the enums.
constexpr std::array<TEndWords<TFivePrime>, 3> FivePrimeEnds = {{
    {TFivePrime::Hydroxyl, "OH", "5'-OH"},
    {TFivePrime::Phosphate, "P", "5'-phosphate"},
    {TFivePrime::Triphosphate, "PPP", "5'-triphosphate"},
}};
constexpr std::array<TEndWords<TThreePrime>, 2> ThreePrimeEnds = {{
    {TThreePrime::Hydroxyl, "OH", "3'-OH"},
    {TThreePrime::Phosphate, "P", "3'-phosphate"},
}};

bool SameCode(std::string_view text, std::string_view code) {
  return text.size() == code.size() &&
         std::equal(text.begin(), text.end(), code.begin(), [](char a, char b) { return ToUpper(a) == b; });
}

template <typename Ends>
std::optional<decltype(Ends{}[0].end)> Parsed(const Ends& ends, std::string_view text) {
  for (const auto& words : ends)
    if (SameCode(text, words.code)) return words.end;
  return std::nullopt;
}

const TFormulaRow* FindEndRow(const TFormulaRows& rows, std::string_view key, std::string_view code) {
  for (const TFormulaRow& row : rows)
    if (row.Symbol == key && row.Code3 == code) return &row;
  return nullptr;
}

const TFormulaRow* FindKindRow(const TFormulaRows& rows, bool isDna) {
  const std::string_view key = isDna ? kDnaStrandEnds : kRnaStrandEnds;
  for (const TFormulaRow& row : rows)
    if (row.Code3 == key) return &row;
  return nullptr;
}

std::string MissingEnd(std::string_view key, const char* code, const char* name) {
  return std::string("No elemental formula for the ") + name + " end: end_groups.txt has no row " +
         std::string(key) + " " + code;
}

}  // namespace

const char* EndCode(TFivePrime end) { return FivePrimeEnds[static_cast<std::size_t>(end)].code; }
const char* EndCode(TThreePrime end) { return ThreePrimeEnds[static_cast<std::size_t>(end)].code; }
const char* EndName(TFivePrime end) { return FivePrimeEnds[static_cast<std::size_t>(end)].name; }
const char* EndName(TThreePrime end) { return ThreePrimeEnds[static_cast<std::size_t>(end)].name; }

std::optional<TFivePrime> ParseFivePrime(std::string_view text) { return Parsed(FivePrimeEnds, text); }
std::optional<TThreePrime> ParseThreePrime(std::string_view text) { return Parsed(ThreePrimeEnds, text); }

TFivePrime FivePrimeOf(bool isDna, const TStrandEnds& ends) {
  if (ends.FivePrime) return *ends.FivePrime;
  return isDna ? TFivePrime::Hydroxyl : TFivePrime::Triphosphate;
}

TThreePrime ThreePrimeOf(bool /*isDna*/, const TStrandEnds& ends) {
  return ends.ThreePrime.value_or(TThreePrime::Hydroxyl);
}

TOutcome<std::vector<TAtomCount>> StrandEndAtoms(const TFormulaRows& endGroups, bool isDna,
                                                 const TStrandEnds& ends) {
  using Result = TOutcome<std::vector<TAtomCount>>;
  if (!ends.Chosen()) {
    if (const TFormulaRow* row = FindKindRow(endGroups, isDna)) return Result::Of(row->Atoms);
    return Result::Failed(std::string("No elemental formula for the ends of ") +
                          (isDna ? "a DNA" : "an RNA") + " strand: end_groups.txt has no row " +
                          std::string(isDna ? kDnaStrandEnds : kRnaStrandEnds));
  }
  const TFivePrime five = FivePrimeOf(isDna, ends);
  const TThreePrime three = ThreePrimeOf(isDna, ends);
  const TFormulaRow* fiveRow = FindEndRow(endGroups, kFivePrimeKey, EndCode(five));
  if (fiveRow == nullptr) return Result::Failed(MissingEnd(kFivePrimeKey, EndCode(five), EndName(five)));
  const TFormulaRow* threeRow = FindEndRow(endGroups, kThreePrimeKey, EndCode(three));
  if (threeRow == nullptr) return Result::Failed(MissingEnd(kThreePrimeKey, EndCode(three), EndName(three)));
  std::vector<TAtomCount> atoms = fiveRow->Atoms;
  atoms.insert(atoms.end(), threeRow->Atoms.begin(), threeRow->Atoms.end());
  return Result::Of(std::move(atoms));
}

std::string EndsInForce(const TFormulaRows& endGroups, bool isDna, const TStrandEnds& ends) {
  std::string text = std::string(isDna ? "DNA" : "RNA") + " strands: " + EndName(FivePrimeOf(isDna, ends)) +
                     " and " + EndName(ThreePrimeOf(isDna, ends));
  std::string formulas;
  if (!ends.Chosen()) {
    if (const TFormulaRow* row = FindKindRow(endGroups, isDna)) formulas = row->Text;
  } else {
    const TFormulaRow* five = FindEndRow(endGroups, kFivePrimeKey, EndCode(FivePrimeOf(isDna, ends)));
    const TFormulaRow* three = FindEndRow(endGroups, kThreePrimeKey, EndCode(ThreePrimeOf(isDna, ends)));
    if (five != nullptr && three != nullptr) formulas = five->Text + " and " + three->Text;
  }
  if (formulas.empty()) return text + ", not in end_groups.txt";
  return text + ", " + formulas + " in end_groups.txt";
}

namespace {

// " oh OH-HPO3, p OH, ppp H3P2O7": each end's code and its row's formula.
template <typename Ends>
std::string EndRows(const TFormulaRows& endGroups, std::string_view key, const Ends& ends) {
  std::string text;
  for (const auto& words : ends) {
    const TFormulaRow* row = FindEndRow(endGroups, key, words.code);
    text += text.empty() ? " " : ", ";
    for (const char* c = words.code; *c != '\0'; ++c) text += ToLower(*c);
    text += ' ' + (row != nullptr ? row->Text : std::string("not in the file"));
  }
  return text;
}

}  // namespace

std::string EndChoices(const TFormulaRows& endGroups, bool isDna) {
  std::string text = std::string(isDna ? "DNA" : "RNA") + " strands have ";
  if (const TFormulaRow* row = FindKindRow(endGroups, isDna))
    text += row->Name + " (" + row->Text + ")";
  else
    text += std::string("no ends of their own (no row ") +
            std::string(isDna ? kDnaStrandEnds : kRnaStrandEnds) + ")";
  return text + " unless an end is chosen; the 5' ends add" +
         EndRows(endGroups, kFivePrimeKey, FivePrimeEnds) + ", the 3' ends" +
         EndRows(endGroups, kThreePrimeKey, ThreePrimeEnds);
}

}  // namespace ponderon
