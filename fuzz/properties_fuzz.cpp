// Arbitrary bytes as a strand and as a chain: the first byte picks a piece
// length and the salts, the rest is the text. The strand's profile read in
// pieces, and in two parts merged (its partner check by hash), must equal the
// whole strand's (checked base by base) and a slow count of its own; every figure that is given must
// be finite, the pI must lie in 0 to 14 with the charge changing sign there,
// and a typed number must read back as strtod reads it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "properties/melting.h"
#include "properties/oligo_extinction.h"
#include "properties/protein_properties.h"
#include "ui/properties_rules.h"

namespace {

using namespace ponderon;

int SlowBase(char c) {
  switch (c | 0x20) {
    case 'a':
      return kA;
    case 'c':
      return kC;
    case 'g':
      return kG;
    case 't':
    case 'u':
      return kT;
    default:
      return -1;
  }
}

// The strand's facts counted the plain way.
void CheckProfile(std::string_view strand, const TOligoProfile& p) {
  std::array<std::uint64_t, 16> stacks{};
  std::array<std::uint64_t, 4> bases{};
  bool certain = true;
  for (std::size_t i = 0; i < strand.size(); ++i) {
    const int b = SlowBase(strand[i]);
    if (b < 0) {
      certain = false;
      continue;
    }
    ++bases[static_cast<std::size_t>(b)];
    if (i > 0 && SlowBase(strand[i - 1]) >= 0)
      ++stacks[static_cast<std::size_t>(4 * SlowBase(strand[i - 1]) + b)];
  }
  FUZZ_CHECK(p.length == strand.size());
  FUZZ_CHECK(p.bases == bases);
  FUZZ_CHECK(p.stacks == stacks);
  FUZZ_CHECK(p.Certain() == certain);
  FUZZ_CHECK(p.first == (strand.empty() ? -1 : SlowBase(strand.front())));
  FUZZ_CHECK(p.last == (strand.empty() ? -1 : SlowBase(strand.back())));
  bool self = certain && strand.size() >= 2;
  for (std::size_t i = 0; self && i < strand.size(); ++i)
    self = SlowBase(strand[i]) == 3 - SlowBase(strand[strand.size() - 1 - i]);
  FUZZ_CHECK(p.selfComplementary == self);
}

void CheckFigure(const TFigure& f) {
  FUZZ_CHECK(f.Known() != !f.note.empty());
  if (f.Known()) FUZZ_CHECK(std::isfinite(*f.value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + (data[0] & 15);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const TOligoProfile whole = ProfileOligo(text);
  CheckProfile(text, whole);
  TOligoProfiler profiler;
  for (std::size_t at = 0; at < text.size(); at += piece)
    profiler.Add(text.data() + at, std::min(piece, text.size() - at));
  const TOligoProfile pieces = profiler.Finish();
  CheckProfile(text, pieces);
  FUZZ_CHECK(pieces.uncertain == whole.uncertain);
  // The same in two parts read apart and merged, cut where the piece
  // length says.
  const std::size_t cut = std::min(text.size(), piece * 3);
  TOligoProfiler front, back;
  front.Add(text.data(), cut);
  back.Add(text.data() + cut, text.size() - cut);
  front.Merge(back);
  const TOligoProfile merged = front.Finish();
  CheckProfile(text, merged);
  FUZZ_CHECK(merged.uncertain == whole.uncertain);

  const TMeltingConditions conditions{static_cast<double>(data[0] >> 4) * 20.0,
                                      static_cast<double>(data[0] & 3) * 1.5,
                                      static_cast<double>((data[0] >> 2) & 1), 250.0};
  for (const NucleicAcid acid : {NucleicAcid::Dna, NucleicAcid::Rna})
    for (const bool ds : {false, true}) {
      CheckFigure(Extinction260(whole, acid, ds));
      CheckFigure(
          MeltingTemperature(whole, acid, ds ? Pairing::DoubleStrand : Pairing::SingleInExcess, conditions));
    }

  const TProteinProfile chain = ProfileProteinText(text);
  for (const PkSetKind set : {PkSetKind::Bjellqvist, PkSetKind::Emboss}) {
    const TProteinFigures f = ProteinFigures(chain, {set, 7.0, 1000.0});
    for (const TFigure* figure : {&f.isoelectricPoint, &f.charge, &f.extinction280, &f.extinction280Cystines,
                                  &f.absorbance1g, &f.absorbance1gCystines, &f.gravy})
      CheckFigure(*figure);
    if (f.isoelectricPoint.Known()) {
      const double pI = *f.isoelectricPoint.value;
      FUZZ_CHECK(pI >= 0.0 && pI <= 14.0);
      FUZZ_CHECK(NetCharge(chain, PkSet(set), std::max(0.0, pI - 0.001)) >= 0.0);
      FUZZ_CHECK(NetCharge(chain, PkSet(set), std::min(14.0, pI + 0.001)) <= 0.0);
    }
  }

  // A typed number reads as strtod reads the same text with a point.
  const std::optional<double> typed = ReadNumber(text, {".", ","});
  if (typed) {
    FUZZ_CHECK(std::isfinite(*typed));
    const std::string copy(text);
    FUZZ_CHECK(std::strtod(copy.c_str(), nullptr) == *typed);
  }
  return 0;
}
