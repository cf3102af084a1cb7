// The molecule of a weighing as the lab figures read it: a protein's
// profile and the mass of its free chain, or an oligonucleotide's first
// strand profiled, with its kind and strands.
#pragma once

#include <optional>
#include <string_view>

#include "properties/melting.h"
#include "properties/oligo_extinction.h"
#include "properties/oligo_profile.h"
#include "properties/protein_properties.h"
#include "weighing/weighing.h"

namespace ponderon {

struct TMoleculeProperties {
  MoleculeKind kind = MoleculeKind::Formula;
  double weight = 0.0;  // as the window shows it
  std::optional<TProteinProfile> protein;
  std::optional<double> chainMass;  // a protein's residues and one water
  std::optional<TOligoProfile> oligo;
  NucleicAcid acid = NucleicAcid::Dna;
  bool doubleStrand = false;
};

// Two H and one O of the element table; nothing when either is missing.
std::optional<double> WaterWeight(const TPonderons& elements);

// `inputText` is the weighing's text (for a double strand, the given strand
// followed by its partner); `strandLength` the given strand's bases.
TMoleculeProperties ReadProperties(const TMoleculeRules& rules, const TRecord& record,
                                   std::string_view inputText, std::uint64_t strandLength,
                                   const TTableView& tables, double weight);

// The same for a weighing of the one weighing call.
TMoleculeProperties ReadProperties(const TMoleculeRules& rules, const TWeighing& weighing,
                                   const TTableView& tables);

// The bases of an oligonucleotide's given strand.
std::uint64_t StrandLength(const TNucleotide& firstStrand);

// A double strand pairs two equal strands; a single one is in excess.
inline Pairing PairingOf(const TMoleculeProperties& m) {
  return m.doubleStrand ? Pairing::DoubleStrand : Pairing::SingleInExcess;
}

}  // namespace ponderon
