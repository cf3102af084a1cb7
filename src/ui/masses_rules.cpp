#include "ui/masses_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <numeric>
#include <set>

#include "common/decimals.h"
#include "common/utf8.h"
#include "ui/table_text.h"

namespace ponderon {

std::string TableCopyText(const std::vector<std::string>& header,
                          const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  AppendTabSeparatedLine(header, text);
  for (const auto& row : rows) AppendTabSeparatedLine(row, text);
  return text;
}

namespace {

std::string SequenceName(const std::string& text) {
  const std::string shown(Utf8PrefixChars(text, kTitleSequenceChars));
  return shown.size() < text.size() ? shown + "\u2026" : shown;
}

std::string Count(std::uint64_t n, const std::string& thousands, const char* one, const char* many) {
  return FormatCount(n, thousands) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string MassesTitle(MoleculeKind kind, const std::string& strandType, const std::string& inputText,
                        std::uint64_t length, const std::string& thousands) {
  switch (kind) {
    case MoleculeKind::Formula:
      return "Masses of " + SequenceName(inputText);
    case MoleculeKind::Nucleotide:
      return "Masses of " + strandType + " " + SequenceName(inputText) + " (" +
             Count(length, thousands, "base", "bases") + ")";
    case MoleculeKind::Protein:
      return "Masses of protein " + SequenceName(inputText) + " (" +
             Count(length, thousands, "residue", "residues") + ")";
  }
  return {};
}

std::string PlotFileName(const std::string& title) {
  constexpr std::string_view kPrefix = "Masses of ";
  constexpr std::size_t kLongest = 80;
  std::string_view rest = title;
  if (rest.starts_with(kPrefix)) rest.remove_prefix(kPrefix.size());
  std::string name;
  for (const char c : rest) {
    if (name.size() >= kLongest) break;
    const auto u = static_cast<unsigned char>(c);
    const bool kept = (u < 0x80 && std::isalnum(u) != 0) || c == '+' || c == '_';
    if (kept)
      name += c;
    else if (!name.empty() && name.back() != '-')
      name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name.empty() ? "isotope-pattern" : name + "-isotope-pattern";
}

std::string FormulaRichText(const TFormula& formula) {
  std::string text;
  for (const TAtomCount& atom : formula.Atoms) {
    text += atom.Symbol;
    if (atom.Count != 1) text += "<sub>" + std::to_string(atom.Count) + "</sub>";
  }
  return text;
}

std::size_t WeighedSpecies(const TMoleculeMasses& masses) {
  for (std::size_t i = 0; i < masses.species.size(); ++i) {
    const TSpeciesRole role = masses.species[i].role;
    if (role == TSpeciesRole::Molecule || role == TSpeciesRole::Residues || role == TSpeciesRole::Duplex)
      return i;
  }
  return 0;
}

TMassesTable MassesGrid(const TMoleculeMasses& masses, const TSeparators& separators) {
  std::vector<std::string> header{""};
  for (const TSpeciesMasses& s : masses.species) header.emplace_back(SpeciesName(s.role));
  const std::size_t weighed = WeighedSpecies(masses);
  return Table(std::move(header), separators, [&](const TSeparators& sep) {
    std::vector<std::vector<std::string>> rows = {{"Formula"},
                                                  {"Molecular weight (main window)"},
                                                  {"Average mass (formula)"},
                                                  {"Monoisotopic mass"},
                                                  {"Nominal mass"},
                                                  {"Most abundant mass"}};
    for (std::size_t i = 0; i < masses.species.size(); ++i) {
      const TSpeciesMasses& s = masses.species[i];
      rows[0].push_back(HillText(s.formula));
      rows[1].push_back(i == weighed ? FormatDecimal(masses.shownWeight, kAverageMassPlaces, sep) : "");
      rows[2].push_back(FormatDecimal(s.averageMass, kAverageMassPlaces, sep));
      rows[3].push_back(FormatDecimal(s.monoisotopic, kMassPlaces, sep));
      rows[4].push_back(FormatDecimal(static_cast<double>(s.nominal), 0, sep));
      rows[5].push_back(FormatDecimal(s.mostAbundant, kMassPlaces, sep));
    }
    return rows;
  });
}

TMassesTable FractionsGrid(const TSpeciesMasses& species, const TSeparators& separators) {
  return Table({"Element", "Atoms", "Mass fraction (%)"}, separators, [&](const TSeparators& sep) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < species.fractions.size(); ++i) {
      const TMassFraction& f = species.fractions[i];
      const std::int64_t atoms = i < species.formula.Atoms.size() ? species.formula.Atoms[i].Count : 0;
      rows.push_back({f.Symbol, FormatCount(static_cast<std::uint64_t>(atoms), sep.thousands),
                      FormatDecimal(100.0 * f.Fraction, kSharePlaces, sep)});
    }
    return rows;
  });
}

TMassesTable ChargesGrid(const TSpeciesMasses& species, const TSeparators& separators) {
  return Table({"Ion", "m/z (monoisotopic)", "m/z (most abundant)"}, separators, [&](const TSeparators& sep) {
    std::vector<std::vector<std::string>> rows;
    for (const TChargeState& state : species.charges)
      rows.push_back({IonName(state.Charge), FormatDecimal(state.MonoisotopicMz, kMassPlaces, sep),
                      FormatDecimal(state.MostAbundantMz, kMassPlaces, sep)});
    return rows;
  });
}

std::string IonName(int charge) {
  if (charge == 0) return "M";
  const int z = std::abs(charge);
  const std::string count = z == 1 ? "" : std::to_string(z);
  const char sign = charge > 0 ? '+' : '-';
  return "[M" + std::string(1, sign) + count + "H]" + count + sign;
}

double IonMz(double mass, int charge) {
  if (charge == 0) return mass;
  const double z = std::abs(charge);
  return (mass + (charge > 0 ? z : -z) * kProtonMass) / z;
}

TAxisTicks AxisTicks(double low, double high, int maxTicks) {
  TAxisTicks ticks;
  if (!(high > low) || maxTicks < 2) return ticks;
  const double rough = (high - low) / (maxTicks - 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  for (double k = std::ceil(low / step); k * step <= high + step * 1e-9; k += 1.0)
    ticks.values.push_back(k * step);
  ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return ticks;
}

std::vector<TPeakLabel> PlacePeakLabels(const std::vector<double>& xs, const std::vector<double>& widths,
                                        const std::vector<double>& heights, const TLabelRoom& room) {
  constexpr double kBarHalf = 1.5;
  std::vector<std::size_t> byX(xs.size());
  std::iota(byX.begin(), byX.end(), std::size_t{0});
  std::stable_sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
  std::vector<double> sortedXs;
  sortedXs.reserve(xs.size());
  for (const std::size_t i : byX) sortedXs.push_back(xs[i]);
  std::vector<std::size_t> byHeight = byX;
  std::stable_sort(byHeight.begin(), byHeight.end(),
                   [&](std::size_t a, std::size_t b) { return heights[a] > heights[b]; });
  // Placed labels as [left, right], kept in x order, so that each new one
  // checks only its two neighbours.
  std::set<std::pair<double, double>> placed;
  std::vector<TPeakLabel> labels;
  for (const std::size_t i : byHeight) {
    const double left =
        std::clamp(xs[i] - widths[i] / 2, room.low, std::max(room.low, room.high - widths[i]));
    const double right = left + widths[i];
    const auto at = placed.lower_bound({left, right});
    const bool clearRight = at == placed.end() || at->first - room.gap >= right;
    const bool clearLeft = at == placed.begin() || std::prev(at)->second + room.gap <= left;
    if (!clearLeft || !clearRight) continue;
    // The tallest bar any part of which is under the label.
    double tallest = 0;
    const auto from = std::lower_bound(sortedXs.begin(), sortedXs.end(), left - kBarHalf);
    const auto to = std::upper_bound(sortedXs.begin(), sortedXs.end(), right + kBarHalf);
    for (auto bar = from; bar != to; ++bar)
      tallest = std::max(tallest, heights[byX[static_cast<std::size_t>(bar - sortedXs.begin())]]);
    const double base = tallest + room.lift;
    if (base + room.labelHeight > room.ceiling) continue;
    placed.emplace_hint(at, left, right);
    labels.push_back({i, left, base});
  }
  std::sort(labels.begin(), labels.end(),
            [&](const TPeakLabel& a, const TPeakLabel& b) { return xs[a.peak] < xs[b.peak]; });
  return labels;
}

std::string FormulaCaption(TSpeciesRole role) {
  switch (role) {
    case TSpeciesRole::FreeChain:
      return "Formula of the free chain:";
    case TSpeciesRole::Duplex:
      return "Formula of the duplex:";
    case TSpeciesRole::FirstStrand:
      return "Formula of the strand:";
    default:
      return "Formula:";
  }
}

TStrandEnds ChosenStrandEnds(MoleculeKind kind, bool dna, TFivePrime five, TThreePrime three) {
  TStrandEnds ends;
  if (kind != MoleculeKind::Nucleotide) return ends;
  if (five != FivePrimeOf(dna, {}) || three != ThreePrimeOf(dna, {})) {
    ends.FivePrime = five;
    ends.ThreePrime = three;
  }
  return ends;
}

}  // namespace ponderon
