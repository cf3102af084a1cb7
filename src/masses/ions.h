// The ions a mass spectrometer sees of a molecule: adducts such as [M+H]+,
// [M+Na]+, [M+Cl]- or [2M+H]+, written as users write them, and their m/z
// from the monoisotopic and the most abundant mass. Each ion's atoms are the
// molecule's (times the multimer) with the adduct's added or taken away; its
// charge takes or gives electrons, whose mass is counted.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "masses/charge.h"
#include "masses/elemental_formula.h"
#include "masses/isotope_pattern.h"
#include "masses/labels.h"
#include "masses/outcome.h"
#include "masses/profile.h"

namespace ponderon {

// The most [M+zH]z+ and [M-zH]z- ions of the ladder, and the bounds of a
// user's own adduct.
inline constexpr int kLadderCharges = 10;
inline constexpr int kMaxIonCharge = 1000;
inline constexpr int kMaxMultimer = 100;

struct TAdductGroup {
  std::string Text;               // as written: "Na", "2H", "HCOO"
  std::vector<TAtomCount> Atoms;  // the group's atoms times its count, each > 0
  bool Removed = false;           // "-H": taken away
};

struct TAdduct {
  std::string Name;  // "[M+Na]+", "[2M+H]+", "[M-2H]2-"
  int Multimer = 1;  // the n of nM
  int Charge = 1;    // with its sign, never 0
  std::vector<TAdductGroup> Groups;

  // The atoms the ion gains besides n x M, a count below 0 for those it loses.
  std::vector<TAtomCount> Change() const;
};

// "[M+H]+", "[2M-H]-", "[M+H+Na]2+", "[M]+": the name of an adduct.
std::string AdductName(int multimer, const std::vector<TAdductGroup>& groups, int charge);

// The common adducts: [M+H]+, [M+Na]+, [M+K]+, [M+NH4]+, [M+2H]2+,
// [M+H+Na]2+, [M+3H]3+, [2M+H]+, [2M+Na]+, then [M-H]-, [M+Cl]-, [M+HCOO]-,
// [M+CH3COO]-, [M-2H]2-, [2M-H]-.
const std::vector<TAdduct>& CommonAdducts();

// [M+zH]z+ (or [M-zH]z- when `negative`) for z = 1 to `maxCharge`.
std::vector<TAdduct> ProtonLadder(bool negative, int maxCharge = kLadderCharges);

// The common adducts, then the ladders of both signs to z = 10 without the
// ions already among them.
std::vector<TAdduct> AllAdducts();

// Reads an ion as users write it: "M+H", "[M+Na]+", "2M+H", "M-2H", "M+H+Na",
// "[M+2H]2+", "[M+H-H2O]+", "[M]+", "[M+Fe]3+". A group is an optional count
// and a formula (element symbols with counts); a "−" (U+2212) reads as "-".
// The charge after "]" is taken as given; without it, it comes from the
// groups: +1 for each H, Li, Na, K, NH4 added, -1 for each H taken away and
// each F, Cl, Br, I, HCOO, CH3COO added. Fails, saying what is wrong, for
// text of another shape, an element without isotope data, a charge that the
// groups cannot carry ("[M+H]2-") or that cannot be worked out ("M+H2O"), a
// charge past 1000 and a multimer past 100.
TOutcome<TAdduct> ParseAdduct(std::string_view text);

// A list of ions split by commas or blanks, or "all" for AllAdducts. Fails
// for an empty list and for the first ion that does not read, naming it.
TOutcome<std::vector<TAdduct>> ParseAdducts(std::string_view text);

struct TIon {
  std::string Name;
  int Charge = 0;
  TLabelledFormula Formula;     // the ion's atoms, labels included
  double MonoisotopicMz = 0.0;  // each atom its most abundant (or its label's) isotope
  double MostAbundantMz = std::numeric_limits<double>::quiet_NaN();  // of the ion's tallest peak
  std::string MostAbundantMessage;                                   // why there is none, when asked for
  std::int64_t Nominal = 0;  // the monoisotopic ion's mass numbers added up

  // (mass - charge x electron) / |charge|: the m/z of an ion of this charge
  // whose atoms weigh `mass`.
  double MzOf(double mass) const;
};

// The ion of `adduct` of the molecule, its most abundant m/z too when
// `mostAbundant`. Fails for an ion that would take away atoms the molecule
// does not have ("[M-H]- needs 1 atom of H; the molecule has none") and as
// ExactMasses does; the most abundant m/z alone failing leaves a message.
TOutcome<TIon> IonOf(const TLabelledFormula& molecule, const TAdduct& adduct, bool mostAbundant);

// A peak of an ion's pattern at its m/z.
struct TIonPeak {
  std::int64_t Nucleons = 0;  // the nominal mass of the ion's atoms (not of the molecule)
  double Mz = 0.0;
  double Probability = 0.0;
  double Abundance = 0.0;  // as in the pattern it comes from
};

// The aggregated pattern of the ion's own atoms, abundances in % of the
// tallest. Fails as AggregatedPattern does.
TOutcome<std::vector<TIonPeak>> IonPeaks(const TIon& ion, double threshold = kPatternThreshold);

// The fine structure of the ion at one nominal mass of its atoms, as
// NominalFineStructure gives it.
TOutcome<std::vector<TIonPeak>> IonFineStructure(const TIon& ion, std::int64_t nucleons, double threshold,
                                                 std::size_t maxPeaks = kMaxFinePeaks);

// The m/z and abundance of each peak: what ProfileOf draws.
std::vector<TStick> SticksOf(const std::vector<TIonPeak>& peaks);

// IonPeaks as sticks.
TOutcome<std::vector<TStick>> IonSticks(const TIon& ion, double threshold = kPatternThreshold);

}  // namespace ponderon
