#include "masses/nominal_distribution.h"

#include <IsoSpec++/isoSpec++.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace ponderon {

namespace {

// IsoSpec counts the atoms of one element in an int and refuses more than
// about 10^7; blocks stay below.
constexpr std::int64_t kMaxIsoSpecAtoms = std::int64_t{1} << 23;

// One element's subisotopologues above kElementThreshold, from IsoSpec,
// grouped by nucleon number.
TNominalDistribution IsoSpecDistribution(const TElementIsotopes& element, int atoms) {
  const int isotopes = static_cast<int>(element.Isotopes.size());
  std::vector<double> masses, probabilities;
  std::vector<int> extra;  // neutrons over the lightest isotope
  for (const TIsotope& isotope : element.Isotopes) {
    masses.push_back(isotope.Mass);
    probabilities.push_back(isotope.Abundance);
    extra.push_back(isotope.MassNumber - element.LightestMassNumber());
  }
  const double* massTable = masses.data();
  const double* probabilityTable = probabilities.data();
  IsoSpec::IsoThresholdGenerator generator(IsoSpec::Iso(1, &isotopes, &atoms, &massTable, &probabilityTable),
                                           kElementThreshold, false);

  // The bins met are few and clustered; collect them first, then lay them
  // out between the lightest and the heaviest.
  struct Met {
    std::size_t bin;
    double probability, massSum;
  };
  std::vector<Met> met;
  std::vector<int> signature(masses.size());
  while (generator.advanceToNextConfiguration()) {
    generator.get_conf_signature(signature.data());
    std::size_t bin = 0;
    for (std::size_t i = 0; i < signature.size(); ++i)
      bin += static_cast<std::size_t>(signature[i]) * static_cast<std::size_t>(extra[i]);
    const double p = generator.prob();
    met.push_back({bin, p, p * generator.mass()});
  }

  TNominalDistribution d;
  if (met.empty()) return d;
  const auto [lightest, heaviest] =
      std::minmax_element(met.begin(), met.end(), [](const Met& a, const Met& b) { return a.bin < b.bin; });
  const std::size_t first = lightest->bin;
  d.First = std::int64_t{atoms} * element.LightestMassNumber() + static_cast<std::int64_t>(first);
  d.Probability.assign(heaviest->bin - first + 1, 0.0);
  d.MassSum.assign(d.Probability.size(), 0.0);
  for (const Met& m : met) {
    d.Probability[m.bin - first] += m.probability;
    d.MassSum[m.bin - first] += m.massSum;
  }
  TrimNominal(d);
  return d;
}

// The most atoms in one block whose estimate stays within the limit.
std::int64_t BlockAtoms(const TElementIsotopes& element, std::int64_t count, double limit) {
  std::int64_t low = 1;
  std::int64_t high = std::min(count, kMaxIsoSpecAtoms);
  if (EstimatedSubisotopologues(element, high, kElementThreshold) <= limit) return high;
  while (low < high) {
    const std::int64_t middle = low + (high - low + 1) / 2;
    if (EstimatedSubisotopologues(element, middle, kElementThreshold) <= limit)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

}  // namespace

void TrimNominal(TNominalDistribution& d) {
  if (d.Probability.empty()) return;
  const double tallest = *std::max_element(d.Probability.begin(), d.Probability.end());
  const double cutoff = tallest * kNominalCutoff;
  std::size_t begin = 0;
  std::size_t end = d.Probability.size();
  while (begin < end && d.Probability[begin] < cutoff) ++begin;
  while (end > begin && d.Probability[end - 1] < cutoff) --end;
  d.Probability.erase(d.Probability.begin() + static_cast<std::ptrdiff_t>(end), d.Probability.end());
  d.MassSum.erase(d.MassSum.begin() + static_cast<std::ptrdiff_t>(end), d.MassSum.end());
  d.Probability.erase(d.Probability.begin(), d.Probability.begin() + static_cast<std::ptrdiff_t>(begin));
  d.MassSum.erase(d.MassSum.begin(), d.MassSum.begin() + static_cast<std::ptrdiff_t>(begin));
  d.First += static_cast<std::int64_t>(begin);
}

TNominalDistribution Combine(const TNominalDistribution& a, const TNominalDistribution& b) {
  TNominalDistribution c;
  if (a.Probability.empty() || b.Probability.empty()) return c;
  c.First = a.First + b.First;
  c.Probability.assign(a.Probability.size() + b.Probability.size() - 1, 0.0);
  c.MassSum.assign(c.Probability.size(), 0.0);
  for (std::size_t i = 0; i < a.Probability.size(); ++i) {
    const double pa = a.Probability[i];
    const double ma = a.MassSum[i];
    if (pa == 0.0) continue;
    double* p = c.Probability.data() + i;
    double* m = c.MassSum.data() + i;
    // The molecules of bin i + j: mass sums add as p_a m_b + m_a p_b.
    for (std::size_t j = 0; j < b.Probability.size(); ++j) {
      p[j] += pa * b.Probability[j];
      m[j] += pa * b.MassSum[j] + ma * b.Probability[j];
    }
  }
  TrimNominal(c);
  return c;
}

TNominalDistribution Power(const TNominalDistribution& part, std::int64_t times) {
  TNominalDistribution result{0, {1.0}, {0.0}};
  TNominalDistribution square = part;
  while (times > 0) {
    if (times & 1) result = Combine(result, square);
    times >>= 1;
    if (times > 0) square = Combine(square, square);
  }
  return result;
}

double EstimatedSubisotopologues(const TElementIsotopes& element, std::int64_t count, double threshold) {
  const double radius = std::sqrt(2.0 * std::log(1.0 / threshold));
  double estimate = 1.0;
  for (std::size_t i = 0; i < element.Isotopes.size(); ++i) {
    if (i == element.MostAbundant) continue;
    const double p = element.Isotopes[i].Abundance;
    estimate *= 2.0 * radius * std::sqrt(static_cast<double>(count) * p * (1.0 - p)) + 1.0;
  }
  return estimate;
}

double NucleonVariance(const TElementIsotopes& element, std::int64_t count) {
  double mean = 0.0, square = 0.0;
  for (const TIsotope& isotope : element.Isotopes) {
    mean += isotope.Abundance * isotope.MassNumber;
    square += isotope.Abundance * isotope.MassNumber * isotope.MassNumber;
  }
  return static_cast<double>(count) * std::max(0.0, square - mean * mean);
}

TOutcome<TNominalDistribution> ElementDistribution(const TElementIsotopes& element, std::int64_t count,
                                                   double blockSubisotopologues) {
  using Result = TOutcome<TNominalDistribution>;
  if (element.Isotopes.size() == 1) {
    const TIsotope& only = element.Isotopes.front();
    return Result::Of({count * only.MassNumber, {1.0}, {static_cast<double>(count) * only.Mass}});
  }
  try {
    const std::int64_t block = BlockAtoms(element, count, blockSubisotopologues);
    if (block == count) return Result::Of(IsoSpecDistribution(element, static_cast<int>(count)));
    TNominalDistribution whole = Power(IsoSpecDistribution(element, static_cast<int>(block)), count / block);
    if (count % block != 0)
      whole = Combine(whole, IsoSpecDistribution(element, static_cast<int>(count % block)));
    return Result::Of(std::move(whole));
  } catch (const std::exception& error) {
    return Result::Failed("The isotope pattern of " + std::string(element.Symbol) +
                          " could not be computed: " + error.what());
  }
}

}  // namespace ponderon
