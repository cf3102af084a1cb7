// How far a measured m/z lies from each ion of a list: the error in ppm of
// the ion's m/z and in mDa of its mass, the nearest ion first.
#pragma once

#include <string>
#include <vector>

#include "masses/ions.h"
#include "masses/outcome.h"

namespace ponderon {

struct TMzError {
  std::string Name;  // the ion's
  int Charge = 0;
  double Mz = 0.0;       // the ion's m/z the measured one is held against
  double Ppm = 0.0;      // (measured - Mz) / Mz x 10^6
  double MilliDa = 0.0;  // (measured - Mz) x |charge| x 1000: the error of the ion's mass
};

// Against each ion's monoisotopic m/z, or its most abundant one when
// `mostAbundant` (an ion without one is left out), nearest first (ties in
// list order). Fails for a measured m/z that is not a number above 0 and for
// a list with no ion to hold it against.
TOutcome<std::vector<TMzError>> MzErrors(double measured, const std::vector<TIon>& ions, bool mostAbundant);

}  // namespace ponderon
