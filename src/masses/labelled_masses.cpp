#include "masses/labelled_masses.h"

#include <algorithm>
#include <utility>

#include "masses/isotopes.h"

namespace ponderon {

namespace {

// A molecule of labelled atoms alone: one peak.
TIsotopePattern SinglePeak(const TLabelSplit& split) {
  return {{{split.Nucleons, split.Mass, 1.0, 100.0}}, 0};
}

void Shift(TIsotopePattern& pattern, const TLabelSplit& split) {
  for (TIsotopePeak& peak : pattern.Peaks) {
    peak.Nucleons += split.Nucleons;
    peak.Mass += split.Mass;
  }
}

TOutcome<TIsotopePattern> Shifted(TOutcome<TIsotopePattern> pattern, const TLabelSplit& split) {
  if (pattern) Shift(*pattern.value, split);
  return pattern;
}

template <typename Natural>
TOutcome<TIsotopePattern> PatternOf(const TLabelledFormula& molecule, Natural natural) {
  const TOutcome<TLabelSplit> split = SplitLabels(molecule);
  if (!split) return TOutcome<TIsotopePattern>::Failed(split.message);
  if (split->Natural.Empty()) {
    if (molecule.Formula.Empty()) return TOutcome<TIsotopePattern>::Failed(kEmptyFormulaMessage);
    return TOutcome<TIsotopePattern>::Of(SinglePeak(*split));
  }
  return Shifted(natural(split->Natural), *split);
}

// The labelled atoms' mass per element.
double LabelledMass(const TLabels& labels, std::string_view symbol, std::int64_t& count) {
  double mass = 0.0;
  count = 0;
  for (const TLabel& label : labels) {
    if (label.Symbol != symbol) continue;
    const TElementIsotopes* element = FindIsotopes(symbol);
    const auto isotope = std::find_if(element->Isotopes.begin(), element->Isotopes.end(),
                                      [&](const TIsotope& i) { return i.MassNumber == label.MassNumber; });
    mass += static_cast<double>(label.Count) * isotope->Mass;
    count += label.Count;
  }
  return mass;
}

// Each element's count x weight, the labelled atoms at their isotopes' mass.
TOutcome<std::vector<double>> ElementParts(const TLabelledFormula& molecule, const TElementWeights& weights) {
  using Result = TOutcome<std::vector<double>>;
  const TOutcome<TLabelSplit> split = SplitLabels(molecule);
  if (!split) return Result::Failed(split.message);
  if (molecule.Formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
  std::vector<double> parts;
  for (const TAtomCount& atom : molecule.Formula.Atoms) {
    std::int64_t labelled = 0;
    const double labelMass = LabelledMass(molecule.Labels, atom.Symbol, labelled);
    double part = labelMass;
    if (atom.Count > labelled) {
      const double weight = weights.Of(atom.Symbol);
      if (weight == kNotFound) return Result::Failed("Element " + atom.Symbol + " is not in elements.txt");
      part += static_cast<double>(atom.Count - labelled) * weight;
    }
    parts.push_back(part);
  }
  return Result::Of(std::move(parts));
}

}  // namespace

TOutcome<TExactMasses> ExactMasses(const TLabelledFormula& molecule) {
  using Result = TOutcome<TExactMasses>;
  if (molecule.Labels.empty()) return ExactMasses(molecule.Formula);
  const TOutcome<TLabelSplit> split = SplitLabels(molecule);
  if (!split) return Result::Failed(split.message);
  if (molecule.Formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
  TExactMasses masses{split->Mass, split->Nucleons};
  if (split->Natural.Empty()) return Result::Of(masses);
  TOutcome<TExactMasses> natural = ExactMasses(split->Natural);
  if (!natural) return natural;
  masses.Monoisotopic += natural->Monoisotopic;
  if (__builtin_add_overflow(masses.Nominal, natural->Nominal, &masses.Nominal))
    return Result::Failed(kTooManyAtomsMessage);
  return Result::Of(masses);
}

TOutcome<double> AverageMass(const TLabelledFormula& molecule, const TElementWeights& weights) {
  if (molecule.Labels.empty()) return AverageMass(molecule.Formula, weights);
  const TOutcome<std::vector<double>> parts = ElementParts(molecule, weights);
  if (!parts) return TOutcome<double>::Failed(parts.message);
  double total = 0.0;
  for (double part : *parts) total += part;
  return TOutcome<double>::Of(total);
}

TOutcome<double> AverageMass(const TLabelledFormula& molecule, const TPonderons& ElementTable) {
  if (molecule.Labels.empty()) return AverageMass(molecule.Formula, ElementTable);
  return AverageMass(molecule, TElementWeights(ElementTable));
}

TOutcome<std::vector<TMassFraction>> MassFractions(const TLabelledFormula& molecule,
                                                   const TElementWeights& weights) {
  using Result = TOutcome<std::vector<TMassFraction>>;
  if (molecule.Labels.empty()) return MassFractions(molecule.Formula, weights);
  const TOutcome<std::vector<double>> parts = ElementParts(molecule, weights);
  if (!parts) return Result::Failed(parts.message);
  double total = 0.0;
  for (double part : *parts) total += part;
  std::vector<TMassFraction> fractions;
  for (std::size_t i = 0; i < parts->size(); ++i)
    fractions.push_back({molecule.Formula.Atoms[i].Symbol, (*parts)[i] / total});
  return Result::Of(std::move(fractions));
}

TOutcome<std::vector<TMassFraction>> MassFractions(const TLabelledFormula& molecule,
                                                   const TPonderons& ElementTable) {
  if (molecule.Labels.empty()) return MassFractions(molecule.Formula, ElementTable);
  return MassFractions(molecule, TElementWeights(ElementTable));
}

TOutcome<TIsotopePattern> AggregatedPattern(const TLabelledFormula& molecule, double threshold) {
  if (molecule.Labels.empty()) return AggregatedPattern(molecule.Formula, threshold);
  // A threshold out of range gets the message of the unlabelled pattern.
  if (threshold < 0.0 || threshold >= 1.0) return AggregatedPattern(molecule.Formula, threshold);
  return PatternOf(molecule, [&](const TFormula& natural) { return AggregatedPattern(natural, threshold); });
}

TOutcome<double> MostAbundantMass(const TLabelledFormula& molecule) {
  if (molecule.Labels.empty()) return MostAbundantMass(molecule.Formula);
  const TOutcome<TLabelSplit> split = SplitLabels(molecule);
  if (!split) return TOutcome<double>::Failed(split.message);
  if (molecule.Formula.Empty()) return TOutcome<double>::Failed(kEmptyFormulaMessage);
  if (split->Natural.Empty()) return TOutcome<double>::Of(split->Mass);
  TOutcome<double> natural = MostAbundantMass(split->Natural);
  if (!natural) return natural;
  return TOutcome<double>::Of(*natural + split->Mass);
}

TOutcome<TIsotopePattern> FineStructure(const TLabelledFormula& molecule, double threshold,
                                        std::optional<std::int64_t> nucleons, std::size_t maxPeaks) {
  if (molecule.Labels.empty()) return FineStructure(molecule.Formula, threshold, nucleons, maxPeaks);
  const TOutcome<TLabelSplit> split = SplitLabels(molecule);
  if (!split) return TOutcome<TIsotopePattern>::Failed(split.message);
  if (split->Natural.Empty()) {
    if (auto refusal = FineLimitsRefusal(threshold, maxPeaks))
      return TOutcome<TIsotopePattern>::Failed(*refusal);
    if (nucleons && *nucleons != split->Nucleons) return TOutcome<TIsotopePattern>::Of({});
    return TOutcome<TIsotopePattern>::Of(SinglePeak(*split));
  }
  std::optional<std::int64_t> natural = nucleons;
  if (natural) *natural -= split->Nucleons;
  return Shifted(FineStructure(split->Natural, threshold, natural, maxPeaks), *split);
}

TOutcome<TIsotopePattern> NominalFineStructure(const TLabelledFormula& molecule, std::int64_t nucleons,
                                               double threshold, std::size_t maxPeaks) {
  TOutcome<TIsotopePattern> fine = FineStructure(molecule, threshold, nucleons, maxPeaks);
  if (!fine) return fine;
  TIsotopePattern& pattern = *fine.value;
  if (pattern.Peaks.empty())
    return TOutcome<TIsotopePattern>::Failed("No isotopic composition of nominal mass " +
                                             std::to_string(nucleons) + " lies above the threshold " +
                                             ThresholdText(threshold) + "; lower the threshold");
  const double tallest = pattern.Peaks[pattern.Tallest].Probability;
  for (TIsotopePeak& peak : pattern.Peaks) peak.Abundance = 100.0 * peak.Probability / tallest;
  return fine;
}

}  // namespace ponderon
