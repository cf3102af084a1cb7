#include "properties/protein_properties.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "properties/left_out.h"

namespace ponderon {

namespace {

constexpr std::size_t At(char letter) { return static_cast<std::size_t>(letter - 'A'); }

// The share of a group that carries its charge at `pH`.
double Protonated(double pK, double pH) { return 1.0 / (std::pow(10.0, pH - pK) + 1.0); }
double Deprotonated(double pK, double pH) { return 1.0 / (std::pow(10.0, pK - pH) + 1.0); }

double Terminal(const std::array<double, 26>& values, char letter, double otherwise) {
  if (letter < 'A' || letter > 'Z') return otherwise;
  const double value = values[At(letter)];
  return value != 0.0 ? value : otherwise;
}

// The codes of the chain that a figure cannot count: those whose meanings
// differ in what the figure reads, and those it has no value for.
struct TTouching {
  std::vector<std::string> uncertain;
  std::vector<std::string> noValue;
  bool Any() const { return !uncertain.empty() || !noValue.empty(); }
  std::string Note() const { return LeftOutNote(uncertain, noValue); }
};

TTouching Touching(const TProteinProfile& profile, std::string_view uncertainLetters,
                   std::string_view noValueLetters) {
  TTouching touching;
  for (const char c : uncertainLetters)
    if (profile.Count(c) > 0) touching.uncertain.emplace_back(1, c);
  for (const char c : noValueLetters)
    if (profile.Count(c) > 0) touching.noValue.emplace_back(1, c);
  touching.noValue.insert(touching.noValue.end(), profile.unknown.begin(), profile.unknown.end());
  return touching;
}

// B (D or N), Z (E or Q) and X may be charged or not; U and O have no pK in
// the sets. J (I or L) is neutral in either meaning.
TTouching TouchingCharge(const TProteinProfile& p) { return Touching(p, "BXZ", "OU"); }
// Only X may be W, Y or C.
TTouching TouchingExtinction(const TProteinProfile& p) { return Touching(p, "X", ""); }
// Every code but the twenty standard residues.
TTouching TouchingHydropathy(const TProteinProfile& p) { return Touching(p, "BJXZ", "OU"); }
// The weight leaves out the uncertain codes.
TTouching TouchingMass(const TProteinProfile& p) { return Touching(p, "BJXZ", ""); }

TFigure Absorbance(std::uint64_t extinction, const TTouching& touching, const std::optional<double>& mass) {
  if (touching.Any()) return TFigure::LeftOut(touching.Note());
  if (!mass || !(*mass > 0.0)) return TFigure::LeftOut("Not given: no weight");
  return TFigure::Of(static_cast<double>(extinction) / *mass);
}

}  // namespace

double NetCharge(const TProteinProfile& profile, const TPkSet& set, double pH) {
  double charge = Protonated(Terminal(set.nTerminal, profile.nTerminal, set.nTerminus), pH) -
                  Deprotonated(Terminal(set.cTerminal, profile.cTerminal, set.cTerminus), pH);
  for (std::size_t i = 0; i < 26; ++i) {
    const auto count = static_cast<double>(profile.residues[i]);
    if (count == 0.0) continue;
    if (set.positive[i] != 0.0) charge += count * Protonated(set.positive[i], pH);
    if (set.negative[i] != 0.0) charge -= count * Deprotonated(set.negative[i], pH);
  }
  return charge;
}

TFigure IsoelectricPoint(const TProteinProfile& profile, const TPkSet& set) {
  double low = 0.0, high = 14.0;
  // The charge falls as the pH rises.
  if (NetCharge(profile, set, low) <= 0.0) return TFigure::LeftOut("Not given: below pH 0");
  if (NetCharge(profile, set, high) >= 0.0) return TFigure::LeftOut("Not given: above pH 14");
  while (high - low > 1e-4) {
    const double mid = (low + high) / 2.0;
    (NetCharge(profile, set, mid) > 0.0 ? low : high) = mid;
  }
  return TFigure::Of((low + high) / 2.0);
}

TExtinction280 Extinction280(const TProteinProfile& profile) {
  TExtinction280 e;
  e.reduced = profile.Count('W') * 5500 + profile.Count('Y') * 1490;
  e.cystines = e.reduced + profile.Count('C') / 2 * 125;
  return e;
}

std::optional<double> KyteDoolittle(char letter) {
  // Kyte & Doolittle (1982), by one-letter code A..Z; NaN for the codes
  // that are no standard residue.
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  static constexpr std::array<double, 26> kScale = {1.8,   kNone, 2.5,   -3.5, -3.5, 2.8,   -0.4, -3.2, 4.5,
                                                    kNone, -3.9,  3.8,   1.9,  -3.5, kNone, -1.6, -3.5, -4.5,
                                                    -0.8,  -0.7,  kNone, 4.2,  -0.9, kNone, -1.3, kNone};
  if (letter < 'A' || letter > 'Z' || std::isnan(kScale[At(letter)])) return std::nullopt;
  return kScale[At(letter)];
}

TProteinFigures ProteinFigures(const TProteinProfile& profile, const TProteinConditions& conditions) {
  TProteinFigures figures;
  if (profile.length == 0) {
    const TFigure none = TFigure::LeftOut("Not given: no residues");
    figures = {none, none, none, none, none, none, none};
    return figures;
  }
  const TPkSet& set = PkSet(conditions.pkSet);
  if (const TTouching t = TouchingCharge(profile); t.Any()) {
    figures.isoelectricPoint = figures.charge = TFigure::LeftOut(t.Note());
  } else {
    figures.isoelectricPoint = IsoelectricPoint(profile, set);
    figures.charge = TFigure::Of(NetCharge(profile, set, conditions.pH));
  }

  const TExtinction280 e = Extinction280(profile);
  TTouching massTouching = TouchingMass(profile);
  if (const TTouching t = TouchingExtinction(profile); t.Any()) {
    figures.extinction280 = figures.extinction280Cystines = TFigure::LeftOut(t.Note());
    massTouching = t;
  } else {
    figures.extinction280 = TFigure::Of(static_cast<double>(e.reduced));
    figures.extinction280Cystines = TFigure::Of(static_cast<double>(e.cystines));
  }
  figures.absorbance1g = Absorbance(e.reduced, massTouching, conditions.chainMass);
  figures.absorbance1gCystines = Absorbance(e.cystines, massTouching, conditions.chainMass);

  if (const TTouching t = TouchingHydropathy(profile); t.Any()) {
    figures.gravy = TFigure::LeftOut(t.Note());
  } else {
    double sum = 0.0;
    for (char c = 'A'; c <= 'Z'; ++c)
      if (profile.Count(c) > 0) sum += static_cast<double>(profile.Count(c)) * KyteDoolittle(c).value_or(0.0);
    figures.gravy = TFigure::Of(sum / static_cast<double>(profile.length));
  }
  return figures;
}

}  // namespace ponderon
