// What the protein figures need of a chain: how often each residue occurs and
// which residues are at its ends. Read from the weighing's record, so that a
// chain is never held twice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/reference_tables.h"
#include "protein/protein.h"

namespace ponderon {

struct TProteinProfile {
  std::array<std::uint64_t, 26> residues{};  // by one-letter code, index letter - 'A'
  // Codes that stand for no one-letter residue (a three-letter code the
  // table does not know), as written.
  std::vector<std::string> unknown;
  char nTerminal = '\0';  // one-letter code of the first residue, '\0' when none is known
  char cTerminal = '\0';  // of the last
  std::uint64_t length = 0;

  std::uint64_t Count(char letter) const { return residues[static_cast<std::size_t>(letter - 'A')]; }
};

// The one-letter code of a record's code: the code itself for one-letter
// codes, the table's symbol of its three-letter code otherwise; '\0' when
// there is none.
char ResidueLetter(const TCodeKind& codeKind, std::string_view code, const TPonderons& aminoAcids);

// The profile of a weighed chain: its record and its folded text, from which
// only the first and the last code are taken.
TProteinProfile ProfileProtein(const TCodeKind& codeKind, const TProtein& protein, std::string_view folded,
                               const TPonderons& aminoAcids);

// The first and the last code of a chain read piece by piece (a record of a
// file, folded as it is counted), so that the profile needs no more of it.
class TProteinEnds {
public:
  explicit TProteinEnds(const TCodeKind& codeKind) : width_(codeKind.threeLetters ? 3 : 1) {}
  void Add(const char* data, std::size_t size);
  // Takes over the ends of the pieces right after this one's.
  void Merge(const TProteinEnds& later);
  void Reset() {
    first_.clear();
    last_.clear();
  }
  const std::string& First() const { return first_; }
  const std::string& Last() const { return last_; }

private:
  std::size_t width_;
  std::string first_, last_;
};

// The profile of a chain counted piece by piece.
TProteinProfile ProfileProtein(const TCodeKind& codeKind, const TProtein& protein, const TProteinEnds& ends,
                               const TPonderons& aminoAcids);

// The profile of a chain in one-letter codes, for tests and tools.
TProteinProfile ProfileProteinText(std::string_view oneLetter);

}  // namespace ponderon
