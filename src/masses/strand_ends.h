// The ends of an oligonucleotide strand: a 5' hydroxyl, phosphate or
// triphosphate and a 3' hydroxyl or phosphate, each a row of end_groups.txt.
// Unchosen, a strand has its kind's ends of the DNA or RNA row: DNA 5'-OH and
// 3'-OH, as synthesised; RNA a 5' triphosphate and a 3'-OH, as transcribed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "masses/elemental_formula.h"
#include "masses/formula_files.h"

namespace ponderon {

enum class TFivePrime { Hydroxyl, Phosphate, Triphosphate };
enum class TThreePrime { Hydroxyl, Phosphate };

// The ends chosen for a strand; an end left empty is its kind's.
struct TStrandEnds {
  std::optional<TFivePrime> FivePrime;
  std::optional<TThreePrime> ThreePrime;

  bool Chosen() const { return FivePrime || ThreePrime; }
  friend bool operator==(const TStrandEnds&, const TStrandEnds&) = default;
};

// The key of the end rows in end_groups.txt's Symbol column, and each end's
// code in its Code3 column: OH, P, PPP.
inline constexpr std::string_view kFivePrimeKey = "5'";
inline constexpr std::string_view kThreePrimeKey = "3'";
const char* EndCode(TFivePrime end);
const char* EndCode(TThreePrime end);

// "5'-OH", "5'-phosphate", "5'-triphosphate", "3'-OH", "3'-phosphate".
const char* EndName(TFivePrime end);
const char* EndName(TThreePrime end);

// "oh", "p", "ppp" in any case (for the 3' end "oh" and "p"); nothing for any
// other text.
std::optional<TFivePrime> ParseFivePrime(std::string_view text);
std::optional<TThreePrime> ParseThreePrime(std::string_view text);

// The ends in force for a strand of the kind: the chosen ones, else the
// kind's.
TFivePrime FivePrimeOf(bool isDna, const TStrandEnds& ends);
TThreePrime ThreePrimeOf(bool isDna, const TStrandEnds& ends);

// What the ends add to a strand's residues: the kind's row (DNA or RNA) when
// none is chosen, else the 5' row plus the 3' row. Why not, when
// end_groups.txt lacks a row it needs.
TOutcome<std::vector<TAtomCount>> StrandEndAtoms(const TFormulaRows& endGroups, bool isDna,
                                                 const TStrandEnds& ends);

// "DNA strands: 5'-OH and 3'-OH, H2O-HPO3 in end_groups.txt": the ends in
// force and the formulas of end_groups.txt they come from, for help texts.
std::string EndsInForce(const TFormulaRows& endGroups, bool isDna, const TStrandEnds& ends);

// "RNA strands have RNA 5'ppp 3'OH (H4P2O7) unless an end is chosen; the 5'
// ends add oh OH-HPO3, p OH, ppp H3P2O7, the 3' ends oh H, p H2PO3": what
// end_groups.txt's rows make of the ends, for help texts. A row it lacks is
// "not in the file".
std::string EndChoices(const TFormulaRows& endGroups, bool isDna);

}  // namespace ponderon
