// The nominal isotope distribution of a molecule as a power series. When each
// element's lightest isotope is also its most abundant and its heavier ones
// are rare (C, H, N, O, P, S, Si and the one-isotope elements), the
// distribution's generating function is exp(sum over the elements of count x
// log of the element's own), and a short recurrence gives its probabilities
// one nominal mass after the other, from the lightest up. The most abundant
// mass then needs only the masses up to the tallest peak (a few dozen steps
// for a protein) and a pattern those up to where the tail is negligible, and
// both see the very same numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "masses/isotopes.h"
#include "masses/nominal_distribution.h"

namespace ponderon {

struct TIsotopeCount {
  const TElementIsotopes* element = nullptr;
  std::int64_t count = 0;
};

// Past this much work (steps x terms a step) a molecule is left to the
// element distributions.
inline constexpr double kMaxSeriesWork = 2e7;

class TNominalSeries {
public:
  // The series of the molecule, or nothing when it does not apply: an
  // element whose lightest isotope is not its most abundant or whose heavier
  // isotopes are too common for the series to stay exact, or a molecule so
  // large that the series would cost more than kMaxSeriesWork.
  static std::optional<TNominalSeries> Of(const std::vector<TIsotopeCount>& elements);

  // Every nominal mass down to kNominalCutoff of the tallest, trimmed at
  // both ends as the element distributions are.
  TNominalDistribution Distribution() const;

  struct TTallest {
    std::int64_t nucleons = 0;
    double probability = 0.0;
    double massSum = 0.0;  // probability x the mean mass of its molecules
  };
  // The tallest nominal mass (the lighter of equals), with the same numbers
  // Distribution gives for it, found without going further than a bound on
  // the tail shows is needed.
  TTallest Tallest() const;

  // The terms of each element's series kept at most.
  static constexpr std::size_t kMaxTerms = 64;

private:
  class TSteps;

  // j a_j of the molecule's series from j = kMaxTerms down to 1, and h_j
  // from j = 1.
  std::array<double, kMaxTerms> reversedA_{}, h_{};
  std::size_t terms_ = 0;
  std::int64_t lightest_ = 0;           // nucleons of the lightest molecule
  double lightestMass_ = 0.0;           // its mass, u
  double logLightest_ = 0.0;            // natural log of its probability
  double mean_ = 0.0, variance_ = 0.0;  // of the neutrons over the lightest
  double widest_ = 0.0;                 // the most neutrons one atom adds
  double heaviest_ = 0.0;               // the most neutrons the molecule can add
};

}  // namespace ponderon
