#include "masses/masses.h"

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

// Each element's count x weight, in Hill order, or the missing symbol.
TOutcome<std::vector<double>> ElementWeights(const TFormula& formula, const TPonderons& ElementTable) {
  using Result = TOutcome<std::vector<double>>;
  if (formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
  std::vector<double> parts;
  parts.reserve(formula.Atoms.size());
  for (const TAtomCount& atom : formula.Atoms) {
    // In the element table 0 is an ordinary weight.
    const double weight = LookUpWeight(ElementTable, TableKey::Symbol, atom.Symbol, true);
    if (weight == kNotFound) return Result::Failed("Element " + atom.Symbol + " is not in elements.txt");
    parts.push_back(static_cast<double>(atom.Count) * weight);
  }
  return Result::Of(std::move(parts));
}

}  // namespace

TOutcome<double> AverageMass(const TFormula& formula, const TPonderons& ElementTable) {
  const TOutcome<std::vector<double>> parts = ElementWeights(formula, ElementTable);
  if (!parts) return TOutcome<double>::Failed(parts.message);
  double total = 0.0;
  for (double part : *parts) total += part;
  return TOutcome<double>::Of(total);
}

TOutcome<std::vector<TMassFraction>> MassFractions(const TFormula& formula, const TPonderons& ElementTable) {
  using Result = TOutcome<std::vector<TMassFraction>>;
  const TOutcome<std::vector<double>> parts = ElementWeights(formula, ElementTable);
  if (!parts) return Result::Failed(parts.message);
  double total = 0.0;
  for (double part : *parts) total += part;
  if (total == 0.0) return Result::Failed("The molecule weighs 0");
  std::vector<TMassFraction> fractions;
  for (std::size_t i = 0; i < formula.Atoms.size(); ++i)
    fractions.push_back({formula.Atoms[i].Symbol, (*parts)[i] / total});
  return Result::Of(std::move(fractions));
}

std::vector<TChargeState> ChargeStates(double monoisotopicMass, double mostAbundantMass, bool negative,
                                       int maxCharge) {
  std::vector<TChargeState> states;
  const double proton = negative ? -kProtonMass : kProtonMass;
  for (int z = 1; z <= maxCharge; ++z) {
    const double charge = z;
    states.push_back({negative ? -z : z, (monoisotopicMass + charge * proton) / charge,
                      (mostAbundantMass + charge * proton) / charge});
  }
  return states;
}

}  // namespace ponderon
