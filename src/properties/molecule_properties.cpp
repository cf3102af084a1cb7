#include "properties/molecule_properties.h"

#include <algorithm>

#include "common/number_format.h"

namespace ponderon {

namespace {

std::optional<double> ElementWeight(const TPonderons& elements, std::string_view symbol) {
  for (const TPonderon& row : elements)
    if (row.Symbol == symbol) return row.Weight;
  return std::nullopt;
}

}  // namespace

std::optional<double> WaterWeight(const TPonderons& elements) {
  const std::optional<double> h = ElementWeight(elements, "H");
  const std::optional<double> o = ElementWeight(elements, "O");
  if (!h || !o) return std::nullopt;
  return 2.0 * *h + *o;
}

TMoleculeProperties ReadProperties(const TMoleculeRules& rules, const TRecord& record,
                                   std::string_view inputText, std::uint64_t strandLength,
                                   const TTableView& tables, double weight) {
  TMoleculeProperties m;
  m.kind = rules.kind;
  m.weight = weight;
  if (const auto* protein = std::get_if<TProtein>(&record); protein && rules.kind == MoleculeKind::Protein) {
    m.protein = ProfileProtein(rules.code, *protein, inputText, tables.AminoAcidTable);
    if (const std::optional<double> water = WaterWeight(tables.ElementTable); water && weight > 0.0)
      m.chainMass = weight + *water;
  }
  if (rules.kind == MoleculeKind::Nucleotide) {
    m.oligo = ProfileOligo(inputText.substr(0, std::min<std::uint64_t>(strandLength, inputText.size())));
    m.acid = rules.strand.dna ? NucleicAcid::Dna : NucleicAcid::Rna;
    m.doubleStrand = rules.strand.doubleStrand;
  }
  return m;
}

std::uint64_t StrandLength(const TNucleotide& firstStrand) {
  std::uint64_t length = 0;
  for (int e = 1; e <= firstStrand.Count; ++e)
    length += static_cast<std::uint64_t>(firstStrand.Bases[static_cast<std::size_t>(e)].Count);
  return length;
}

TMoleculeProperties ReadProperties(const TMoleculeRules& rules, const TWeighing& weighing,
                                   const TTableView& tables) {
  return ReadProperties(rules, weighing.record, weighing.inputText, StrandLength(weighing.firstStrand),
                        tables, ShownWeight(weighing.weight, weighing.exactWeight));
}

}  // namespace ponderon
