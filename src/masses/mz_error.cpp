#include "masses/mz_error.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ponderon {

TOutcome<std::vector<TMzError>> MzErrors(double measured, const std::vector<TIon>& ions, bool mostAbundant) {
  using Result = TOutcome<std::vector<TMzError>>;
  if (!(measured > 0.0 && std::isfinite(measured)))
    return Result::Failed("The measured m/z must be a number above 0");
  std::vector<TMzError> errors;
  for (const TIon& ion : ions) {
    const double mz = mostAbundant ? ion.MostAbundantMz : ion.MonoisotopicMz;
    if (!(mz > 0.0 && std::isfinite(mz))) continue;
    const double delta = measured - mz;
    errors.push_back({ion.Name, ion.Charge, mz, delta / mz * 1e6, delta * std::abs(ion.Charge) * 1000.0});
  }
  if (errors.empty()) return Result::Failed("There is no ion m/z to hold the measured m/z against");
  std::stable_sort(errors.begin(), errors.end(), [measured](const TMzError& a, const TMzError& b) {
    return std::fabs(measured - a.Mz) < std::fabs(measured - b.Mz);
  });
  return Result::Of(std::move(errors));
}

}  // namespace ponderon
