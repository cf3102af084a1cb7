// Isotope patterns of a molecule from its elemental formula: the aggregated
// pattern (one peak per nominal mass, as a spectrometer of unit resolution
// sees it), the most abundant mass, and the fine structure (one peak per
// isotopic composition). Isotopes and the subisotopologue distributions come
// from IsoSpec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "masses/elemental_formula.h"
#include "masses/outcome.h"

namespace ponderon {

struct TIsotopePeak {
  std::int64_t Nucleons = 0;  // nominal mass of the peak: the mass numbers added up
  double Mass = 0.0;          // u; for an aggregated peak, the probability-weighted mean of its molecules
  double Probability = 0.0;   // fraction of all molecules
  double Abundance = 0.0;     // % of the tallest peak; in a fine structure, of the most probable
                              // composition, also when only one nominal mass is kept
};

struct TIsotopePattern {
  std::vector<TIsotopePeak> Peaks;  // lightest first
  std::size_t Tallest = 0;          // index of the tallest peak in Peaks (the lighter of equals); 0 when none
};

// The default threshold: peaks of at least 0.1 % of the tallest.
inline constexpr double kPatternThreshold = 0.001;

// The aggregated pattern: every nominal mass with at least `threshold` x the
// tallest one's probability (0 <= threshold < 1), its abundance scaled so
// that the tallest is 100. Fails for an empty formula, an element without
// isotope data, a threshold out of range, and a molecule so large that its
// peaks would spread over more than kMaxPatternWidth mass units.
TOutcome<TIsotopePattern> AggregatedPattern(const TFormula& formula, double threshold = kPatternThreshold);

// The probability-weighted mass of the tallest aggregated peak. Fails as
// AggregatedPattern does.
TOutcome<double> MostAbundantMass(const TFormula& formula);

// The width (8 standard deviations of the nucleon number, nearly every
// molecule) beyond which no pattern is computed.
inline constexpr double kMaxPatternWidth = 4000;

// Work limits of the fine structure, past which it fails with a message
// instead of running for minutes: the peaks it keeps by default (a caller
// may allow from 1 to kMaxFinePeakCap), and the compositions it looks at.
inline constexpr std::size_t kMaxFinePeaks = 1'000'000;
inline constexpr std::size_t kMaxFinePeakCap = 10'000'000;
inline constexpr std::size_t kMaxFineVisits = 20'000'000;

// The fine structure: every isotopic composition with at least `threshold` x
// the probability of the most probable one (0 < threshold < 1), its
// abundance scaled so that the most probable one is 100; with `nucleons`,
// only the compositions of that nominal mass. Uses IsoSpec's threshold
// generator over the whole molecule. Fails as AggregatedPattern does, for
// more than about 10^7 atoms of one element, for more than `maxPeaks` peaks,
// and past the work limits; each message says which of the threshold and the
// peak cap to change.
TOutcome<TIsotopePattern> FineStructure(const TFormula& formula, double threshold,
                                        std::optional<std::int64_t> nucleons = std::nullopt,
                                        std::size_t maxPeaks = kMaxFinePeaks);

// Why a fine structure cannot be had with this threshold and peak cap, or
// nothing when both are in range.
std::optional<std::string> FineLimitsRefusal(double threshold, std::size_t maxPeaks);

// "0.0001", "1e-07": a threshold as the messages write it.
std::string ThresholdText(double threshold);

}  // namespace ponderon
