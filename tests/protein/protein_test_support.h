// Helpers shared by the protein tests: records as plain lists, the options,
// a small amino-acid table and the messages of the weighing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "protein/protein.h"

namespace ponderon::test {

using Entries = std::vector<std::pair<std::string, int>>;

inline Entries EntriesOf(const TProtein& protein) {
  Entries entries;
  for (std::size_t e = 1; e < protein.AminoAcids.size(); ++e)
    entries.emplace_back(protein.AminoAcids[e].Code, protein.AminoAcids[e].Count);
  return entries;
}

inline TProtein Record(const Entries& entries) {
  TProtein protein;
  protein.AminoAcids.assign(1, TAminoAcid{});
  for (const auto& [code, count] : entries) protein.AminoAcids.push_back({code, count});
  protein.Count = static_cast<int>(entries.size());
  return protein;
}

inline TOptions Opts(bool aminoAcidLC, bool uncertain) {
  TOptions options;
  options.AminoAcidLC = aminoAcidLC;
  options.Uncertain = uncertain;
  return options;
}

// Weights that are exact in binary, so that sums compare exactly.
inline constexpr double kA = 71.5, kK = 128.25, kM = 131.125, kV = 99.0, kG = 57.0, kQ = 128.5, kS = 87.0;

// Capital symbols, Code3 written capital-small-small, no row for J. G has a
// first row of weight 0, W and the first Q row weigh -1, S has two weighed
// rows, X/Xaa is the uncertain code.
inline const TPonderons& TestTable() {
  static const TPonderons table = {
      {"Alanine", "A", "Ala", kA},
      {"Lysine", "K", "Lys", kK},
      {"Methionine", "M", "Met", kM},
      {"Valine", "V", "Val", kV},
      {"Glycine, not yet known", "G", "Gly", 0.0},
      {"Glycine", "G", "Gly", kG},
      {"Tryptophan, not found", "W", "Trp", -1.0},
      {"Glutamine, not found", "Q", "Gln", -1.0},
      {"Glutamine", "Q", "Gln", kQ},
      {"Serine", "S", "Ser", kS},
      {"Serine, later row", "S", "Ser", 90.0},
      {"any amino acid", "X", "Xaa", 0.0},
  };
  return table;
}

inline Message InvalidAcid(const std::string& code) {
  return {MessageKind::Error, "Invalid data", "Protein contains invalid amino acid " + code + "!"};
}

inline Message UncertainAcids(const std::string& count) {
  return {MessageKind::Warning, "Incomplete data",
          "Calculation doesn't include molecular weight of " + count + " uncertain amino acid(s)!"};
}

}  // namespace ponderon::test
