// The lightest and heaviest weight a molecule could have if each uncertain
// code stood for one of the bases or residues it may mean (IUPAC: r = a or g,
// n = any base, B = D or N, Z = E or Q, J = I or L, X = any of the twenty).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "common/exact_decimal.h"
#include "common/options.h"
#include "data/reference_tables.h"
#include "data/table_weighing.h"
#include "nucleotide/nucleotide.h"
#include "nucleotide/nucleotide_counter.h"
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

// The rows of the lightest and of the heaviest meaning of an uncertain code;
// null when the table weighs none of its meanings.
struct TMeaningChoice {
  const TPonderon* low = nullptr;
  const TPonderon* high = nullptr;
};

// For a base pair of an uncertain code and the uncertain code across from
// it: the rows of the lightest and heaviest pair's meaning and of its
// complement.
struct TPairChoice {
  TMeaningChoice meaning, complement;
};

// What each uncertain base code of one table stands for at the lightest and
// at the heaviest, worked out once for the many records weighed against the
// table. It points into the index, which must outlive it.
class TNucleotideMeanings {
public:
  // `rows` indexes the strand type's table by symbol.
  TNucleotideMeanings(const TStrandType& strand, const TRowIndex& rows);

  const TRowIndex& Rows() const { return *rows_; }
  // The table's first row of the code weighs 0.
  bool Uncertain(char code) const { return uncertain_[static_cast<unsigned char>(code)]; }
  // The partner of `code` in the other strand; '\0' when it has none.
  char Partner(char code) const { return static_cast<char>(complement_[static_cast<unsigned char>(code)]); }
  // The code alone, and the code paired with its partner.
  TMeaningChoice Single(char code) const;
  TPairChoice Pair(char code) const;

private:
  const TRowIndex* rows_;
  TByteMap complement_;
  std::array<bool, 256> uncertain_{};
  // 1 + the index of an ambiguity code's choices; 0 for any other byte.
  std::array<unsigned char, 256> slot_{};
  std::vector<TMeaningChoice> singles_;
  std::vector<TPairChoice> pairs_;
};

// The same for amino-acid codes, in the column of the index's key.
class TProteinMeanings {
public:
  explicit TProteinMeanings(const TRowIndex& rows);

  const TRowIndex& Rows() const { return *rows_; }
  bool Uncertain(std::string_view code) const;
  TMeaningChoice Choice(std::string_view code) const;

private:
  const TRowIndex* rows_;
  std::vector<std::pair<std::string_view, TMeaningChoice>> choices_;  // the ambiguity codes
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
// The same with the meanings worked out before, for many records.
TWeightRange NucleotideRange(const TStrandType& strand, const TNucleotide& record,
                             const TNucleotideMeanings& meanings, const TOptions& options, double weight,
                             const TExactSum& exact = {});
// The same from the counts a record is filled from, without the record.
TWeightRange NucleotideRange(const TStrandType& strand, const TBaseTallies& tallies,
                             const TNucleotideMeanings& meanings, const TOptions& options, double weight,
                             const TExactSum& exact = {});
TWeightRange ProteinRange(const TProtein& record, const TProteinMeanings& meanings, const TOptions& options,
                          double weight, const TExactSum& exact = {});

}  // namespace ponderon
