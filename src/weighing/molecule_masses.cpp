#include "weighing/molecule_masses.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/ascii.h"

namespace ponderon {

namespace {

using TFormulas = std::vector<std::pair<TSpeciesRole, TFormula>>;

// The formulas of the record, the one a spectrometer sees last but for a
// protein, whose free chain follows its residues.
TOutcome<TFormulas> FormulasOf(const TMassesRequest& request, const TFormulaTables* files) {
  using Result = TOutcome<TFormulas>;
  const TMoleculeRules& rules = request.rules;
  if (const auto* molecule = std::get_if<TMolecule>(&request.record)) {
    TFormula formula = FormulaOf(*molecule);
    if (formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
    return Result::Of({{TSpeciesRole::Molecule, std::move(formula)}});
  }
  if (files == nullptr) return Result::Failed("The formula files are not read");
  std::optional<TResidueFormulas> made;
  if (request.residues == nullptr) made = ResidueFormulasFor(rules, request.tables, *files, request.ends);
  const TResidueFormulas& residues = request.residues != nullptr ? *request.residues : *made;
  if (const auto* protein = std::get_if<TProtein>(&request.record)) {
    const TOutcome<TProteinFormulas> p = ProteinFormulas(residues, TalliesOf(*protein));
    if (!p) return Result::Failed(p.message);
    return Result::Of({{TSpeciesRole::Residues, p->Residues}, {TSpeciesRole::FreeChain, p->Chain}});
  }
  if (std::holds_alternative<TNucleotide>(request.record)) {
    const TOutcome<TOligoFormulas> o =
        NucleotideFormulas(residues, TalliesOf(request.firstStrand), rules.strand.doubleStrand);
    if (!o) return Result::Failed(o.message);
    TFormulas formulas{{TSpeciesRole::FirstStrand, o->FirstStrand}};
    if (o->SecondStrand) formulas.emplace_back(TSpeciesRole::SecondStrand, *o->SecondStrand);
    if (o->Duplex) formulas.emplace_back(TSpeciesRole::Duplex, *o->Duplex);
    return Result::Of(std::move(formulas));
  }
  return Result::Failed("Nothing has been weighed");
}

std::size_t MeasuredIndex(const TFormulas& formulas) {
  for (std::size_t i = 0; i < formulas.size(); ++i)
    if (formulas[i].first == TSpeciesRole::FreeChain) return i;
  return formulas.size() - 1;
}

TOutcome<TSpeciesMasses> SpeciesMasses(TSpeciesRole role, TLabelledFormula molecule,
                                       const TPonderons& elements, bool negativeIons) {
  using Result = TOutcome<TSpeciesMasses>;
  const TOutcome<TExactMasses> exact = ExactMasses(molecule);
  if (!exact) return Result::Failed(exact.message);
  const TOutcome<double> average = AverageMass(molecule, elements);
  if (!average) return Result::Failed(average.message);
  TOutcome<std::vector<TMassFraction>> fractions = MassFractions(molecule, elements);
  if (!fractions) return Result::Failed(fractions.message);
  TSpeciesMasses s;
  s.role = role;
  s.formula = std::move(molecule.Formula);
  s.labels = std::move(molecule.Labels);
  s.averageMass = *average;
  s.monoisotopic = exact->Monoisotopic;
  s.nominal = exact->Nominal;
  s.fractions = std::move(*fractions.value);
  s.charges = ChargeStates(s.monoisotopic, kNoMass, false);
  if (negativeIons) {
    const std::vector<TChargeState> negative = ChargeStates(s.monoisotopic, kNoMass, true);
    s.charges.insert(s.charges.end(), negative.begin(), negative.end());
  }
  return Result::Of(std::move(s));
}

TLabelledFormula LabelledOf(const TSpeciesMasses& s) { return {s.formula, s.labels}; }

// A code of an amino acid in either kind, any case: "K", "Lys", "LYS".
bool IsCode(std::string_view code, std::string_view one, std::string_view three) {
  std::string lower(code);
  for (char& c : lower) c = ToLower(c);
  return lower == one || lower == three;
}

// Sets the most abundant mass and the m/z that come from it.
void SetMostAbundant(TSpeciesMasses& s, double mass) {
  s.mostAbundant = mass;
  for (TChargeState& state : s.charges) state.MostAbundantMz = ProtonLadderMz(mass, state.Charge);
}

void AddMostAbundant(TSpeciesMasses& s) {
  const TOutcome<double> mass = MostAbundantMass(LabelledOf(s));
  if (mass)
    SetMostAbundant(s, *mass);
  else
    s.mostAbundantMessage = mass.message;
}

}  // namespace

TOutcome<TLabels> LabelsFor(const TLabelRequest& labels, const TRecord& record) {
  if (labels.Empty()) return TOutcome<TLabels>::Of({});
  std::int64_t lysines = 0, arginines = 0;
  if (const auto* protein = std::get_if<TProtein>(&record))
    for (const TCodeTally& tally : TalliesOf(*protein)) {
      const auto count = static_cast<std::int64_t>(tally.Count);
      if (IsCode(tally.Code, "k", "lys")) lysines += count;
      if (IsCode(tally.Code, "r", "arg")) arginines += count;
    }
  return ResolveLabels(labels, lysines, arginines);
}

TResidueFormulas ResidueFormulasFor(const TMoleculeRules& rules, const TTableView& tables,
                                    const TFormulaTables& formulas, const TStrandEnds& ends) {
  if (rules.kind == MoleculeKind::Protein)
    return TResidueFormulas::ForProteins(rules.code, tables.AminoAcidTable, tables.ElementTable, formulas);
  const TPonderons& bases = rules.strand.dna ? tables.DnaTable : tables.RnaTable;
  return TResidueFormulas::ForNucleotides(rules.strand.dna, bases, tables.ElementTable, formulas, ends);
}

const char* SpeciesName(TSpeciesRole role) {
  switch (role) {
    case TSpeciesRole::Molecule:
      return "Molecule";
    case TSpeciesRole::Residues:
      return "Residues as weighed";
    case TSpeciesRole::FreeChain:
      return "Free chain (+H2O)";
    case TSpeciesRole::FirstStrand:
      return "First strand";
    case TSpeciesRole::SecondStrand:
      return "Second strand";
    case TSpeciesRole::Duplex:
      return "Duplex";
  }
  return "";
}

TOutcome<TMoleculeMasses> MoleculeMasses(const TMassesRequest& request, const TLazyFormulaTables& formulas,
                                         const TMassesDetail& detail) {
  using Result = TOutcome<TMoleculeMasses>;
  // A chemical formula needs none of the formula files.
  const TFormulaTables* files = nullptr;
  if (!std::holds_alternative<TMolecule>(request.record)) {
    files = formulas.Tables();
    if (files == nullptr) return Result::Failed(FormulaFilesMessage(*formulas.Error()));
  }
  TOutcome<TFormulas> found = FormulasOf(request, files);
  if (!found) return Result::Failed(found.message);

  TMoleculeMasses m;
  m.kind = request.rules.kind;
  m.shownWeight = request.shownWeight;
  m.measured = MeasuredIndex(*found);
  const bool oligo = std::holds_alternative<TNucleotide>(request.record);
  TOutcome<TLabels> labels = LabelsFor(request.labels, request.record);
  if (!labels) return Result::Failed(labels.message);
  for (std::size_t i = 0; i < found->size(); ++i) {
    auto& [role, formula] = (*found.value)[i];
    TLabelledFormula molecule{std::move(formula), i == m.measured ? *labels : TLabels{}};
    TOutcome<TSpeciesMasses> s = SpeciesMasses(role, std::move(molecule), request.tables.ElementTable, oligo);
    if (!s) return Result::Failed(s.message);
    m.species.push_back(std::move(*s.value));
  }

  TSpeciesMasses& measured = m.species[m.measured];
  const bool mostAbundant = detail.mostAbundant || detail.pattern;
  for (const TAdduct& adduct : detail.ions)
    m.ions.push_back(IonOf(LabelledOf(measured), adduct, mostAbundant));
  if (detail.pattern) {
    TOutcome<TIsotopePattern> pattern = AggregatedPattern(LabelledOf(measured), detail.threshold);
    if (pattern) {
      m.pattern = std::move(*pattern.value);
      SetMostAbundant(measured, m.pattern.Peaks[m.pattern.Tallest].Mass);
    } else {
      m.patternMessage = pattern.message;
      measured.mostAbundantMessage = pattern.message;
    }
  }
  if (mostAbundant)
    for (TSpeciesMasses& s : m.species)
      if (std::isnan(s.mostAbundant) && s.mostAbundantMessage.empty()) AddMostAbundant(s);
  return Result::Of(std::move(m));
}

TOutcome<TMoleculeMasses> MoleculeMasses(const TMoleculeRules& rules, const TWeighing& weighing,
                                         const TTableView& tables, const TLazyFormulaTables& formulas,
                                         const TMassesDetail& detail) {
  const double shown = weighing.shown ? weighing.weight : kNoMass;
  return MoleculeMasses({rules, weighing.record, weighing.firstStrand, tables, shown}, formulas, detail);
}

TOutcome<TIsotopePattern> FineStructureOf(const TFormula& formula, std::int64_t nucleons, double threshold,
                                          std::size_t maxPeaks) {
  return NominalFineStructure(TLabelledFormula{formula, {}}, nucleons, threshold, maxPeaks);
}

}  // namespace ponderon
