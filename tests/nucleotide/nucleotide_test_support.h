// Small base tables and record helpers shared by the nucleotide tests.
#pragma once

#include <string>

#include "common/options.h"
#include "data/reference_tables.h"
#include "nucleotide/nucleotide.h"

namespace ponderon::test {

// The weights of the shipped tables for the four bases, n as an uncertain code.
inline constexpr double kDa = 313.21, kDc = 289.18, kDg = 329.21, kDt = 304.2;
inline constexpr double kRa = 329.21, kRc = 305.18, kRg = 345.21, kRu = 306.17;

inline TPonderons DnaTestTable() {
  return {{"Adenine", "a", "", kDa},
          {"Cytosine", "c", "", kDc},
          {"Guanine", "g", "", kDg},
          {"Thymine", "t", "", kDt},
          {"Any base", "n", "", 0.0}};
}

inline TPonderons RnaTestTable() {
  return {{"Adenine", "a", "", kRa},
          {"Cytosine", "c", "", kRc},
          {"Guanine", "g", "", kRg},
          {"Uracil", "u", "", kRu},
          {"Any base", "n", "", 0.0}};
}

// Options as the menu may hold them; the start-up state is BaseUC only.
inline TOptions Opts(bool baseUC, bool uracil, bool uncertain) { return {baseUC, uracil, false, uncertain}; }
inline const TOptions kStartOptions = Opts(true, false, false);

// "a2 c1 t2" for a record; "!" marks a record whose array does not hold
// Count + 1 elements.
inline std::string Describe(const TNucleotide& n) {
  if (n.Bases.size() != static_cast<std::size_t>(n.Count) + 1) return "!";
  std::string out;
  for (int e = 1; e <= n.Count; ++e) {
    if (!out.empty()) out += ' ';
    out += n.Bases[static_cast<std::size_t>(e)].Base;
    out += std::to_string(n.Bases[static_cast<std::size_t>(e)].Count);
  }
  return out;
}

inline TNucleotide Record(std::initializer_list<TBase> entries) {
  TNucleotide n;
  n.Bases.push_back({});
  for (const TBase& b : entries) n.Bases.push_back(b);
  n.Count = static_cast<int>(entries.size());
  return n;
}

}  // namespace ponderon::test
