#include "properties/pk_sets.h"

#include <initializer_list>

namespace ponderon {

namespace {

struct TGroup {
  char letter;
  double pK;
};

void Put(std::array<double, 26>& values, std::initializer_list<TGroup> groups) {
  for (const TGroup& g : groups) values[static_cast<std::size_t>(g.letter - 'A')] = g.pK;
}

TPkSet MakeSet(double nTerminus, double cTerminus, std::initializer_list<TGroup> positive,
               std::initializer_list<TGroup> negative, std::initializer_list<TGroup> nTerminal = {},
               std::initializer_list<TGroup> cTerminal = {}) {
  TPkSet set;
  set.nTerminus = nTerminus;
  set.cTerminus = cTerminus;
  Put(set.positive, positive);
  Put(set.negative, negative);
  Put(set.nTerminal, nTerminal);
  Put(set.cTerminal, cTerminal);
  return set;
}

}  // namespace

const TPkSet& PkSet(PkSetKind kind) {
  // Bjellqvist et al. (1993, 1994), with the terminal values that depend on
  // the residue at the end.
  static const TPkSet bjellqvist = MakeSet(
      7.5, 3.55, {{'K', 10.0}, {'R', 12.0}, {'H', 5.98}}, {{'D', 4.05}, {'E', 4.45}, {'C', 9.0}, {'Y', 10.0}},
      {{'A', 7.59}, {'M', 7.0}, {'S', 6.93}, {'P', 8.36}, {'T', 6.82}, {'V', 7.44}, {'E', 7.7}},
      {{'D', 4.55}, {'E', 4.75}});
  // The default table of the EMBOSS iep and pepstats programs.
  static const TPkSet emboss = MakeSet(7.5, 3.6, {{'K', 10.8}, {'R', 12.5}, {'H', 6.5}},
                                       {{'D', 3.9}, {'E', 4.1}, {'C', 8.5}, {'Y', 10.1}});
  return kind == PkSetKind::Emboss ? emboss : bjellqvist;
}

std::string_view PkSetName(PkSetKind kind) { return kind == PkSetKind::Emboss ? "EMBOSS" : "Bjellqvist"; }

}  // namespace ponderon
