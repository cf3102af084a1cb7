#include "masses/elemental_formula.h"

#include <algorithm>

namespace ponderon {

namespace {

// Carbon first and hydrogen second when there is carbon; otherwise plain
// byte order, which for element symbols is alphabetical.
int HillRank(std::string_view symbol, bool carbon) {
  if (!carbon) return 2;
  if (symbol == "C") return 0;
  if (symbol == "H") return 1;
  return 2;
}

bool MultiplyAdd(std::int64_t& total, std::int64_t count, std::int64_t times) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(count, times, &product)) return false;
  return !__builtin_add_overflow(total, product, &total);
}

}  // namespace

bool HillBefore(std::string_view a, std::string_view b, bool carbon) {
  const int rankA = HillRank(a, carbon);
  const int rankB = HillRank(b, carbon);
  if (rankA != rankB) return rankA < rankB;
  return a < b;
}

std::string HillText(const TFormula& formula) {
  std::string text;
  for (const TAtomCount& atom : formula.Atoms) {
    text += atom.Symbol;
    if (atom.Count != 1) text += std::to_string(atom.Count);
  }
  return text;
}

bool TFormulaSum::Add(const std::vector<TAtomCount>& atoms, std::int64_t times) {
  if (overflow_) return false;
  for (const TAtomCount& atom : atoms) {
    // A formula names a handful of elements, so a linear search is the
    // cheapest lookup.
    const std::uint32_t key = ShortKey(atom.Symbol);
    std::size_t i = 0;
    while (i < keys_.size() && (keys_[i] != key || (key == kLongKey && atoms_[i].Symbol != atom.Symbol))) ++i;
    if (i == keys_.size()) {
      keys_.push_back(key);
      atoms_.push_back({atom.Symbol, 0});
    }
    if (!MultiplyAdd(atoms_[i].Count, atom.Count, times)) {
      overflow_ = true;
      return false;
    }
  }
  return true;
}

TOutcome<TFormula> TFormulaSum::Result() const {
  if (overflow_) return TOutcome<TFormula>::Failed(kTooManyAtomsMessage);
  TFormula formula;
  bool carbon = false;
  for (const TAtomCount& atom : atoms_) {
    if (atom.Count < 0)
      return TOutcome<TFormula>::Failed("The formula would hold " + std::to_string(atom.Count) +
                                        " atoms of " + atom.Symbol);
    if (atom.Count == 0) continue;
    carbon = carbon || atom.Symbol == "C";
    formula.Atoms.push_back(atom);
  }
  std::sort(formula.Atoms.begin(), formula.Atoms.end(), [carbon](const TAtomCount& a, const TAtomCount& b) {
    return HillBefore(a.Symbol, b.Symbol, carbon);
  });
  return TOutcome<TFormula>::Of(std::move(formula));
}

TFormula FormulaOf(const TMolecule& molecule) {
  TFormulaSum sum;
  for (int i = 1; i <= molecule.Count; ++i) {
    const TElement& element = molecule.Elements[static_cast<std::size_t>(i)];
    sum.Add({{element.Symbol, element.Count}});
  }
  // A parsed molecule's counts are positive and fit 32 bits, so the sum
  // cannot fail.
  return *sum.Result();
}

}  // namespace ponderon
