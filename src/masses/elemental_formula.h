// Elemental formulas with 64-bit counts: Hill order, Hill text, and summing
// formulas with checked arithmetic, so that a genome's atoms are counted
// exactly and an overflow is a message, never a wrong count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/formula.h"
#include "masses/outcome.h"

namespace ponderon {

struct TAtomCount {
  std::string Symbol;
  std::int64_t Count = 0;

  friend bool operator==(const TAtomCount&, const TAtomCount&) = default;
};

// A molecule's atoms: each symbol once, in Hill order (C, then H, then the
// others alphabetically; without carbon all alphabetically, H among them),
// every count at least 1. An empty formula has no atoms.
struct TFormula {
  std::vector<TAtomCount> Atoms;

  bool Empty() const { return Atoms.empty(); }
  friend bool operator==(const TFormula&, const TFormula&) = default;
};

// Whether symbol a comes before symbol b in a formula's Hill order; `carbon`
// says whether the formula holds carbon.
bool HillBefore(std::string_view a, std::string_view b, bool carbon);

// "C2H6O": each symbol followed by its count when the count is not 1.
std::string HillText(const TFormula& formula);

// Adds up atom counts (a residue's formula times its count, an end group that
// takes atoms away) and gives the Hill formula of the sum.
class TFormulaSum {
public:
  // Adds `times` x each count of `atoms`; symbols may repeat and counts may be
  // negative. Returns false, and keeps failing, once a count leaves the
  // 64-bit range.
  bool Add(const std::vector<TAtomCount>& atoms, std::int64_t times = 1);
  bool Add(const TFormula& formula, std::int64_t times = 1) { return Add(formula.Atoms, times); }

  // The Hill formula; symbols whose count sums to 0 are left out. Fails when
  // a count overflowed or ended below 0.
  TOutcome<TFormula> Result() const;

private:
  std::vector<TAtomCount> atoms_;    // first-seen order, one entry per symbol
  std::vector<std::uint32_t> keys_;  // each symbol's ShortKey, beside it
  bool overflow_ = false;
};

// A text of up to three bytes packed with its length into one number, so
// that the symbols and codes met per record compare as integers; kLongKey
// for a longer text, which then compares as text.
inline constexpr std::uint32_t kLongKey = 0xFFFFFFFFu;
inline std::uint32_t ShortKey(std::string_view text) {
  if (text.size() > 3) return kLongKey;
  std::uint32_t key = static_cast<std::uint32_t>(text.size()) << 24;
  for (std::size_t i = 0; i < text.size(); ++i)
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return key;
}

// The formula of a parsed chemical formula (CH3-CH2-OH gives C2H6O).
TFormula FormulaOf(const TMolecule& molecule);

inline constexpr const char* kTooManyAtomsMessage = "The molecule has too many atoms to be counted";

}  // namespace ponderon
