#include "properties/oligo_extinction.h"

#include <array>

#include "properties/left_out.h"

namespace ponderon {

namespace {

// M^-1 cm^-1 at 260 nm, 5'-XY-3' at 4 * X + Y in the order A, C, G, T/U;
// Puglisi & Tinoco (1989), after Cantor, Warshaw & Shapiro (1970).
constexpr std::array<double, 16> kDnaStacks = {27400, 21200, 25000, 22800, 21200, 14600, 18000, 15200,
                                               25200, 17600, 21600, 20000, 23400, 16200, 19000, 16800};
constexpr std::array<double, 4> kDnaBases = {15400, 7400, 11500, 8700};
constexpr std::array<double, 16> kRnaStacks = {27400, 21000, 25000, 24000, 21000, 14200, 17800, 16200,
                                               25200, 17400, 21600, 21200, 24600, 17200, 20000, 19600};
constexpr std::array<double, 4> kRnaBases = {15400, 7200, 11500, 9900};

std::size_t Complement(std::size_t base) { return 3 - base; }

double Sum(const TOligoProfile& p, NucleicAcid acid, bool partner) {
  const auto& stacks = acid == NucleicAcid::Dna ? kDnaStacks : kRnaStacks;
  const auto& bases = acid == NucleicAcid::Dna ? kDnaBases : kRnaBases;
  if (p.length == 0) return 0.0;
  // 5'-XY-3' on the strand pairs with 5'-Y'X'-3' on its partner.
  auto base = [&](std::size_t b) { return bases[partner ? Complement(b) : b]; };
  if (p.length == 1) return base(static_cast<std::size_t>(p.first));
  double sum = 0.0;
  for (std::size_t x = 0; x < 4; ++x)
    for (std::size_t y = 0; y < 4; ++y) {
      const double n = static_cast<double>(p.stacks[4 * x + y]);
      sum += n * (partner ? stacks[4 * Complement(y) + Complement(x)] : stacks[4 * x + y]);
    }
  // Every base but the two ends is inside the strand.
  for (std::size_t b = 0; b < 4; ++b) sum -= static_cast<double>(p.bases[b]) * base(b);
  sum += base(static_cast<std::size_t>(p.first)) + base(static_cast<std::size_t>(p.last));
  return sum;
}

}  // namespace

double StrandExtinction260(const TOligoProfile& profile, NucleicAcid acid) {
  return Sum(profile, acid, false);
}
double PartnerExtinction260(const TOligoProfile& profile, NucleicAcid acid) {
  return Sum(profile, acid, true);
}

TFigure Extinction260(const TOligoProfile& profile, NucleicAcid acid, bool doubleStrand) {
  if (!profile.Certain()) {
    std::vector<std::string> codes = profile.uncertain;
    if (profile.strong > 0) codes.emplace_back("s");
    if (profile.weak > 0) codes.emplace_back("w");
    return TFigure::LeftOut(UncertainCodesNote(codes));
  }
  if (profile.length == 0) return TFigure::LeftOut("Not given: no bases");
  const double strand = StrandExtinction260(profile, acid);
  if (!doubleStrand) return TFigure::Of(strand);
  const auto n = static_cast<double>(profile.length);
  const double fGc = static_cast<double>(profile.Count(kG) + profile.Count(kC)) / n;
  const double fAt = 1.0 - fGc;
  return TFigure::Of((strand + PartnerExtinction260(profile, acid)) * (1.0 - (0.287 * fAt + 0.059 * fGc)));
}

double NmolPerA260(double extinction) { return 1e6 / extinction; }
double MicrogramsPerA260(double extinction, double weight) { return 1e3 * weight / extinction; }

}  // namespace ponderon
