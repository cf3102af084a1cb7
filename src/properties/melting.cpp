#include "properties/melting.h"

#include <array>
#include <cmath>

#include "properties/left_out.h"

namespace ponderon {

namespace {

struct TStack {
  double h, s;
};

// 5'-XY-3' at 4 * X + Y in the order A, C, G, T/U, each with the stack of
// its partner strand (AA = TT, CA = TG, ...).
struct TNearestNeighbours {
  std::array<TStack, 16> stacks;
  TStack initiation;
  TStack terminalAt;  // for each end that is A-T (A-U)
  TStack terminalGc;  // for each end that is G-C
  TStack symmetry;
};

// SantaLucia (1998), unified set.
constexpr TNearestNeighbours kDna = {{{{-7.9, -22.2},
                                       {-8.4, -22.4},
                                       {-7.8, -21.0},
                                       {-7.2, -20.4},
                                       {-8.5, -22.7},
                                       {-8.0, -19.9},
                                       {-10.6, -27.2},
                                       {-7.8, -21.0},
                                       {-8.2, -22.2},
                                       {-9.8, -24.4},
                                       {-8.0, -19.9},
                                       {-8.4, -22.4},
                                       {-7.2, -21.3},
                                       {-8.2, -22.2},
                                       {-8.5, -22.7},
                                       {-7.9, -22.2}}},
                                     {0.0, 0.0},
                                     {2.3, 4.1},
                                     {0.1, -2.8},
                                     {0.0, -1.4}};

// Xia et al. (1998).
constexpr TNearestNeighbours kRna = {{{{-6.82, -19.0},
                                       {-11.40, -29.5},
                                       {-10.48, -27.1},
                                       {-9.38, -26.7},
                                       {-10.44, -26.9},
                                       {-13.39, -32.7},
                                       {-10.64, -26.7},
                                       {-10.48, -27.1},
                                       {-12.44, -32.5},
                                       {-14.88, -36.9},
                                       {-13.39, -32.7},
                                       {-11.40, -29.5},
                                       {-7.69, -20.5},
                                       {-12.44, -32.5},
                                       {-10.44, -26.9},
                                       {-6.82, -19.0}}},
                                     {3.61, -1.5},
                                     {3.72, 10.5},
                                     {0.0, 0.0},
                                     {0.0, -1.4}};

constexpr double kGasConstant = 1.987;  // cal/(K mol)
constexpr double kZeroCelsius = 273.15;

bool IsAt(int base) { return base == kA || base == kT; }

double GcFraction(const TOligoProfile& p) {
  return static_cast<double>(p.Count(kG) + p.Count(kC)) / static_cast<double>(p.length);
}

// Mg2+ not bound by dNTPs (molar), with an association constant of 3e4 M^-1.
double FreeMagnesium(double mg, double dntp) {
  if (dntp <= 0.0) return mg;
  constexpr double ka = 3e4;
  const double b = ka * dntp - ka * mg + 1.0;
  return (-b + std::sqrt(b * b + 4.0 * ka * mg)) / (2.0 * ka);
}

// 1/Tm(conditions) - 1/Tm(1 M Na+) after Owczarzy et al. (2008); above a
// ratio of sqrt(Mg)/Na+ of 0.22 the Mg2+ term rules, below it the monovalent
// one of Owczarzy et al. (2004).
double MagnesiumCorrection(const TOligoProfile& p, double sodium, double magnesium) {
  double a = 3.92, b = -0.911, c = 6.26, d = 1.42, e = -48.2, f = 52.5, g = 8.31;
  const double fGc = GcFraction(p);
  if (sodium > 0.0) {
    const double ratio = std::sqrt(magnesium) / sodium;
    const double ln = std::log(sodium);
    if (ratio < 0.22) return (4.29 * fGc - 3.95) * 1e-5 * ln + 9.40e-6 * ln * ln;
    if (ratio < 6.0) {
      a = 3.92 * (0.843 - 0.352 * std::sqrt(sodium) * ln);
      d = 1.42 * (1.279 - 4.03e-3 * ln - 8.03e-3 * ln * ln);
      g = 8.31 * (0.486 - 0.258 * ln + 5.25e-3 * ln * ln * ln);
    }
  }
  const double lm = std::log(magnesium);
  const double pairs = static_cast<double>(p.length);
  return (a + b * lm + fGc * (c + d * lm) + (1.0 / (2.0 * (pairs - 1.0))) * (e + f * lm + g * lm * lm)) *
         1e-5;
}

}  // namespace

TDuplexEnergy DuplexEnergy(const TOligoProfile& p, NucleicAcid acid) {
  const TNearestNeighbours& nn = acid == NucleicAcid::Dna ? kDna : kRna;
  TDuplexEnergy energy{nn.initiation.h, nn.initiation.s};
  for (const int end : {p.first, p.last}) {
    const TStack& t = IsAt(end) ? nn.terminalAt : nn.terminalGc;
    energy.enthalpy += t.h;
    energy.entropy += t.s;
  }
  for (std::size_t i = 0; i < 16; ++i) {
    const auto n = static_cast<double>(p.stacks[i]);
    energy.enthalpy += n * nn.stacks[i].h;
    energy.entropy += n * nn.stacks[i].s;
  }
  if (p.selfComplementary) {
    energy.enthalpy += nn.symmetry.h;
    energy.entropy += nn.symmetry.s;
  }
  return energy;
}

std::string CheckMeltingConditions(const TMeltingConditions& c) {
  auto finite = [](double v) { return std::isfinite(v) && v >= 0.0; };
  if (!finite(c.sodiumMm) || !finite(c.magnesiumMm) || !finite(c.dntpMm))
    return "Not given: salt concentrations must be numbers of 0 or more";
  if (!(c.strandNm > 0.0) || !std::isfinite(c.strandNm))
    return "Not given: the strand concentration must be more than 0";
  if (c.sodiumMm == 0.0 && c.magnesiumMm == 0.0) return "Not given: Na+ or Mg2+ must be more than 0";
  return {};
}

TFigure MeltingTemperature(const TOligoProfile& p, NucleicAcid acid, Pairing pairing,
                           const TMeltingConditions& conditions) {
  if (!p.Certain()) {
    std::vector<std::string> codes = p.uncertain;
    if (p.strong > 0) codes.emplace_back("s");
    if (p.weak > 0) codes.emplace_back("w");
    return TFigure::LeftOut(UncertainCodesNote(codes));
  }
  if (p.length < 2) return TFigure::LeftOut("Not given: fewer than two bases");
  if (std::string why = CheckMeltingConditions(conditions); !why.empty()) return TFigure::LeftOut(why);

  TDuplexEnergy energy = DuplexEnergy(p, acid);
  // The concentration that sets the equilibrium: all of the strand when it
  // pairs with itself or is in excess, half of it for two equal strands.
  const double strand = conditions.strandNm * 1e-9;
  const double k = p.selfComplementary || pairing == Pairing::SingleInExcess ? strand : strand / 2.0;
  const double sodium = conditions.sodiumMm * 1e-3;
  const double magnesium = FreeMagnesium(conditions.magnesiumMm * 1e-3, conditions.dntpMm * 1e-3);
  if (conditions.magnesiumMm == 0.0)
    energy.entropy += 0.368 * static_cast<double>(p.length - 1) * std::log(sodium);
  double tm = 1000.0 * energy.enthalpy / (energy.entropy + kGasConstant * std::log(k));
  if (conditions.magnesiumMm > 0.0) tm = 1.0 / (1.0 / tm + MagnesiumCorrection(p, sodium, magnesium));
  return TFigure::Of(tm - kZeroCelsius);
}

}  // namespace ponderon
