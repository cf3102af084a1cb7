// The isotope pattern as an instrument of finite resolving power draws it:
// each stick a Gaussian whose full width at half height is m/z / R, summed
// into one curve, sampled at a bounded number of points, with the apexes of
// the curve found on the curve itself (not on its samples).
#pragma once

#include <cstddef>
#include <vector>

#include "masses/outcome.h"

namespace ponderon {

// How the resolving power changes with m/z: as an Orbitrap's, R falling with
// the square root of m/z, or constant, as a time-of-flight instrument's.
enum class TResolutionScaling { Orbitrap, Constant };

struct TResolution {
  double Power = 60'000;  // R at ReferenceMz
  double ReferenceMz = 400;
  TResolutionScaling Scaling = TResolutionScaling::Orbitrap;

  double At(double mz) const;                           // R at this m/z
  double Fwhm(double mz) const { return mz / At(mz); }  // the peak's width at half height
};

struct TStick {
  double Mz = 0.0;
  double Intensity = 0.0;
};

struct TProfile {
  // The curve, by m/z: peaks of lone sticks as tall as their sticks. Each
  // group of overlapping peaks is sampled finely enough to draw (a quarter of
  // a standard deviation) unless that takes more points than allowed; then
  // the steps grow alike, or, past that, the curve is sampled evenly.
  std::vector<TStick> Points;
  // The local maxima of the curve at least kApexShare of the tallest, by m/z.
  std::vector<TStick> Apexes;
};

inline constexpr std::size_t kProfilePoints = 4096;
inline constexpr std::size_t kMinProfilePoints = 16;
inline constexpr std::size_t kMaxProfilePoints = 1'000'000;
inline constexpr double kApexShare = 0.001;
inline constexpr double kMinResolvingPower = 100;
inline constexpr double kMaxResolvingPower = 100'000'000;

// Fails for no stick of positive intensity, a stick at an m/z that is not
// positive, a resolving power outside 100 to 10^8, a reference m/z that is
// not positive, and a number of points outside 16 to 10^6.
TOutcome<TProfile> ProfileOf(const std::vector<TStick>& sticks, const TResolution& resolution,
                             std::size_t maxPoints = kProfilePoints);

}  // namespace ponderon
