#include "masses/isotope_pattern.h"

#include <IsoSpec++/isoSpec++.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "masses/isotopes.h"
#include "masses/masses.h"
#include "masses/nominal_distribution.h"
#include "masses/nominal_series.h"

namespace ponderon {

namespace {

// IsoSpec takes the atoms of one element as an int and refuses more than
// about 10^7.
constexpr std::int64_t kMaxFineAtoms = 10'000'000;

// Each subisotopologue distribution of the fine structure is bounded too:
// IsoSpec computes them whole before the first peak.
constexpr double kMaxFineSubisotopologues = 4'000'000;

using TElementCount = TIsotopeCount;

// The formula's elements with their isotopes, or why a pattern cannot be had:
// an empty formula, an element without isotope data, a nominal mass past
// 64 bits.
TOutcome<std::vector<TElementCount>> PatternElements(const TFormula& formula) {
  using Result = TOutcome<std::vector<TElementCount>>;
  if (formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
  std::vector<TElementCount> elements;
  std::int64_t nucleons = 0;
  for (const TAtomCount& atom : formula.Atoms) {
    const TElementIsotopes* element = FindIsotopes(atom.Symbol);
    if (element == nullptr) return Result::Failed(NoIsotopesMessage(atom.Symbol));
    std::int64_t heaviest = 0;
    if (__builtin_mul_overflow(atom.Count, std::int64_t{element->Isotopes.back().MassNumber}, &heaviest) ||
        __builtin_add_overflow(nucleons, heaviest, &nucleons))
      return Result::Failed(kTooManyAtomsMessage);
    elements.push_back({element, atom.Count});
  }
  return Result::Of(std::move(elements));
}

std::string Whole(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

// Refuses a molecule whose pattern would be too wide to compute quickly.
std::optional<std::string> TooWide(const std::vector<TElementCount>& elements) {
  double variance = 0.0;
  for (const TElementCount& e : elements) variance += NucleonVariance(*e.element, e.count);
  const double width = 8.0 * std::sqrt(variance);
  if (width <= kMaxPatternWidth) return std::nullopt;
  return "The molecule is too large for an isotope pattern: its peaks would spread over about " +
         Whole(width) + " mass units, more than " + Whole(kMaxPatternWidth);
}

TOutcome<TNominalDistribution> MoleculeDistribution(const std::vector<TElementCount>& elements) {
  using Result = TOutcome<TNominalDistribution>;
  if (auto wide = TooWide(elements)) return Result::Failed(*wide);
  if (const std::optional<TNominalSeries> series = TNominalSeries::Of(elements))
    return Result::Of(series->Distribution());
  // The elements the series takes one by one (C, H, N, O, S of a protein)
  // go into one series together when it takes them all; the others (the K
  // or the Cl of an adduct) are combined with it.
  std::vector<TElementCount> inSeries, rest;
  for (const TElementCount& e : elements) (TNominalSeries::Of({e}) ? inSeries : rest).push_back(e);
  const std::optional<TNominalSeries> joint =
      inSeries.size() > 1 ? TNominalSeries::Of(inSeries) : std::nullopt;
  TNominalDistribution whole{0, {1.0}, {0.0}};
  if (joint)
    whole = joint->Distribution();
  else
    rest = elements;
  for (const TElementCount& e : rest) {
    TOutcome<TNominalDistribution> part = ElementDistribution(*e.element, e.count);
    if (!part) return part;
    whole = Combine(whole, *part);
  }
  return Result::Of(std::move(whole));
}

TOutcome<TNominalDistribution> DistributionOf(const TFormula& formula) {
  const TOutcome<std::vector<TElementCount>> elements = PatternElements(formula);
  if (!elements) return TOutcome<TNominalDistribution>::Failed(elements.message);
  return MoleculeDistribution(*elements);
}

std::size_t TallestBin(const TNominalDistribution& d) {
  return static_cast<std::size_t>(std::max_element(d.Probability.begin(), d.Probability.end()) -
                                  d.Probability.begin());
}

bool ThresholdInRange(double threshold, bool zeroAllowed) {
  return (zeroAllowed ? threshold >= 0.0 : threshold > 0.0) && threshold < 1.0;
}

std::string ThresholdMessage(bool zeroAllowed) {
  return std::string("The threshold must lie ") + (zeroAllowed ? "from 0" : "above 0") + " and below 1";
}

}  // namespace

TOutcome<TIsotopePattern> AggregatedPattern(const TFormula& formula, double threshold) {
  using Result = TOutcome<TIsotopePattern>;
  if (!ThresholdInRange(threshold, true)) return Result::Failed(ThresholdMessage(true));
  const TOutcome<TNominalDistribution> d = DistributionOf(formula);
  if (!d) return Result::Failed(d.message);

  const std::size_t tallestBin = TallestBin(*d);
  const double tallest = d->Probability[tallestBin];
  TIsotopePattern pattern;
  for (std::size_t k = 0; k < d->Probability.size(); ++k) {
    const double p = d->Probability[k];
    if (p == 0.0 || p < threshold * tallest) continue;
    if (k == tallestBin) pattern.Tallest = pattern.Peaks.size();
    pattern.Peaks.push_back(
        {d->First + static_cast<std::int64_t>(k), d->MassSum[k] / p, p, 100.0 * (p / tallest)});
  }
  return Result::Of(std::move(pattern));
}

TOutcome<double> MostAbundantMass(const TFormula& formula) {
  // The series stops at the tallest peak, with the numbers the whole
  // distribution has for it.
  const TOutcome<std::vector<TElementCount>> elements = PatternElements(formula);
  if (!elements) return TOutcome<double>::Failed(elements.message);
  if (auto wide = TooWide(*elements)) return TOutcome<double>::Failed(*wide);
  if (const std::optional<TNominalSeries> series = TNominalSeries::Of(*elements)) {
    const TNominalSeries::TTallest tallest = series->Tallest();
    return TOutcome<double>::Of(tallest.massSum / tallest.probability);
  }
  const TOutcome<TNominalDistribution> d = DistributionOf(formula);
  if (!d) return TOutcome<double>::Failed(d.message);
  const std::size_t k = TallestBin(*d);
  return TOutcome<double>::Of(d->MassSum[k] / d->Probability[k]);
}

namespace {

// The flat tables IsoSpec's constructor takes, one row per element.
struct TIsoSpecInput {
  std::vector<int> isotopeNumbers, atomCounts, massNumbers;
  std::vector<std::vector<double>> masses, probabilities;
  std::vector<const double*> massRows, probabilityRows;
};

TIsoSpecInput IsoSpecInput(const std::vector<TElementCount>& elements) {
  TIsoSpecInput input;
  for (const TElementCount& e : elements) {
    input.isotopeNumbers.push_back(static_cast<int>(e.element->Isotopes.size()));
    input.atomCounts.push_back(static_cast<int>(e.count));
    std::vector<double>& masses = input.masses.emplace_back();
    std::vector<double>& probabilities = input.probabilities.emplace_back();
    for (const TIsotope& isotope : e.element->Isotopes) {
      masses.push_back(isotope.Mass);
      probabilities.push_back(isotope.Abundance);
      input.massNumbers.push_back(isotope.MassNumber);
    }
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    input.massRows.push_back(input.masses[i].data());
    input.probabilityRows.push_back(input.probabilities[i].data());
  }
  return input;
}

std::optional<std::string> FineTooLarge(const std::vector<TElementCount>& elements, double threshold) {
  for (const TElementCount& e : elements) {
    if (e.count > kMaxFineAtoms)
      return "The molecule has too many atoms of " + std::string(e.element->Symbol) +
             " for a fine structure at any threshold (at most " + std::to_string(kMaxFineAtoms) + ")";
    if (EstimatedSubisotopologues(*e.element, e.count, threshold) > kMaxFineSubisotopologues)
      return "The molecule has too many atoms of " + std::string(e.element->Symbol) +
             " for a fine structure at the threshold " + ThresholdText(threshold) + "; raise the threshold";
  }
  return std::nullopt;
}

std::string TooManyPeaks(double threshold, std::size_t maxPeaks) {
  std::string text = "The fine structure has more than " + std::to_string(maxPeaks) +
                     " peaks above the threshold " + ThresholdText(threshold) + "; raise the threshold";
  if (maxPeaks < kMaxFinePeakCap) text += " or the peak cap";
  return text;
}

std::string TooManyVisits(double threshold) {
  return "The fine structure has more than " + std::to_string(kMaxFineVisits) +
         " isotopic compositions above the threshold " + ThresholdText(threshold) + "; raise the threshold";
}

TOutcome<TIsotopePattern> WalkFineStructure(const std::vector<TElementCount>& elements, double threshold,
                                            std::optional<std::int64_t> nucleons, std::size_t maxPeaks) {
  using Result = TOutcome<TIsotopePattern>;
  TIsoSpecInput input = IsoSpecInput(elements);
  IsoSpec::IsoThresholdGenerator generator(
      IsoSpec::Iso(static_cast<int>(elements.size()), input.isotopeNumbers.data(), input.atomCounts.data(),
                   input.massRows.data(), input.probabilityRows.data()),
      threshold, false);
  const double modeLogProbability = generator.mode_lprob;

  TIsotopePattern pattern;
  std::vector<int> signature(input.massNumbers.size());
  std::size_t visits = 0;
  while (generator.advanceToNextConfiguration()) {
    if (++visits > kMaxFineVisits) return Result::Failed(TooManyVisits(threshold));
    generator.get_conf_signature(signature.data());
    std::int64_t n = 0;
    for (std::size_t i = 0; i < signature.size(); ++i) n += std::int64_t{signature[i]} * input.massNumbers[i];
    if (nucleons && n != *nucleons) continue;
    if (pattern.Peaks.size() == maxPeaks) return Result::Failed(TooManyPeaks(threshold, maxPeaks));
    pattern.Peaks.push_back(
        {n, generator.mass(), generator.prob(), 100.0 * std::exp(generator.lprob() - modeLogProbability)});
  }
  std::sort(pattern.Peaks.begin(), pattern.Peaks.end(),
            [](const TIsotopePeak& a, const TIsotopePeak& b) { return a.Mass < b.Mass; });
  for (std::size_t i = 0; i < pattern.Peaks.size(); ++i)
    if (pattern.Peaks[i].Probability > pattern.Peaks[pattern.Tallest].Probability) pattern.Tallest = i;
  return Result::Of(std::move(pattern));
}

}  // namespace

std::optional<std::string> FineLimitsRefusal(double threshold, std::size_t maxPeaks) {
  if (!ThresholdInRange(threshold, false)) return ThresholdMessage(false);
  if (maxPeaks < 1 || maxPeaks > kMaxFinePeakCap)
    return "The peak cap must lie from 1 to " + std::to_string(kMaxFinePeakCap);
  return std::nullopt;
}

std::string ThresholdText(double threshold) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", threshold);
  return text;
}

TOutcome<TIsotopePattern> FineStructure(const TFormula& formula, double threshold,
                                        std::optional<std::int64_t> nucleons, std::size_t maxPeaks) {
  using Result = TOutcome<TIsotopePattern>;
  if (auto refusal = FineLimitsRefusal(threshold, maxPeaks)) return Result::Failed(*refusal);
  const TOutcome<std::vector<TElementCount>> elements = PatternElements(formula);
  if (!elements) return Result::Failed(elements.message);
  if (auto large = FineTooLarge(*elements, threshold)) return Result::Failed(*large);
  try {
    return WalkFineStructure(*elements, threshold, nucleons, maxPeaks);
  } catch (const std::exception& error) {
    return Result::Failed(std::string("The fine structure could not be computed: ") + error.what());
  }
}

}  // namespace ponderon
