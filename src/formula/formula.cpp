#include "formula/formula.h"

#include <array>
#include <climits>
#include <cstdint>

#include "common/ascii.h"
#include "common/utf8.h"
#include "data/table_weighing.h"

namespace ponderon {
namespace {

constexpr const char* kInvalidFormula = "Invalid molecule formula!";

// A symbol is one upper-case letter and at most one lower-case letter, so it
// fits a small dense index: upper * 27 + (0 for none, 1 + lower otherwise).
constexpr int kSymbolSlots = 26 * 27;

int SymbolIndex(char upper, char lower) {
  return (upper - 'A') * 27 + (lower == '\0' ? 0 : 1 + (lower - 'a'));
}

std::string SymbolText(int index) {
  std::string symbol(1, static_cast<char>('A' + index / 27));
  if (index % 27 != 0) symbol += static_cast<char>('a' + index % 27 - 1);
  return symbol;
}

// Counts are positive, so overflow can only go past INT_MAX.
bool CheckedMultiply(int& value, int factor) {
  if (value > INT_MAX / factor) return false;
  value *= factor;
  return true;
}

bool CheckedAdd(int& value, int addend) {
  if (value > INT_MAX - addend) return false;
  value += addend;
  return true;
}

// One element occurrence before merging.
struct Occurrence {
  std::uint16_t symbol;
  int count;
};

// A count of one or two digits that never begins with 0; 0 when none follows.
// `pos` is moved past the digits taken.
int ReadCount(const std::string& text, std::size_t& pos) {
  if (pos >= text.size() || text[pos] < '1' || text[pos] > '9') return 0;
  int count = text[pos++] - '0';
  if (pos < text.size() && IsDigit(text[pos])) count = count * 10 + (text[pos++] - '0');
  return count;
}

// Reads the formula into its occurrences, group multipliers applied. False on
// a formula that is not made of items (an upper-case letter with at most one
// lower-case letter and a count, an opening or a closing parenthesis or
// bracket with a count), a closing parenthesis or bracket with no opening one
// of its kind before it, or a count past the 32-bit range.
bool ReadOccurrences(const std::string& text, std::vector<Occurrence>& work) {
  // Working entries are numbered from 1, in the order the symbols occur;
  // work[k - 1] is entry k. A start of 0 means that no group of that kind was
  // opened yet.
  std::size_t parenStart = 0;
  std::size_t bracketStart = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == '(') {
      parenStart = work.size() + 1;
    } else if (c == '[') {
      bracketStart = work.size() + 1;
    } else if (c == ')' || c == ']') {
      const int read = ReadCount(text, pos);
      const int multiplier = read == 0 ? 1 : read;
      const std::size_t start = c == ')' ? parenStart : bracketStart;
      if (start == 0) return false;
      // Multiplying by 1 changes nothing; any other factor at least doubles
      // each count, so an entry is touched at most 31 times before it would
      // overflow. That keeps repeated closing groups linear overall.
      if (multiplier != 1) {
        for (std::size_t k = start; k <= work.size(); ++k) {
          if (!CheckedMultiply(work[k - 1].count, multiplier)) return false;
        }
      }
    } else if (IsUpper(c)) {
      char lower = '\0';
      if (pos < text.size() && IsLower(text[pos])) lower = text[pos++];
      const int read = ReadCount(text, pos);
      work.push_back({static_cast<std::uint16_t>(SymbolIndex(c, lower)), read == 0 ? 1 : read});
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

void ParseFormula(const std::string& Formula, TMolecule& Molecule, MessageSink& sink) {
  Molecule = {};
  std::vector<Occurrence> work;
  if (!ReadOccurrences(Formula, work)) {
    sink.Error(kInvalidFormula);
    return;
  }

  // Merging keeps each symbol once, at its last occurrence, with the total
  // count of all its occurrences.
  std::array<std::size_t, kSymbolSlots> last{};
  std::array<int, kSymbolSlots> total{};
  for (std::size_t k = 0; k < work.size(); ++k) {
    last[work[k].symbol] = k;
    if (!CheckedAdd(total[work[k].symbol], work[k].count)) {
      sink.Error(kInvalidFormula);
      return;
    }
  }

  for (std::size_t k = 0; k < work.size(); ++k) {
    const auto symbol = static_cast<std::size_t>(work[k].symbol);
    if (last[symbol] != k) continue;
    if (Molecule.Elements.empty()) Molecule.Elements.emplace_back();
    Molecule.Elements.push_back({SymbolText(work[k].symbol), total[symbol]});
    ++Molecule.Count;
  }
}

TWeightSum FormulaSum(const TMolecule& Molecule, const TPonderons& Table, MessageSink& sink) {
  TWeightSum sum;
  for (int i = 1; i <= Molecule.Count; ++i) {
    const TElement& element = Molecule.Elements[static_cast<std::size_t>(i)];
    // In the element table 0 is an ordinary weight.
    const TPonderon* row = AcceptedRow(Table, TableKey::Symbol, element.Symbol, true);
    if (row == nullptr) {
      sink.Error("Molecule's chemical formula contains invalid atom " + element.Symbol + "!");
      TWeightSum invalid;
      invalid.invalid = true;
      return invalid;
    }
    AddToSum(sum, element.Count, row->Weight, row->ExactWeight);
  }
  SettleSum(sum);
  return sum;
}

double FormulaWeight(const TMolecule& Molecule, const TPonderons& Table, MessageSink& sink) {
  return FormulaSum(Molecule, Table, sink).weight;
}

TBranchResult FormulaBranch(const std::string& formulaBoxText, const TPonderons& ElementTable,
                            std::string& InputText, TMolecule& Molecule, double& ResultWeight,
                            MessageSink& sink) {
  InputText = formulaBoxText;
  RemoveAll(InputText, '-');

  for (std::size_t i = 0; i < InputText.size(); ++i) {
    const char c = InputText[i];
    if (c == '(' || c == ')' || c == '[' || c == ']' || IsDigit(c) || IsLetter(c)) continue;
    return TBranchResult::InvalidCharacter(CharacterAt(InputText, i), static_cast<int>(i + 1));
  }

  ParseFormula(InputText, Molecule, sink);
  if (Molecule.Count == 0) return TBranchResult::Finished();

  const TWeightSum sum = FormulaSum(Molecule, ElementTable, sink);
  ResultWeight = sum.weight;
  return TBranchResult::Weighed(sum.weight, sum.exact, 0);
}

}  // namespace ponderon
