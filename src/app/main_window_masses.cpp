// Extras, "Masses and isotope pattern…": the masses of the molecule of the
// last Calculate that showed a weight, in a window of its own that greys as
// soon as an input box changes.
#include "app/main_window.h"
#include "ui/masses_rules.h"
#include "ui/masses_window.h"
#include "weighing/molecule_masses.h"

struct TfPonderon::TMassesSource {
  ponderon::TMoleculeRules rules;
  std::string strandType;  // as typed, for the title
  ponderon::TNucleotide firstStrand;
  // From the working directory, as the data files; read once, on the first
  // masses of a sequence.
  ponderon::TLazyFormulaTables formulas{"."};
};

namespace {

std::uint64_t Length(const ponderon::TRecord& record, const ponderon::TNucleotide& firstStrand) {
  std::uint64_t length = 0;
  if (std::holds_alternative<ponderon::TNucleotide>(record))
    for (int e = 1; e <= firstStrand.Count; ++e)
      length += static_cast<std::uint64_t>(firstStrand.Bases[static_cast<std::size_t>(e)].Count);
  if (const auto* protein = std::get_if<ponderon::TProtein>(&record))
    for (int e = 1; e <= protein->Count; ++e)
      length += static_cast<std::uint64_t>(protein->AminoAcids[static_cast<std::size_t>(e)].Count);
  return length;
}

}  // namespace

// The request that Calculate weighed with, kept as it read it.
void TfPonderon::KeepForMasses(const ponderon::TWeighingRequest& request,
                               const ponderon::TNucleotide& firstStrand) {
  if (!massesSource_) massesSource_ = std::make_shared<TMassesSource>();
  massesSource_->rules = ponderon::ReadRequest(request);
  massesSource_->strandType = request.strandType;
  massesSource_->firstStrand = firstStrand;
}

void TfPonderon::MassesOutOfDate() {
  if (fMasses != nullptr) fMasses->SetOutOfDate();
}

void TfPonderon::mExtrasMassesClick() {
  if (!Calculated || !massesSource_) return;
  const TMassesSource& source = *massesSource_;
  ponderon::TRecord record;
  switch (source.rules.kind) {
    case ponderon::MoleculeKind::Formula:
      record = Molecule;
      break;
    case ponderon::MoleculeKind::Nucleotide:
      record = Nucleotide;
      break;
    case ponderon::MoleculeKind::Protein:
      record = Protein;
      break;
  }
  const ponderon::TTableView tables{ElementTable, DnaTable, RnaTable, AminoAcidTable};
  ponderon::TOutcome<ponderon::TMoleculeMasses> masses =
      ponderon::MoleculeMasses({source.rules, record, source.firstStrand, tables, ResultWeight},
                               source.formulas, {.mostAbundant = true, .pattern = true});

  const std::uint64_t length = Length(record, source.firstStrand);
  // A double strand's InputText holds its partner after it; the title names
  // the given strand.
  std::string name = InputText;
  if (source.rules.kind == ponderon::MoleculeKind::Nucleotide && name.size() > length) name.resize(length);
  const std::string title =
      ponderon::MassesTitle(source.rules.kind, source.strandType, name, length, separators_.thousands);

  // Other ends or labels weigh the same record again, with the rules and
  // tables of this Calculate.
  TMassesRemeasure remeasure;
  remeasure.dna = source.rules.strand.dna;
  remeasure.weigh = [rules = source.rules, record, firstStrand = source.firstStrand, tables,
                     weight = ResultWeight, kept = massesSource_](const ponderon::TStrandEnds& ends,
                                                                  const ponderon::TLabelRequest& labels) {
    ponderon::TMassesRequest request{rules, record, firstStrand, tables, weight};
    request.ends = ends;
    request.labels = labels;
    return ponderon::MoleculeMasses(request, kept->formulas, {.mostAbundant = true, .pattern = true});
  };

  if (fMasses == nullptr) fMasses = new TfMasses(this);
  fMasses->Present(title, std::move(masses), separators_, std::move(remeasure));
}
