#include "masses/profile.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ponderon {

namespace {

// FWHM = 2 sqrt(2 ln 2) sigma.
const double kSigmaPerFwhm = 1.0 / (2.0 * std::sqrt(2.0 * std::log(2.0)));
// Samples go out to kDrawReach standard deviations from each peak (exp(-12.5)
// of its top); the curve sums each peak out to kReach (exp(-40.5)), so that
// cutting its tails leaves no step that looks like a maximum.
constexpr double kDrawReach = 5.0;
constexpr double kReach = 9.0;
// Two maxima with no dip deeper than this share of the lower between them
// are one: the top of a merged group is flat to within rounding.
constexpr double kDipShare = 1e-6;
constexpr double kStepsPerSigma = 4.0;
// The finest grid the apexes are looked for on, at most.
constexpr std::size_t kMaxApexGrid = 4'000'000;
constexpr int kRefinements = 60;

struct TPeak {
  double mz, height, sigma;
};

struct TCluster {
  double low, high, sigma;  // sigma: the narrowest peak's
};

// The summed curve, each peak reaching kReach sigma; evaluated at rising m/z
// it keeps a window of the peaks that reach there.
class TCurve {
public:
  explicit TCurve(std::vector<TPeak> peaks) : peaks_(std::move(peaks)) {
    for (const TPeak& p : peaks_) reach_ = std::max(reach_, kReach * p.sigma);
  }
  double At(double mz) const {
    const auto first = std::lower_bound(peaks_.begin(), peaks_.end(), mz - reach_,
                                        [](const TPeak& p, double m) { return p.mz < m; });
    double sum = 0.0;
    for (auto it = first; it != peaks_.end() && it->mz <= mz + reach_; ++it) {
      const double d = (mz - it->mz) / it->sigma;
      if (std::fabs(d) <= kReach) sum += it->height * std::exp(-0.5 * d * d);
    }
    return sum;
  }
  const std::vector<TPeak>& Peaks() const { return peaks_; }

private:
  std::vector<TPeak> peaks_;  // by m/z
  double reach_ = 0.0;
};

std::vector<TCluster> Clusters(const std::vector<TPeak>& peaks) {
  std::vector<TCluster> clusters;
  for (const TPeak& p : peaks) {
    const double low = p.mz - kDrawReach * p.sigma, high = p.mz + kDrawReach * p.sigma;
    if (!clusters.empty() && low <= clusters.back().high) {
      clusters.back().high = std::max(clusters.back().high, high);
      clusters.back().sigma = std::min(clusters.back().sigma, p.sigma);
    } else {
      clusters.push_back({low, high, p.sigma});
    }
  }
  return clusters;
}

// The m/z of the samples: each cluster at its own step times `stretch`, or,
// with no stretch that fits, `count` even steps over everything.
std::vector<double> Grid(const std::vector<TCluster>& clusters, std::size_t count) {
  double wanted = 0.0;
  for (const TCluster& c : clusters) wanted += (c.high - c.low) / (c.sigma / kStepsPerSigma) + 1.0;
  std::vector<double> grid;
  if (3 * clusters.size() <= count) {
    const double stretch = std::max(1.0, wanted / static_cast<double>(count - 2 * clusters.size()));
    for (const TCluster& c : clusters) {
      const double step = stretch * c.sigma / kStepsPerSigma;
      const auto steps = static_cast<std::size_t>(std::ceil((c.high - c.low) / step));
      const std::size_t n = std::max<std::size_t>(steps, 2);
      for (std::size_t k = 0; k <= n; ++k)
        grid.push_back(c.low + (c.high - c.low) * static_cast<double>(k) / static_cast<double>(n));
    }
    if (grid.size() <= count) return grid;
    grid.clear();
  }
  const double low = clusters.front().low, high = clusters.back().high;
  for (std::size_t k = 0; k < count; ++k)
    grid.push_back(low + (high - low) * static_cast<double>(k) / static_cast<double>(count - 1));
  return grid;
}

// The maximum of the curve between a and c, around b where it is highest of
// the three, by golden-section search.
TStick Refined(const TCurve& curve, double a, double c) {
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double x1 = c - ratio * (c - a), x2 = a + ratio * (c - a);
  double f1 = curve.At(x1), f2 = curve.At(x2);
  for (int i = 0; i < kRefinements && c - a > 0.0; ++i) {
    if (f1 < f2) {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + ratio * (c - a);
      f2 = curve.At(x2);
    } else {
      c = x2;
      x2 = x1;
      f2 = f1;
      x1 = c - ratio * (c - a);
      f1 = curve.At(x1);
    }
  }
  const double mz = (a + c) / 2.0;
  return {mz, curve.At(mz)};
}

std::vector<TStick> Apexes(const TCurve& curve, const std::vector<TCluster>& clusters,
                           const std::vector<double>& drawn) {
  std::vector<double> grid;
  double fine = 0.0;
  for (const TCluster& c : clusters) fine += (c.high - c.low) / (c.sigma / kStepsPerSigma) + 3.0;
  if (fine <= static_cast<double>(kMaxApexGrid))
    grid = Grid(clusters, static_cast<std::size_t>(fine) + 3 * clusters.size());
  const std::vector<double>& xs = grid.empty() ? drawn : grid;
  std::vector<double> ys(xs.size());
  for (std::size_t k = 0; k < xs.size(); ++k) ys[k] = curve.At(xs[k]);
  // The grid's maxima, two of them kept apart only by a real dip.
  std::vector<std::size_t> tops;
  std::size_t lowest = 0;  // the lowest sample since the last top kept
  for (std::size_t k = 1; k + 1 < xs.size(); ++k) {
    if (tops.empty() || ys[k] < ys[lowest]) lowest = k;
    if (!(ys[k] > ys[k - 1] && ys[k] >= ys[k + 1])) continue;
    if (!tops.empty() && ys[lowest] >= (1.0 - kDipShare) * std::min(ys[k], ys[tops.back()])) {
      if (ys[k] > ys[tops.back()]) tops.back() = k;
    } else {
      tops.push_back(k);
    }
    lowest = k;
  }
  std::vector<TStick> apexes;
  apexes.reserve(tops.size());
  for (std::size_t k : tops) apexes.push_back(Refined(curve, xs[k - 1], xs[k + 1]));
  double tallest = 0.0;
  for (const TStick& a : apexes) tallest = std::max(tallest, a.Intensity);
  std::erase_if(apexes, [&](const TStick& a) { return a.Intensity < kApexShare * tallest; });
  return apexes;
}

}  // namespace

double TResolution::At(double mz) const {
  if (Scaling == TResolutionScaling::Constant) return Power;
  return Power * std::sqrt(ReferenceMz / mz);
}

TOutcome<TProfile> ProfileOf(const std::vector<TStick>& sticks, const TResolution& resolution,
                             std::size_t maxPoints) {
  using Result = TOutcome<TProfile>;
  if (!(resolution.Power >= kMinResolvingPower && resolution.Power <= kMaxResolvingPower))
    return Result::Failed("The resolving power must lie from 100 to 100000000");
  if (!(resolution.ReferenceMz > 0.0 && std::isfinite(resolution.ReferenceMz)))
    return Result::Failed("The m/z at which the resolving power holds must be above 0");
  if (maxPoints < kMinProfilePoints || maxPoints > kMaxProfilePoints)
    return Result::Failed("A profile takes from " + std::to_string(kMinProfilePoints) + " to " +
                          std::to_string(kMaxProfilePoints) + " points");
  std::vector<TPeak> peaks;
  for (const TStick& s : sticks) {
    if (!(s.Mz > 0.0 && std::isfinite(s.Mz)))
      return Result::Failed("A peak of the profile lies at no m/z above 0");
    if (s.Intensity > 0.0 && std::isfinite(s.Intensity))
      peaks.push_back({s.Mz, s.Intensity, resolution.Fwhm(s.Mz) * kSigmaPerFwhm});
  }
  if (peaks.empty()) return Result::Failed("The profile has no peak to draw");
  std::sort(peaks.begin(), peaks.end(), [](const TPeak& a, const TPeak& b) { return a.mz < b.mz; });
  const std::vector<TCluster> clusters = Clusters(peaks);
  const TCurve curve(std::move(peaks));

  TProfile profile;
  const std::vector<double> grid = Grid(clusters, maxPoints);
  profile.Points.reserve(grid.size());
  for (double mz : grid) profile.Points.push_back({mz, curve.At(mz)});
  profile.Apexes = Apexes(curve, clusters, grid);
  return Result::Of(std::move(profile));
}

}  // namespace ponderon
