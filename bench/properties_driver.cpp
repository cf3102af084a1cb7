// Reads molecules one a line and writes their lab figures, for the
// comparison with independent tools (compare_properties.sh):
//   P <tab> chain                          -> pI  charge@7  e280  e280-cystines  gravy  pI(EMBOSS set)
//   N <tab> strand <tab> dna|rna <tab> ss|ds <tab> Na mM <tab> Mg mM <tab> dNTP mM <tab> strand nM
//                                          -> Tm  self-complementary  e260  gc%
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "properties/melting.h"
#include "properties/oligo_extinction.h"
#include "properties/protein_properties.h"

namespace {

double Or(const ponderon::TFigure& f) { return f.value.value_or(-1e9); }

void Protein(const std::string& chain) {
  using namespace ponderon;
  const TProteinProfile profile = ProfileProteinText(chain);
  const TProteinFigures f = ProteinFigures(profile, {PkSetKind::Bjellqvist, 7.0, std::nullopt});
  const TFigure emboss = IsoelectricPoint(profile, PkSet(PkSetKind::Emboss));
  std::printf("%.10g\t%.10g\t%.10g\t%.10g\t%.10g\t%.10g\n", Or(f.isoelectricPoint), Or(f.charge),
              Or(f.extinction280), Or(f.extinction280Cystines), Or(f.gravy), Or(emboss));
}

void Oligo(std::istringstream& fields) {
  using namespace ponderon;
  std::string strand, acid, strands;
  TMeltingConditions c;
  std::getline(fields, strand, '\t');
  std::getline(fields, acid, '\t');
  std::getline(fields, strands, '\t');
  fields >> c.sodiumMm >> c.magnesiumMm >> c.dntpMm >> c.strandNm;
  const TOligoProfile p = ProfileOligo(strand);
  const NucleicAcid a = acid == "rna" ? NucleicAcid::Rna : NucleicAcid::Dna;
  const bool ds = strands == "ds";
  const TFigure tm = MeltingTemperature(p, a, ds ? Pairing::DoubleStrand : Pairing::SingleInExcess, c);
  const TGcContent gc = GcContent(p);
  std::printf("%.10g\t%d\t%.10g\t%.10g\n", Or(tm), p.selfComplementary ? 1 : 0, Or(Extinction260(p, a, ds)),
              gc.percent);
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string kind;
    std::getline(fields, kind, '\t');
    if (kind == "P") {
      std::string chain;
      std::getline(fields, chain);
      Protein(chain);
    } else if (kind == "N") {
      Oligo(fields);
    } else {
      std::printf("?\n");
    }
  }
  return 0;
}
