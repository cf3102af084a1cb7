#include "masses/nominal_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

namespace ponderon {

namespace {

// Heavier isotopes may be at most this common, as the n-th root of their
// ratio to the lightest for one with n more neutrons (sulfur's is 0.21,
// silicon's 0.18, chlorine's 0.57): an element's series then shrinks at least
// that fast from one term to the next and the recurrence stays exact.
constexpr double kMaxRatio = 0.25;
// The most neutrons over its lightest isotope that an element the series
// takes may have, and the terms of one atom's series kept: enough for a
// count of 10^20 atoms at the largest ratio allowed.
constexpr std::size_t kMaxDegree = 12;
constexpr std::size_t kUnitTerms = TNominalSeries::kMaxTerms;
// Terms whose sum stays below this are left out: beside 1, the size of the
// tallest probability over the smallest one used, they are below a double's
// precision.
constexpr double kNegligible = 1e-17;
// The scaled probabilities grow from that of the lightest molecule, which
// may be far below the smallest double: they are scaled down by 2^600 at a
// time, which changes no digit.
constexpr int kScaleStep = 600;
const double kScaleLimit = std::ldexp(1.0, kScaleStep);
// The series is taken until the tail bound falls below this share of the
// tallest probability so far.
constexpr double kTailShare = 0.5 * kNominalCutoff;
// The tallest peak is final once the tail could not reach this share of it.
constexpr double kTallestMargin = 1.0 - 1e-9;

// What one atom of an element gives the series: with g the ratios of its
// isotopes' abundances to the lightest's by neutrons over it, the terms of
// j x the series of log g (a) and of the mass its heavier isotopes add, over
// g (h): a_j = j g_j - sum of g_m a_(j-m), h_j = shift_j - sum of g_m h_(j-m).
struct TUnitSeries {
  bool usable = false;
  std::size_t degree = 0;
  double logLightest = 0.0;  // of the lightest isotope's abundance
  double mean = 0.0, variance = 0.0;
  std::array<double, kUnitTerms + 1> a{}, h{};
  // The largest |a_i| or |h_i| from i = j on.
  std::array<double, kUnitTerms + 2> tail{};
};

TUnitSeries UnitSeriesOf(const TElementIsotopes& element) {
  TUnitSeries unit;
  const std::vector<TIsotope>& isotopes = element.Isotopes;
  const double lightest = isotopes.front().Abundance;
  const auto degree = static_cast<std::size_t>(isotopes.back().MassNumber - isotopes.front().MassNumber);
  if (element.MostAbundant != 0 || lightest <= 0.5 || degree > kMaxDegree) return unit;
  std::array<double, kMaxDegree + 1> ratio{}, shift{};
  double square = 0.0;
  for (const TIsotope& isotope : isotopes) {
    const auto d = static_cast<std::size_t>(isotope.MassNumber - isotopes.front().MassNumber);
    unit.mean += isotope.Abundance * static_cast<double>(d);
    square += isotope.Abundance * static_cast<double>(d * d);
    if (d == 0) continue;
    ratio[d] = isotope.Abundance / lightest;
    shift[d] = ratio[d] * (isotope.Mass - isotopes.front().Mass);
    if (ratio[d] > std::pow(kMaxRatio, static_cast<double>(d))) return unit;
  }
  for (std::size_t j = 1; j <= kUnitTerms; ++j) {
    double a = j <= degree ? static_cast<double>(j) * ratio[j] : 0.0;
    double h = j <= degree ? shift[j] : 0.0;
    for (std::size_t m = 1; m <= std::min(j - 1, degree); ++m) {
      a -= ratio[m] * unit.a[j - m];
      h -= ratio[m] * unit.h[j - m];
    }
    unit.a[j] = a;
    unit.h[j] = h;
  }
  for (std::size_t j = kUnitTerms; j >= 1; --j)
    unit.tail[j] = std::max({unit.tail[j + 1], std::fabs(unit.a[j]), std::fabs(unit.h[j])});
  unit.usable = true;
  unit.degree = degree;
  unit.logLightest = std::log(lightest);
  unit.variance = std::max(0.0, square - unit.mean * unit.mean);
  return unit;
}

// Every element's, made once: the lookups of many records at once only read.
const TUnitSeries& UnitSeries(const TElementIsotopes& element) {
  static const std::unordered_map<const TElementIsotopes*, TUnitSeries> all = [] {
    std::unordered_map<const TElementIsotopes*, TUnitSeries> made;
    for (char first = 'A'; first <= 'Z'; ++first) {
      for (char second = 'a' - 1; second <= 'z'; ++second) {
        std::string symbol(1, first);
        if (second >= 'a') symbol += second;
        const TElementIsotopes* found = FindIsotopes(symbol);
        if (found != nullptr && found->Isotopes.size() > 1) made.emplace(found, UnitSeriesOf(*found));
      }
    }
    return made;
  }();
  return all.at(&element);
}

// The log of Bernstein's bound on the chance that the neutrons over the
// lightest molecule reach `offset`: each atom adds at most `widest`.
double LogTailBound(double offset, double mean, double variance, double widest) {
  const double t = offset - mean;
  if (t <= 0.0) return 0.0;
  return -0.5 * t * t / (variance + widest * t / 3.0);
}

}  // namespace

// Two doubles added and multiplied as one.
using TPair = double __attribute__((vector_size(16)));

// A vector whose first N elements live in the object: the steps of most
// molecules cost no allocation, which many records of a file weighed on
// many threads at once would otherwise contend for.
template <typename T, std::size_t N>
class TSmallVector {
public:
  void push_back(T value) {
    if (size_ == N) heap_.assign(local_.begin(), local_.end());
    if (size_ < N)
      local_[size_] = value;
    else
      heap_.push_back(value);
    ++size_;
  }
  std::size_t size() const { return size_; }
  T* data() { return size_ <= N ? local_.data() : heap_.data(); }
  const T* data() const { return size_ <= N ? local_.data() : heap_.data(); }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  const T& back() const { return data()[size_ - 1]; }

private:
  std::array<T, N> local_;  // only what was pushed is read
  std::vector<T> heap_;
  std::size_t size_ = 0;
};

// Steps most proteins and oligonucleotides of a few hundred residues take.
constexpr std::size_t kLocalSteps = 256;
// Scales of 2^600 a series kept a factor for; more are made when asked.
constexpr std::size_t kKeptScales = 8;

// The recurrence, one nominal mass a step. With B(z) = exp(sum of a_j z^j /
// j), the probabilities over that of the lightest molecule, k b_k is the sum
// of a_j b_(k-j); the mass sums over b are the lightest mass times b_k and
// the sum of h_j b_(k-j).
class TNominalSeries::TSteps {
public:
  explicit TSteps(const TNominalSeries& series) : series_(series) {
    b_.push_back(1.0);
    scale_.push_back(0);
    const double exponent = std::floor(series.logLightest_ / std::log(2.0));
    lightestExponent_ = static_cast<int>(exponent);
    lightestMantissa_ = std::exp(series.logLightest_ - exponent * std::log(2.0));
  }

  std::size_t Last() const { return b_.size() - 1; }

  // Takes the next nominal mass; returns its probability.
  double Next() {
    const std::size_t k = b_.size();
    const std::size_t count = std::min(k, series_.terms_);
    // a_j b_(k-j) for j = count down to 1: the terms' reversed copy and the
    // values both run forwards, two at a time and in two sums.
    const double* x = series_.reversedA_.data() + (kMaxTerms - count);
    const double* y = b_.data() + (k - count);
    TPair s0 = {0.0, 0.0}, s1 = {0.0, 0.0};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
      TPair x0, x1, y0, y1;
      std::memcpy(&x0, x + i, sizeof x0);
      std::memcpy(&x1, x + i + 2, sizeof x1);
      std::memcpy(&y0, y + i, sizeof y0);
      std::memcpy(&y1, y + i + 2, sizeof y1);
      s0 += x0 * y0;
      s1 += x1 * y1;
    }
    double sum = (s0[0] + s1[0]) + (s0[1] + s1[1]);
    for (; i < count; ++i) sum += x[i] * y[i];
    const double b = sum / static_cast<double>(k);
    b_.push_back(b);
    scale_.push_back(scale_.back());
    const double probability = Probability(k);
    if (b > kScaleLimit) Rescale(count);
    return probability;
  }

  double Probability(std::size_t i) const {
    const auto scale = static_cast<std::size_t>(scale_[i]);
    // The scale's power of two goes into the factor: a multiplication by it
    // changes no digit.
    if (scale >= kKeptScales) return b_[i] * Factor(scale);
    if (factors_[scale] == 0.0) factors_[scale] = Factor(scale);
    return b_[i] * factors_[scale];
  }
  // Taken when asked: the masses of few nominal masses are wanted.
  double MassSum(std::size_t i) const {
    if (b_[i] == 0.0) return 0.0;
    double c = 0.0;
    for (std::size_t j = 1; j <= std::min(i, series_.terms_); ++j) {
      // b_(i-j) as it was when b_i was made from it.
      const int shift = scale_[i - j] - scale_[i];
      const double earlier = shift == 0 ? b_[i - j] : std::ldexp(b_[i - j], kScaleStep * shift);
      c += series_.h_[j - 1] * earlier;
    }
    return Probability(i) * (series_.lightestMass_ + c / b_[i]);
  }

private:
  double Factor(std::size_t scale) const {
    return std::ldexp(lightestMantissa_, kScaleStep * static_cast<int>(scale) + lightestExponent_);
  }

  // The values the next steps read, scaled down together.
  void Rescale(std::size_t count) {
    const std::size_t k = Last();
    for (std::size_t i = k - count; i <= k; ++i) {
      b_[i] = std::ldexp(b_[i], -kScaleStep);
      ++scale_[i];
    }
  }

  const TNominalSeries& series_;
  TSmallVector<double, kLocalSteps> b_;  // per nominal mass over the lightest, scaled by 2^(-600 scale)
  TSmallVector<int, kLocalSteps> scale_;
  double lightestMantissa_ = 1.0;
  int lightestExponent_ = 0;
  mutable std::array<double, kKeptScales> factors_{};  // the probability of b = 1 at each scale; 0: not made
};

std::optional<TNominalSeries> TNominalSeries::Of(const std::vector<TIsotopeCount>& elements) {
  TNominalSeries series;
  struct TUsed {
    const TUnitSeries* unit;
    double count;
    std::size_t terms;
  };
  std::array<TUsed, 16> used{};
  std::size_t parts = 0, terms = 0;
  for (const TIsotopeCount& e : elements) {
    if (e.count <= 0) continue;
    const double count = static_cast<double>(e.count);
    series.lightest_ += e.count * e.element->LightestMassNumber();
    series.lightestMass_ += count * e.element->Isotopes.front().Mass;
    if (e.element->Isotopes.size() == 1) continue;
    const TUnitSeries& unit = UnitSeries(*e.element);
    if (!unit.usable || parts == used.size() || count * unit.tail[kUnitTerms] >= kNegligible)
      return std::nullopt;
    // The tail only shrinks: the terms kept end where it becomes negligible.
    const auto end = std::partition_point(unit.tail.begin() + 1, unit.tail.end(),
                                          [count](double tail) { return count * tail >= kNegligible; });
    const auto kept = static_cast<std::size_t>(end - unit.tail.begin()) - 1;
    used[parts++] = {&unit, count, kept};
    terms = std::max(terms, kept);
    series.logLightest_ += count * unit.logLightest;
    series.mean_ += count * unit.mean;
    series.variance_ += count * unit.variance;
    series.widest_ = std::max(series.widest_, static_cast<double>(unit.degree));
    series.heaviest_ += count * static_cast<double>(unit.degree);
  }
  // Steps as far as a tail of 1e-20 could reach.
  constexpr double kLog = 46.0;
  const double reach = kLog * series.widest_ / 3.0;
  const double steps =
      std::min(series.heaviest_,
               series.mean_ + reach + std::sqrt(reach * reach + 2.0 * kLog * series.variance_)) +
      1.0;
  if (steps * static_cast<double>(terms) > kMaxSeriesWork) return std::nullopt;
  series.terms_ = terms;
  for (std::size_t p = 0; p < parts; ++p) {
    const TUsed& u = used[p];
    for (std::size_t j = 1; j <= u.terms; ++j) {
      series.reversedA_[kMaxTerms - j] += u.count * u.unit->a[j];
      series.h_[j - 1] += u.count * u.unit->h[j];
    }
  }
  return series;
}

TNominalDistribution TNominalSeries::Distribution() const {
  TSteps steps(*this);
  double tallest = steps.Probability(0);
  for (std::size_t k = 1; static_cast<double>(k) <= heaviest_; ++k) {
    if (LogTailBound(static_cast<double>(k), mean_, variance_, widest_) < std::log(kTailShare * tallest))
      break;
    tallest = std::max(tallest, steps.Next());
  }
  TNominalDistribution d;
  d.First = lightest_;
  d.Probability.reserve(steps.Last() + 1);
  d.MassSum.reserve(steps.Last() + 1);
  // Where the terms cancel (a nominal mass few or no molecules have) the sum
  // holds rounding errors of their size: below the cutoff a mass has none.
  for (std::size_t i = 0; i <= steps.Last(); ++i) {
    const double p = steps.Probability(i);
    const bool kept = p >= kNominalCutoff * tallest;
    d.Probability.push_back(kept ? p : 0.0);
    d.MassSum.push_back(kept ? steps.MassSum(i) : 0.0);
  }
  TrimNominal(d);
  return d;
}

TNominalSeries::TTallest TNominalSeries::Tallest() const {
  TSteps steps(*this);
  std::size_t best = 0;
  double tallest = steps.Probability(0);
  // The chance of the nominal masses not yet taken: once it is below the
  // tallest, none of them can pass it. The bound on the tail past the mean
  // stops it too, should rounding keep that chance from falling.
  double left = 1.0 - tallest;
  const auto last = static_cast<std::size_t>(heaviest_);
  for (std::size_t k = 1; k <= last && left >= kTallestMargin * tallest; ++k) {
    if (k % 8 == 0 && static_cast<double>(k) > mean_ &&
        LogTailBound(static_cast<double>(k), mean_, variance_, widest_) < std::log(kTallestMargin * tallest))
      break;
    const double p = steps.Next();
    left -= p;
    if (p > tallest) {
      best = k;
      tallest = p;
    }
  }
  return {lightest_ + static_cast<std::int64_t>(best), tallest, steps.MassSum(best)};
}

}  // namespace ponderon
