#include "masses/strand_ends.h"

#include <algorithm>

#include "common/ascii.h"

namespace ponderon {

namespace {

bool SameCode(std::string_view text, std::string_view code) {
  return text.size() == code.size() &&
         std::equal(text.begin(), text.end(), code.begin(), [](char a, char b) { return ToUpper(a) == b; });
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

const char* EndCode(TFivePrime end) {
  switch (end) {
    case TFivePrime::Hydroxyl:
      return "OH";
    case TFivePrime::Phosphate:
      return "P";
    case TFivePrime::Triphosphate:
      return "PPP";
  }
  return "";
}

const char* EndCode(TThreePrime end) { return end == TThreePrime::Hydroxyl ? "OH" : "P"; }

const char* EndName(TFivePrime end) {
  switch (end) {
    case TFivePrime::Hydroxyl:
      return "5'-OH";
    case TFivePrime::Phosphate:
      return "5'-phosphate";
    case TFivePrime::Triphosphate:
      return "5'-triphosphate";
  }
  return "";
}

const char* EndName(TThreePrime end) { return end == TThreePrime::Hydroxyl ? "3'-OH" : "3'-phosphate"; }

std::optional<TFivePrime> ParseFivePrime(std::string_view text) {
  for (TFivePrime end : {TFivePrime::Hydroxyl, TFivePrime::Phosphate, TFivePrime::Triphosphate})
    if (SameCode(text, EndCode(end))) return end;
  return std::nullopt;
}

std::optional<TThreePrime> ParseThreePrime(std::string_view text) {
  for (TThreePrime end : {TThreePrime::Hydroxyl, TThreePrime::Phosphate})
    if (SameCode(text, EndCode(end))) return end;
  return std::nullopt;
}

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

}  // namespace ponderon
