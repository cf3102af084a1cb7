// Extras, "Properties…": the lab figures of the molecule of the last
// Calculate that showed a weight, in a window of its own that greys as soon
// as an input box changes.
#include <QComboBox>
#include <algorithm>

#include "app/main_window.h"
#include "properties/molecule_properties.h"
#include "ui/masses_rules.h"
#include "ui/properties_rules.h"
#include "ui/properties_window.h"

void TfPonderon::PropertiesOutOfDate() {
  if (fProperties != nullptr) fProperties->SetOutOfDate();
}

void TfPonderon::mExtrasPropertiesClick() {
  if (!Calculated || !weighed_) return;
  const ponderon::TMoleculeRules rules = ponderon::ReadRequest(*weighed_);
  const ponderon::TTableView tables{ElementTable, DnaTable, RnaTable, AminoAcidTable};
  ponderon::TRecord record;
  std::uint64_t length = 0;
  switch (rules.kind) {
    case ponderon::MoleculeKind::Formula:
      record = Molecule;
      break;
    case ponderon::MoleculeKind::Nucleotide:
      record = Nucleotide;
      // Every base has a partner, so a double strand's text is twice the
      // given strand.
      length = rules.strand.doubleStrand ? InputText.size() / 2 : InputText.size();
      break;
    case ponderon::MoleculeKind::Protein:
      record = Protein;
      for (int e = 1; e <= Protein.Count; ++e)
        length += static_cast<std::uint64_t>(Protein.AminoAcids[static_cast<std::size_t>(e)].Count);
      break;
  }
  const double weight = ponderon::ShownWeight(ResultWeight, resultExact_);
  ponderon::TMoleculeProperties molecule =
      ponderon::ReadProperties(rules, record, InputText, length, tables, weight);

  // A double strand's InputText holds its partner after it; the title names
  // the given strand, by its first characters only: a genome is not copied
  // for them (four bytes a character at the most, and one more to show the
  // cut).
  std::size_t named = InputText.size();
  if (rules.kind == ponderon::MoleculeKind::Nucleotide) named = std::min<std::size_t>(named, length);
  const std::string name = InputText.substr(0, std::min(named, 4 * ponderon::kTitleSequenceChars + 4));
  const std::string title =
      ponderon::PropertiesTitle(rules.kind, weighed_->strandType, name, length, separators_.thousands);
  if (fProperties == nullptr) fProperties = new TfProperties(this);
  fProperties->Present(title, std::move(molecule), separators_);
}
