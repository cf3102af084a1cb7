#include "masses/masses.h"

#include <optional>

#include "data/table_weighing.h"
#include "masses/isotopes.h"

namespace ponderon {

TOutcome<TExactMasses> ExactMasses(const TFormula& formula) {
  using Result = TOutcome<TExactMasses>;
  if (formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
  TExactMasses masses;
  for (const TAtomCount& atom : formula.Atoms) {
    const TElementIsotopes* element = FindIsotopes(atom.Symbol);
    if (element == nullptr) return Result::Failed(NoIsotopesMessage(atom.Symbol));
    const TIsotope& isotope = element->Isotopes[element->MostAbundant];
    masses.Monoisotopic += static_cast<double>(atom.Count) * isotope.Mass;
    std::int64_t nucleons = 0;
    if (__builtin_mul_overflow(atom.Count, std::int64_t{isotope.MassNumber}, &nucleons) ||
        __builtin_add_overflow(masses.Nominal, nucleons, &masses.Nominal))
      return Result::Failed(kTooManyAtomsMessage);
  }
  return Result::Of(masses);
}

namespace {

// A symbol of one capital and at most one small letter, as a dense index.
std::optional<std::size_t> SymbolSlot(std::string_view symbol) {
  if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z') return std::nullopt;
  if (symbol.size() == 1) return static_cast<std::size_t>(symbol[0] - 'A') * 27;
  if (symbol[1] < 'a' || symbol[1] > 'z') return std::nullopt;
  return static_cast<std::size_t>(symbol[0] - 'A') * 27 + 1 + static_cast<std::size_t>(symbol[1] - 'a');
}

// Each element's count x weight, in Hill order, or the missing symbol.
template <typename Lookup>
TOutcome<std::vector<double>> ElementWeights(const TFormula& formula, Lookup weightOf) {
  using Result = TOutcome<std::vector<double>>;
  if (formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
  std::vector<double> parts;
  parts.reserve(formula.Atoms.size());
  for (const TAtomCount& atom : formula.Atoms) {
    const double weight = weightOf(atom.Symbol);
    if (weight == kNotFound) return Result::Failed("Element " + atom.Symbol + " is not in elements.txt");
    parts.push_back(static_cast<double>(atom.Count) * weight);
  }
  return Result::Of(std::move(parts));
}

// In the element table 0 is an ordinary weight.
auto TableLookup(const TPonderons& ElementTable) {
  return [&ElementTable](std::string_view symbol) {
    return LookUpWeight(ElementTable, TableKey::Symbol, symbol, true);
  };
}

auto CachedLookup(const TElementWeights& weights) {
  return [&weights](std::string_view symbol) { return weights.Of(symbol); };
}

TOutcome<double> Total(const TOutcome<std::vector<double>>& parts) {
  if (!parts) return TOutcome<double>::Failed(parts.message);
  double total = 0.0;
  for (double part : *parts) total += part;
  return TOutcome<double>::Of(total);
}

TOutcome<std::vector<TMassFraction>> Fractions(const TFormula& formula,
                                               const TOutcome<std::vector<double>>& parts) {
  using Result = TOutcome<std::vector<TMassFraction>>;
  const TOutcome<double> total = Total(parts);
  if (!total) return Result::Failed(total.message);
  if (*total == 0.0) return Result::Failed("The molecule weighs 0");
  std::vector<TMassFraction> fractions;
  for (std::size_t i = 0; i < formula.Atoms.size(); ++i)
    fractions.push_back({formula.Atoms[i].Symbol, (*parts)[i] / *total});
  return Result::Of(std::move(fractions));
}

}  // namespace

TElementWeights::TElementWeights(const TPonderons& ElementTable) : table_(ElementTable) {
  bySlot_.fill(kNotFound);
  for (const TPonderon& row : ElementTable)
    if (const std::optional<std::size_t> slot = SymbolSlot(row.Symbol))
      bySlot_[*slot] = LookUpWeight(ElementTable, TableKey::Symbol, row.Symbol, true);
}

double TElementWeights::Of(std::string_view symbol) const {
  if (const std::optional<std::size_t> slot = SymbolSlot(symbol)) return bySlot_[*slot];
  return LookUpWeight(table_, TableKey::Symbol, symbol, true);
}

TOutcome<double> AverageMass(const TFormula& formula, const TPonderons& ElementTable) {
  return Total(ElementWeights(formula, TableLookup(ElementTable)));
}

TOutcome<double> AverageMass(const TFormula& formula, const TElementWeights& weights) {
  return Total(ElementWeights(formula, CachedLookup(weights)));
}

TOutcome<std::vector<TMassFraction>> MassFractions(const TFormula& formula, const TPonderons& ElementTable) {
  return Fractions(formula, ElementWeights(formula, TableLookup(ElementTable)));
}

TOutcome<std::vector<TMassFraction>> MassFractions(const TFormula& formula, const TElementWeights& weights) {
  return Fractions(formula, ElementWeights(formula, CachedLookup(weights)));
}

std::vector<TChargeState> ChargeStates(double monoisotopicMass, double mostAbundantMass, bool negative,
                                       int maxCharge) {
  std::vector<TChargeState> states;
  for (int z = 1; z <= maxCharge; ++z) {
    const int charge = negative ? -z : z;
    states.push_back(
        {charge, ProtonLadderMz(monoisotopicMass, charge), ProtonLadderMz(mostAbundantMass, charge)});
  }
  return states;
}

}  // namespace ponderon
