#include "batch/row_composition.h"

namespace ponderon {

TComposition CompositionOf(const TBatchRow& row, const TWeighingRequest& request,
                           const TReferenceTables& tables) {
  TCompositionInput input;
  input.kind = request.kind;
  input.molecule = std::get_if<TMolecule>(&row.record);
  input.nucleotide = std::get_if<TNucleotide>(&row.record);
  input.protein = std::get_if<TProtein>(&row.record);
  // A record of another kind, or none, gives the table of an empty record.
  static const TMolecule kNoMolecule;
  static const TNucleotide kNoNucleotide;
  static const TProtein kNoProtein;
  if (input.molecule == nullptr) input.molecule = &kNoMolecule;
  if (input.nucleotide == nullptr) input.nucleotide = &kNoNucleotide;
  if (input.protein == nullptr) input.protein = &kNoProtein;
  input.elementTable = &tables.ElementTable;
  input.dnaTable = &tables.DnaTable;
  input.rnaTable = &tables.RnaTable;
  input.aminoAcidTable = &tables.AminoAcidTable;
  input.strandType = request.strandType;
  input.codeKind = request.codeKind;
  input.inputText = row.inputText;
  return BuildCompositionRows(input);
}

}  // namespace ponderon
