#include "batch/row_masses.h"

#include <algorithm>
#include <numeric>

#include "masses/isotopes.h"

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
  residues_.emplace(ResidueFormulasFor(rules, tables.View(), *files, request.ends));
  for (const std::string& symbol : residues_->Symbols()) {
    const TElementIsotopes* element = FindIsotopes(symbol);
    const double weight = weights_.Of(symbol);
    if (element == nullptr || weight == kNotFound) {
      slotMasses_.clear();
      return;
    }
    const TIsotope& isotope = element->Isotopes[element->MostAbundant];
    slotMasses_.push_back({isotope.Mass, isotope.MassNumber, weight});
  }
}

bool TRowMassesMaker::Counted(const TRecord& record, const TNucleotide& firstStrand,
                              TSlotAtoms& atoms) const {
  if (!residues_) return false;
  if (const auto* protein = std::get_if<TProtein>(&record)) return residues_->CountWithEnds(*protein, atoms);
  if (std::holds_alternative<TNucleotide>(record) && !rules_.strand.doubleStrand)
    return residues_->CountWithEnds(firstStrand, atoms);
  return false;
}

// The same sums in the same order as ExactMasses and AverageMass, so the
// same doubles; false, for those to say why, when the mass numbers overflow.
bool TRowMassesMaker::ExactFromCounts(const TSlotAtoms& atoms, TRowMasses& masses) const {
  if (slotMasses_.empty()) return false;
  double monoisotopic = 0.0;
  double average = 0.0;
  std::int64_t nominal = 0;
  for (const std::size_t slot : residues_->HillOrder(atoms)) {
    const std::int64_t n = atoms.counts[slot];
    if (n == 0) continue;
    const TSlotMass& mass = slotMasses_[slot];
    monoisotopic += static_cast<double>(n) * mass.monoisotopic;
    average += static_cast<double>(n) * mass.weight;
    std::int64_t nucleons = 0;
    if (__builtin_mul_overflow(n, mass.massNumber, &nucleons) ||
        __builtin_add_overflow(nominal, nucleons, &nominal))
      return false;
  }
  masses.monoisotopic = monoisotopic;
  masses.average = average;
  return true;
}

void TRowMassesMaker::FromCounts(const TSlotAtoms& atoms, TRowMasses& masses) const {
  TDone done;
  if (request_.formula) {
    residues_->AppendHillText(atoms, masses.formula);
    done.formula = true;
  }
  done.exact = request_.exact && ExactFromCounts(atoms, masses);
  // The most abundant mass, the fractions, the peaks and the ions take the
  // formula.
  if (request_.exact || request_.fractions || request_.isotopes > 0 || !request_.ions.empty())
    FromFormula({residues_->FormulaOf(atoms), {}}, done, masses);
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
  // The fast count of slots knows no labels.
  if (TSlotAtoms atoms; request_.labels.Empty() && Counted(record, firstStrand, atoms)) {
    FromCounts(atoms, masses);
    return masses;
  }
  TOutcome<TFormula> formula = MeasuredFormula(record, firstStrand);
  if (!formula) {
    masses.message = formula.message;
    return masses;
  }
  TOutcome<TLabels> labels = LabelsFor(request_.labels, record);
  if (!labels) {
    masses.message = labels.message;
    return masses;
  }
  FromFormula({std::move(*formula.value), std::move(*labels.value)}, {}, masses);
  return masses;
}

// An ion the molecule cannot make has a line without m/z, and says why.
void TRowMassesMaker::AddIons(const TLabelledFormula& molecule, TRowMasses& masses) const {
  for (const TAdduct& adduct : request_.ions) {
    TRowIon& line = masses.ions.emplace_back();
    line.name = adduct.Name;
    line.charge = adduct.Charge;
    const TOutcome<TIon> ion = IonOf(molecule, adduct, true);
    if (!ion) {
      if (masses.message.empty()) masses.message = ion.message;
      continue;
    }
    line.monoisotopic = ion->MonoisotopicMz;
    line.mostAbundant = ion->MostAbundantMz;
    if (masses.message.empty()) masses.message = ion->MostAbundantMessage;
  }
}

void TRowMassesMaker::FromFormula(const TLabelledFormula& molecule, TDone done, TRowMasses& masses) const {
  // The first thing missing says why.
  const auto missing = [&masses](const std::string& why) {
    if (masses.message.empty()) masses.message = why;
  };
  if (request_.formula && !done.formula) masses.formula = HillText(molecule.Formula);
  if (request_.exact && !done.exact) {
    const TOutcome<TExactMasses> exact = ExactMasses(molecule);
    if (exact)
      masses.monoisotopic = exact->Monoisotopic;
    else
      missing(exact.message);
    const TOutcome<double> average = AverageMass(molecule, weights_);
    if (average)
      masses.average = *average;
    else
      missing(average.message);
  }
  if (request_.exact) {
    const TOutcome<double> mostAbundant = MostAbundantMass(molecule);
    if (mostAbundant)
      masses.mostAbundant = *mostAbundant;
    else
      missing(mostAbundant.message);
  }
  if (request_.fractions) {
    TOutcome<std::vector<TMassFraction>> fractions = MassFractions(molecule, weights_);
    if (fractions)
      masses.fractions = std::move(*fractions.value);
    else
      missing(fractions.message);
  }
  if (request_.isotopes > 0) {
    const TOutcome<TIsotopePattern> pattern = AggregatedPattern(molecule);
    if (pattern)
      masses.peaks = TallestPeaks(*pattern, request_.isotopes);
    else
      missing(pattern.message);
  }
  AddIons(molecule, masses);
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
