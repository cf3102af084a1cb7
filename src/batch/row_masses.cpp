#include "batch/row_masses.h"

#include <algorithm>
#include <numeric>

namespace ponderon {

TRowMassesMaker::TRowMassesMaker(const TMoleculeRules& rules, const TReferenceTables& tables,
                                 const TRowMassesRequest& request)
    : rules_(rules), weights_(tables.ElementTable), request_(request) {
  // A chemical formula is its own; sequences need the residue formulas,
  // made once here for every record.
  if (!request.Any() || rules.kind == MoleculeKind::Formula) return;
  const TFormulaTables* files = request.formulas != nullptr ? request.formulas->Tables() : nullptr;
  if (files == nullptr) {
    filesMessage_ = request.formulas != nullptr ? FormulaFilesMessage(*request.formulas->Error())
                                                : std::string("The formula files are not read");
    return;
  }
  residues_.emplace(ResidueFormulasFor(rules, tables.View(), *files));
}

TOutcome<TFormula> TRowMassesMaker::MeasuredFormula(const TRecord& record,
                                                    const TNucleotide& firstStrand) const {
  using Result = TOutcome<TFormula>;
  if (const auto* molecule = std::get_if<TMolecule>(&record)) {
    TFormula formula = FormulaOf(*molecule);
    if (formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
    return Result::Of(std::move(formula));
  }
  if (const auto* protein = std::get_if<TProtein>(&record)) return residues_->WithEnds(*protein);
  if (std::holds_alternative<TNucleotide>(record)) {
    if (!rules_.strand.doubleStrand) return residues_->WithEnds(firstStrand);
    TOutcome<TOligoFormulas> oligo =
        NucleotideFormulas(*residues_, TalliesOf(firstStrand), rules_.strand.doubleStrand);
    if (!oligo) return Result::Failed(oligo.message);
    return Result::Of(oligo->Duplex ? std::move(*oligo.value->Duplex) : std::move(oligo.value->FirstStrand));
  }
  return Result::Failed("Nothing has been weighed");
}

TRowMasses TRowMassesMaker::Make(const TRecord& record, const TNucleotide& firstStrand) const {
  TRowMasses masses;
  masses.made = true;
  if (!filesMessage_.empty()) return masses;
  const TOutcome<TFormula> formula = MeasuredFormula(record, firstStrand);
  if (!formula) {
    masses.message = formula.message;
    return masses;
  }
  // The first thing missing says why.
  const auto missing = [&masses](const std::string& why) {
    if (masses.message.empty()) masses.message = why;
  };
  if (request_.formula) masses.formula = HillText(*formula);
  if (request_.exact) {
    const TOutcome<TExactMasses> exact = ExactMasses(*formula);
    if (exact)
      masses.monoisotopic = exact->Monoisotopic;
    else
      missing(exact.message);
    const TOutcome<double> average = AverageMass(*formula, weights_);
    if (average)
      masses.average = *average;
    else
      missing(average.message);
    const TOutcome<double> mostAbundant = MostAbundantMass(*formula);
    if (mostAbundant)
      masses.mostAbundant = *mostAbundant;
    else
      missing(mostAbundant.message);
  }
  if (request_.fractions) {
    TOutcome<std::vector<TMassFraction>> fractions = MassFractions(*formula, weights_);
    if (fractions)
      masses.fractions = std::move(*fractions.value);
    else
      missing(fractions.message);
  }
  if (request_.isotopes > 0) {
    const TOutcome<TIsotopePattern> pattern = AggregatedPattern(*formula);
    if (pattern)
      masses.peaks = TallestPeaks(*pattern, request_.isotopes);
    else
      missing(pattern.message);
  }
  return masses;
}

std::vector<TIsotopePeak> TallestPeaks(const TIsotopePattern& pattern, std::size_t count) {
  std::vector<std::size_t> order(pattern.Peaks.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto taller = [&pattern](std::size_t a, std::size_t b) {
    return pattern.Peaks[a].Probability > pattern.Peaks[b].Probability ||
           (pattern.Peaks[a].Probability == pattern.Peaks[b].Probability && a < b);
  };
  const std::size_t kept = std::min(count, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(), taller);
  order.resize(kept);
  std::sort(order.begin(), order.end());
  std::vector<TIsotopePeak> peaks;
  peaks.reserve(kept);
  for (const std::size_t i : order) peaks.push_back(pattern.Peaks[i]);
  return peaks;
}

}  // namespace ponderon
