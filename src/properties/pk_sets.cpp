#include "properties/pk_sets.h"

namespace ponderon {

namespace {

constexpr std::size_t At(char letter) { return static_cast<std::size_t>(letter - 'A'); }

// Bjellqvist et al. (1993, 1994), with the terminal values that depend on the
// residue at the end.
TPkSet MakeBjellqvist() {
  TPkSet set;
  set.nTerminus = 7.5;
  set.cTerminus = 3.55;
  set.positive[At('K')] = 10.0;
  set.positive[At('R')] = 12.0;
  set.positive[At('H')] = 5.98;
  set.negative[At('D')] = 4.05;
  set.negative[At('E')] = 4.45;
  set.negative[At('C')] = 9.0;
  set.negative[At('Y')] = 10.0;
  set.nTerminal[At('A')] = 7.59;
  set.nTerminal[At('M')] = 7.0;
  set.nTerminal[At('S')] = 6.93;
  set.nTerminal[At('P')] = 8.36;
  set.nTerminal[At('T')] = 6.82;
  set.nTerminal[At('V')] = 7.44;
  set.nTerminal[At('E')] = 7.7;
  set.cTerminal[At('D')] = 4.55;
  set.cTerminal[At('E')] = 4.75;
  return set;
}

// The default table of the EMBOSS iep and pepstats programs.
TPkSet MakeEmboss() {
  TPkSet set;
  set.nTerminus = 7.5;
  set.cTerminus = 3.6;
  set.positive[At('K')] = 10.8;
  set.positive[At('R')] = 12.5;
  set.positive[At('H')] = 6.5;
  set.negative[At('D')] = 3.9;
  set.negative[At('E')] = 4.1;
  set.negative[At('C')] = 8.5;
  set.negative[At('Y')] = 10.1;
  return set;
}

}  // namespace

const TPkSet& PkSet(PkSetKind kind) {
  static const TPkSet bjellqvist = MakeBjellqvist();
  static const TPkSet emboss = MakeEmboss();
  return kind == PkSetKind::Emboss ? emboss : bjellqvist;
}

std::string_view PkSetName(PkSetKind kind) { return kind == PkSetKind::Emboss ? "EMBOSS" : "Bjellqvist"; }

}  // namespace ponderon
