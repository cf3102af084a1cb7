#include "masses/ions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/ascii.h"
#include "masses/isotopes.h"
#include "masses/labelled_masses.h"

namespace ponderon {

namespace {

// The charge each group carries as an adduct, by its Hill text.
struct TKnownCharge {
  std::string_view hill;
  int charge;
};
constexpr std::array<TKnownCharge, 11> kKnownCharges = {{{"H", 1},
                                                         {"Li", 1},
                                                         {"Na", 1},
                                                         {"K", 1},
                                                         {"H4N", 1},
                                                         {"F", -1},
                                                         {"Cl", -1},
                                                         {"Br", -1},
                                                         {"I", -1},
                                                         {"CHO2", -1},
                                                         {"C2H3O2", -1}}};

constexpr int kMaxGroupCountDigits = 4;

std::optional<int> KnownCharge(const TFormula& unit, bool removed) {
  const std::string hill = HillText(unit);
  // Taking a proton away leaves a negative charge; taking anything else away
  // (a water) leaves the charge as it is.
  if (removed) return hill == "H" ? -1 : 0;
  for (const TKnownCharge& known : kKnownCharges)
    if (known.hill == hill) return known.charge;
  return std::nullopt;
}

std::string Replaced(std::string_view text, std::string_view from, char to) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    if (text.substr(pos, from.size()) == from) {
      out += to;
      pos += from.size();
    } else {
      out += text[pos++];
    }
  }
  return out;
}

// Digits at `pos`, at most `maxDigits`, not beginning with 0: the number, or
// 0 for none, -1 for a number of another shape.
long ReadCount(std::string_view text, std::size_t& pos, int maxDigits) {
  if (pos >= text.size() || !IsDigit(text[pos])) return 0;
  if (text[pos] == '0') return -1;
  long value = 0;
  int digits = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (++digits > maxDigits) return -1;
    value = value * 10 + (text[pos++] - '0');
  }
  return value;
}

class TAdductReader {
public:
  explicit TAdductReader(std::string_view written)
      : original_(written), text_(Replaced(written, "\u2212", '-')) {
    text_ = std::string(Trimmed(text_, IsBlankOrTab));
  }

  TOutcome<TAdduct> Read();

private:
  TOutcome<TAdduct> Fail(const std::string& why) const {
    return TOutcome<TAdduct>::Failed("The ion \"" + std::string(original_) + "\" " + why);
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Next() const { return AtEnd() ? '\0' : text_[pos_]; }
  std::optional<std::string> ReadGroup(TAdductGroup& group);
  std::optional<int> ReadCharge();

  std::string_view original_;
  std::string text_;
  std::size_t pos_ = 0;
  std::int64_t derived_ = 0;  // the groups' charges, each group at most 9999 of them
  bool allKnown_ = true, charged_ = false;
};

// A group after its sign: a count, then a formula.
std::optional<std::string> TAdductReader::ReadGroup(TAdductGroup& group) {
  const std::size_t start = pos_;
  const long times = ReadCount(text_, pos_, kMaxGroupCountDigits);
  if (times < 0) return "has a count of another shape";
  TFormulaSum unit;
  bool any = false;
  while (IsUpper(Next())) {
    std::string symbol(1, text_[pos_++]);
    if (IsLower(Next())) symbol += text_[pos_++];
    if (FindIsotopes(symbol) == nullptr) return "holds " + symbol + ", which is no element with isotope data";
    const long count = ReadCount(text_, pos_, kMaxGroupCountDigits);
    if (count < 0) return "has a count of another shape";
    unit.Add({{symbol, count == 0 ? 1 : count}});
    any = true;
  }
  if (!any) return "has a sign without a group after it";
  const TFormula one = *unit.Result();
  const std::int64_t n = times == 0 ? 1 : times;
  group.Text = text_.substr(start, pos_ - start);
  for (const TAtomCount& atom : one.Atoms) group.Atoms.push_back({atom.Symbol, atom.Count * n});
  if (const std::optional<int> charge = KnownCharge(one, group.Removed)) {
    derived_ += *charge * n;
    charged_ = charged_ || *charge != 0;
  } else {
    allKnown_ = false;
  }
  return std::nullopt;
}

// "+", "2+", "+2", "-", "3-" after the bracket; nothing when none is given,
// 0 for a charge of another shape.
std::optional<int> TAdductReader::ReadCharge() {
  if (AtEnd()) return std::nullopt;
  long size = ReadCount(text_, pos_, 4);
  if (Next() != '+' && Next() != '-') return 0;
  const int sign = text_[pos_++] == '+' ? 1 : -1;
  if (size == 0) size = ReadCount(text_, pos_, 4);
  if (size < 0 || !AtEnd()) return 0;
  return sign * static_cast<int>(size == 0 ? 1 : size);
}

TOutcome<TAdduct> TAdductReader::Read() {
  TAdduct adduct;
  const bool bracket = Next() == '[';
  if (bracket) ++pos_;
  const long multimer = ReadCount(text_, pos_, 3);
  if (multimer < 0 || Next() != 'M') return Fail("does not read as an ion: write it as M+H, [M+Na]+ or 2M-H");
  ++pos_;
  if (multimer > kMaxMultimer) return Fail("has more than " + std::to_string(kMaxMultimer) + " molecules");
  adduct.Multimer = multimer == 0 ? 1 : static_cast<int>(multimer);
  while (Next() == '+' || Next() == '-') {
    TAdductGroup group;
    group.Removed = text_[pos_++] == '-';
    if (const std::optional<std::string> why = ReadGroup(group)) return Fail(*why);
    adduct.Groups.push_back(std::move(group));
  }
  std::optional<int> given;
  if (bracket) {
    if (Next() != ']') return Fail("does not read as an ion: a \"]\" is missing after its groups");
    ++pos_;
    given = ReadCharge();
    if (given && *given == 0) return Fail("has a charge of another shape: write it as +, 2+, - or 3-");
  } else if (!AtEnd()) {
    return Fail("does not read as an ion: write it as M+H, [M+Na]+ or 2M-H");
  }
  if (given) {
    if (allKnown_ && charged_ && *given != derived_)
      return Fail("cannot carry that charge: its groups carry " + std::to_string(std::abs(derived_)) +
                  (derived_ < 0 ? "-" : "+"));
    adduct.Charge = *given;
  } else {
    if (!allKnown_ || derived_ == 0)
      return Fail("has no charge that can be worked out: write it, as in [M+X]2+");
    if (derived_ > kMaxIonCharge || derived_ < -kMaxIonCharge)
      return Fail("has a charge past " + std::to_string(kMaxIonCharge));
    adduct.Charge = static_cast<int>(derived_);
  }
  if (std::abs(adduct.Charge) > kMaxIonCharge)
    return Fail("has a charge past " + std::to_string(kMaxIonCharge));
  adduct.Name = AdductName(adduct.Multimer, adduct.Groups, adduct.Charge);
  return TOutcome<TAdduct>::Of(std::move(adduct));
}

TAdduct Known(std::string_view text) { return *ParseAdduct(text); }

}  // namespace

std::vector<TAtomCount> TAdduct::Change() const {
  std::vector<TAtomCount> change;
  for (const TAdductGroup& group : Groups)
    for (const TAtomCount& atom : group.Atoms)
      change.push_back({atom.Symbol, group.Removed ? -atom.Count : atom.Count});
  return change;
}

std::string AdductName(int multimer, const std::vector<TAdductGroup>& groups, int charge) {
  std::string name = "[";
  if (multimer != 1) name += std::to_string(multimer);
  name += 'M';
  for (const TAdductGroup& group : groups) name += (group.Removed ? "-" : "+") + group.Text;
  name += ']';
  if (std::abs(charge) != 1) name += std::to_string(std::abs(charge));
  name += charge < 0 ? '-' : '+';
  return name;
}

const std::vector<TAdduct>& CommonAdducts() {
  static const std::vector<TAdduct> adducts = [] {
    std::vector<TAdduct> all;
    for (const char* text :
         {"[M+H]+", "[M+Na]+", "[M+K]+", "[M+NH4]+", "[M+2H]2+", "[M+H+Na]2+", "[M+3H]3+", "[2M+H]+",
          "[2M+Na]+", "[M-H]-", "[M+Cl]-", "[M+HCOO]-", "[M+CH3COO]-", "[M-2H]2-", "[2M-H]-"})
      all.push_back(Known(text));
    return all;
  }();
  return adducts;
}

std::vector<TAdduct> ProtonLadder(bool negative, int maxCharge) {
  std::vector<TAdduct> ladder;
  for (int z = 1; z <= maxCharge; ++z) {
    const std::string group = (z == 1 ? "" : std::to_string(z)) + "H";
    ladder.push_back(Known(std::string("M") + (negative ? "-" : "+") + group));
  }
  return ladder;
}

std::vector<TAdduct> AllAdducts() {
  std::vector<TAdduct> all = CommonAdducts();
  for (bool negative : {false, true})
    for (TAdduct& ion : ProtonLadder(negative))
      if (std::none_of(all.begin(), all.end(), [&](const TAdduct& a) { return a.Name == ion.Name; }))
        all.push_back(std::move(ion));
  return all;
}

TOutcome<TAdduct> ParseAdduct(std::string_view text) { return TAdductReader(text).Read(); }

TOutcome<std::vector<TAdduct>> ParseAdducts(std::string_view text) {
  using Result = TOutcome<std::vector<TAdduct>>;
  const std::string_view trimmed = Trimmed(text, IsBlankOrTab);
  if (trimmed.size() == 3 && ToLower(trimmed[0]) == 'a' && ToLower(trimmed[1]) == 'l' &&
      ToLower(trimmed[2]) == 'l')
    return Result::Of(AllAdducts());
  std::vector<TAdduct> adducts;
  std::size_t pos = 0;
  while (pos < trimmed.size()) {
    if (trimmed[pos] == ',' || IsBlankOrTab(trimmed[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < trimmed.size() && trimmed[pos] != ',' && !IsBlankOrTab(trimmed[pos])) ++pos;
    TOutcome<TAdduct> adduct = ParseAdduct(trimmed.substr(start, pos - start));
    if (!adduct) return Result::Failed(adduct.message);
    if (std::none_of(adducts.begin(), adducts.end(),
                     [&](const TAdduct& a) { return a.Name == adduct->Name; }))
      adducts.push_back(std::move(*adduct.value));
  }
  if (adducts.empty()) return Result::Failed("No ion is given: name one, as M+H, or all");
  return Result::Of(std::move(adducts));
}

double TIon::MzOf(double mass) const { return ChargedMz(mass, Charge); }

TOutcome<TIon> IonOf(const TLabelledFormula& molecule, const TAdduct& adduct, bool mostAbundant) {
  using Result = TOutcome<TIon>;
  // What the ion takes away must come from the molecule's natural atoms:
  // all of them when it has no labels.
  std::optional<TOutcome<TLabelSplit>> split;
  if (!molecule.Labels.empty()) {
    split = SplitLabels(molecule);
    if (!*split) return Result::Failed(split->message);
  }
  const TFormula& natural = split ? (*split)->Natural : molecule.Formula;
  if (molecule.Formula.Empty()) return Result::Failed(kEmptyFormulaMessage);
  const std::vector<TAtomCount> change = adduct.Change();
  for (const TAtomCount& atom : change) {
    if (atom.Count >= 0) continue;
    const auto have = std::find_if(natural.Atoms.begin(), natural.Atoms.end(),
                                   [&](const TAtomCount& a) { return a.Symbol == atom.Symbol; });
    const std::int64_t present = have == natural.Atoms.end() ? 0 : have->Count;
    std::int64_t all = 0;
    if (__builtin_mul_overflow(present, std::int64_t{adduct.Multimer}, &all))
      return Result::Failed(kTooManyAtomsMessage);
    if (all < -atom.Count)
      return Result::Failed(adduct.Name + " needs " + std::to_string(-atom.Count) + " atom" +
                            (atom.Count == -1 ? "" : "s") + " of " + atom.Symbol + "; the molecule has " +
                            (present == 0 ? std::string("none") : std::to_string(present)));
  }
  TFormulaSum sum;
  sum.Add(molecule.Formula, adduct.Multimer);
  sum.Add(change);
  TOutcome<TFormula> atoms = sum.Result();
  if (!atoms) return Result::Failed(atoms.message);
  if (atoms->Empty()) return Result::Failed(adduct.Name + " leaves no atoms");

  TIon ion;
  ion.Name = adduct.Name;
  ion.Charge = adduct.Charge;
  ion.Formula = {std::move(*atoms.value), TimesLabels(molecule.Labels, adduct.Multimer)};
  const TOutcome<TExactMasses> exact = ExactMasses(ion.Formula);
  if (!exact) return Result::Failed(exact.message);
  ion.MonoisotopicMz = ion.MzOf(exact->Monoisotopic);
  ion.Nominal = exact->Nominal;
  if (mostAbundant) {
    const TOutcome<double> tallest = MostAbundantMass(ion.Formula);
    if (tallest)
      ion.MostAbundantMz = ion.MzOf(*tallest);
    else
      ion.MostAbundantMessage = tallest.message;
  }
  return Result::Of(std::move(ion));
}

namespace {

TOutcome<std::vector<TIonPeak>> AtMz(const TIon& ion, const TOutcome<TIsotopePattern>& pattern) {
  using Result = TOutcome<std::vector<TIonPeak>>;
  if (!pattern) return Result::Failed(pattern.message);
  std::vector<TIonPeak> peaks;
  peaks.reserve(pattern->Peaks.size());
  for (const TIsotopePeak& peak : pattern->Peaks)
    peaks.push_back({peak.Nucleons, ion.MzOf(peak.Mass), peak.Probability, peak.Abundance});
  return Result::Of(std::move(peaks));
}

}  // namespace

TOutcome<std::vector<TIonPeak>> IonPeaks(const TIon& ion, double threshold) {
  return AtMz(ion, AggregatedPattern(ion.Formula, threshold));
}

TOutcome<std::vector<TIonPeak>> IonFineStructure(const TIon& ion, std::int64_t nucleons, double threshold,
                                                 std::size_t maxPeaks) {
  return AtMz(ion, NominalFineStructure(ion.Formula, nucleons, threshold, maxPeaks));
}

std::vector<TStick> SticksOf(const std::vector<TIonPeak>& peaks) {
  std::vector<TStick> sticks;
  sticks.reserve(peaks.size());
  for (const TIonPeak& peak : peaks) sticks.push_back({peak.Mz, peak.Abundance});
  return sticks;
}

TOutcome<std::vector<TStick>> IonSticks(const TIon& ion, double threshold) {
  const TOutcome<std::vector<TIonPeak>> peaks = IonPeaks(ion, threshold);
  if (!peaks) return TOutcome<std::vector<TStick>>::Failed(peaks.message);
  return TOutcome<std::vector<TStick>>::Of(SticksOf(*peaks));
}

}  // namespace ponderon
