// The lightest and heaviest weight a molecule could have if each uncertain
// code stood for one of the bases or residues it may mean (IUPAC: r = a or g,
// n = any base, B = D or N, Z = E or Q, J = I or L, X = any of the twenty).
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "common/exact_decimal.h"
#include "common/options.h"
#include "data/reference_tables.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"

namespace ponderon {

// What an uncertain code may stand for: one-letter base codes (with t when
// `dna`, else u), one-letter or three-letter amino-acid codes. Empty for a
// code that is no ambiguity code.
std::vector<std::string_view> NucleotideMeanings(char code, bool dna);
std::vector<std::string_view> ProteinMeanings(std::string_view code);

// No weight: a failed molecule, or a bound that cannot be known.
inline constexpr double kNoWeight = std::numeric_limits<double>::quiet_NaN();

struct TWeightRange {
  std::uint64_t uncertain = 0;  // occurrences of uncertain codes
  double minWeight = kNoWeight;
  double maxWeight = kNoWeight;
  // The exact decimal sums of the two bounds, when known.
  TExactSum exactMin, exactMax;
};

// The range for a record that weighed without an invalid code. Each
// uncertain code is replaced by its lightest and by its heaviest meaning that
// the table holds, and the record is weighed again as the window weighs it
// (end corrections included). In a double strand an uncertain code and the
// uncertain code across from it stand for one base pair (an n and its
// partner n for a·t or c·g, never c·c). NaN bounds when an uncertain code
// has no meaning in the table. Without uncertain codes both bounds are
// `weight` with its exact sum `exact`.
TWeightRange NucleotideRange(const TStrandType& strand, const TNucleotide& record, const TPonderons& table,
                             const TOptions& options, double weight, const TExactSum& exact = {});
TWeightRange ProteinRange(const TCodeKind& codeKind, const TProtein& record, const TPonderons& table,
                          const TOptions& options, double weight, const TExactSum& exact = {});

}  // namespace ponderon
