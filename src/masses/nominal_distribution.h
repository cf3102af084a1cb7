// Isotope distributions by nucleon number: the probability of each nominal
// mass and the probability-weighted mass of the molecules in it. IsoSpec
// gives each element's distribution (its subisotopologues, grouped here by
// nucleon number); the molecule's is their combination, a sum over pairs of
// nominal masses, so a pattern costs what its few hundred nominal masses cost
// and not what its countless isotopologues would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "masses/isotopes.h"
#include "masses/outcome.h"

namespace ponderon {

struct TNominalDistribution {
  std::int64_t First = 0;           // nucleon number of bin 0
  std::vector<double> Probability;  // per bin
  std::vector<double> MassSum;      // per bin: probability x mass, summed (u)
};

// Nominal masses whose probability is below this fraction of the tallest are
// dropped from the ends of every distribution: far below any peak shown, and
// they keep the work bounded.
inline constexpr double kNominalCutoff = 1e-14;

// Drops the bins at both ends below kNominalCutoff of the tallest.
void TrimNominal(TNominalDistribution& d);

// The distribution of two independent parts of a molecule together.
TNominalDistribution Combine(const TNominalDistribution& a, const TNominalDistribution& b);

// The distribution of `times` >= 1 copies of a part.
TNominalDistribution Power(const TNominalDistribution& part, std::int64_t times);

// An upper estimate of how many subisotopologues of `count` atoms of the
// element lie above `threshold` x the most probable one: the box of the
// isotopes' spreads around it.
double EstimatedSubisotopologues(const TElementIsotopes& element, std::int64_t count, double threshold);

// Subisotopologues below this fraction of the most probable one are left out
// of an element's distribution.
inline constexpr double kElementThreshold = 1e-14;

// Default work limit for one element block: an element whose atoms would
// have more subisotopologues than this is taken in blocks of fewer atoms.
inline constexpr double kBlockSubisotopologues = 131072;

// `count` atoms of the element: one IsoSpec distribution, or blocks of atoms
// whose distributions are combined when one would exceed
// `blockSubisotopologues`. Fails when IsoSpec does.
TOutcome<TNominalDistribution> ElementDistribution(const TElementIsotopes& element, std::int64_t count,
                                                   double blockSubisotopologues = kBlockSubisotopologues);

// The variance of the nucleon number of `count` atoms of the element.
double NucleonVariance(const TElementIsotopes& element, std::int64_t count);

}  // namespace ponderon
