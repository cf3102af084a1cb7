#include "properties/protein_properties.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "properties/left_out.h"

namespace ponderon {

namespace {

constexpr std::size_t At(char letter) { return static_cast<std::size_t>(letter - 'A'); }

double Terminal(const std::array<double, 26>& values, char letter, double otherwise) {
  if (letter < 'A' || letter > 'Z') return otherwise;
  const double value = values[At(letter)];
  return value != 0.0 ? value : otherwise;
}

// The ionisable groups of a chain, each with how often it occurs and 10^pK,
// so that the charge at a pH needs one power of ten: a group that takes a
// proton carries 1 / (10^(pH - pK) + 1) of a charge, one that gives it
// 1 / (10^(pK - pH) + 1).
class TChargeGroups {
public:
  TChargeGroups(const TProteinProfile& profile, const TPkSet& set) {
    Put(1.0, Terminal(set.nTerminal, profile.nTerminal, set.nTerminus), true);
    Put(1.0, Terminal(set.cTerminal, profile.cTerminal, set.cTerminus), false);
    for (std::size_t i = 0; i < 26; ++i) {
      const auto count = static_cast<double>(profile.residues[i]);
      if (count == 0.0) continue;
      if (set.positive[i] != 0.0) Put(count, set.positive[i], true);
      if (set.negative[i] != 0.0) Put(count, set.negative[i], false);
    }
  }

  double ChargeAt(double pH) const { return ChargeAndSlope(pH).first; }

  // The charge and its derivative by pH, -ln 10 times the sum over the
  // groups of count x f (1 - f), f the share that carries its charge.
  std::pair<double, double> ChargeAndSlope(double pH) const {
    const double h = std::pow(10.0, pH);
    double charge = 0.0, spread = 0.0;
    for (std::size_t g = 0; g < size_; ++g) {
      const TGroup& group = groups_[g];
      const double f = group.positive ? group.k / (h + group.k) : h / (group.k + h);
      charge += group.positive ? group.count * f : -group.count * f;
      spread += group.count * f * (1.0 - f);
    }
    return {charge, -std::numbers::ln10 * spread};
  }

private:
  struct TGroup {
    double count = 0.0;
    double k = 0.0;  // 10^pK
    bool positive = false;
  };
  void Put(double count, double pK, bool positive) {
    groups_[size_++] = {count, std::pow(10.0, pK), positive};
  }

  // The two ends and at most one side chain a letter for each kind.
  std::array<TGroup, 2 + 2 * 26> groups_{};
  std::size_t size_ = 0;
};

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

// The solver's pH to its four decimals, which are all it vouches for: a pI
// halfway between two pKs (5.525 for a lone G) then shows as that half.
TFigure SolvedPh(double pH) { return TFigure::Of(std::round(pH * 1e4) / 1e4); }

}  // namespace

double NetCharge(const TProteinProfile& profile, const TPkSet& set, double pH) {
  return TChargeGroups(profile, set).ChargeAt(pH);
}

namespace {

TFigure SolveIsoelectricPoint(const TChargeGroups& groups) {
  double low = 0.0, high = 14.0;
  // The charge falls as the pH rises.
  if (groups.ChargeAt(low) <= 0.0) return TFigure::LeftOut("Not given: below pH 0");
  if (groups.ChargeAt(high) >= 0.0) return TFigure::LeftOut("Not given: above pH 14");
  // Newton's steps inside the bracket, halving it where a step would leave
  // it; the root is then within 0.0001 pH, most often within 10^-8.
  double pH = 7.0;
  for (int step = 0; step < 100 && high - low > 1e-4; ++step) {
    const auto [charge, slope] = groups.ChargeAndSlope(pH);
    (charge > 0.0 ? low : high) = pH;
    const double next = slope < 0.0 ? pH - charge / slope : low - 1.0;
    if (next > low && next < high && std::fabs(next - pH) < 1e-8) return SolvedPh(next);
    pH = next > low && next < high ? next : (low + high) / 2.0;
  }
  return SolvedPh(high - low > 1e-4 ? pH : (low + high) / 2.0);
}

}  // namespace

TFigure IsoelectricPoint(const TProteinProfile& profile, const TPkSet& set) {
  return SolveIsoelectricPoint(TChargeGroups(profile, set));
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
  if (!conditions.charges) {
    figures.isoelectricPoint = figures.charge = TFigure::LeftOut({});
  } else if (const TTouching t = TouchingCharge(profile); t.Any()) {
    figures.isoelectricPoint = figures.charge = TFigure::LeftOut(t.Note());
  } else {
    // One set of groups, and their powers of ten, for both.
    const TChargeGroups groups(profile, set);
    figures.isoelectricPoint = SolveIsoelectricPoint(groups);
    figures.charge = TFigure::Of(groups.ChargeAt(conditions.pH));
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
