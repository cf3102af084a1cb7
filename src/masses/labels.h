// Labelled atoms beside a formula: so many atoms of an element that are one
// heavy isotope (13C6 15N2) in place of the natural mixture. The formula keeps
// every atom; the labels say how many of them are which isotope. Includes the
// SILAC labels of lysine and arginine, given per residue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "masses/elemental_formula.h"
#include "masses/outcome.h"

namespace ponderon {

struct TLabel {
  std::string Symbol;  // "C"
  int MassNumber = 0;  // 13
  std::int64_t Count = 0;

  friend bool operator==(const TLabel&, const TLabel&) = default;
};
// Each isotope once, in the order first named.
using TLabels = std::vector<TLabel>;

// "13C6 15N2": mass number, symbol and count, a count of 1 left out.
std::string LabelText(const TLabels& labels);

// The SILAC labels, each on every residue of its amino acid.
enum class TSilacLabel { Lys8, Arg10, Lys6, Arg6 };

struct TLabelRequest {
  TLabels Atoms;                   // given as atoms ("13C6")
  std::vector<TSilacLabel> Silac;  // given by name ("Lys8")
  bool Empty() const { return Atoms.empty() && Silac.empty(); }
};

// Reads labels as a user writes them: items split by blanks or commas, each
// an isotope with its count ("13C6", "15N2", "2H", "18O2") or a SILAC label
// ("Lys8", "Arg10", "Lys6", "Arg6", in any case). Fails, naming the item, for
// an item that is neither, an isotope the element does not have, a count of 0
// or past 10^9. An empty text gives no labels.
TOutcome<TLabelRequest> ParseLabels(std::string_view text);

// The atoms of the request for a molecule with so many lysine and arginine
// residues: the SILAC labels on each of them, added to the atoms given; one
// isotope named twice is added up. A SILAC label of an amino acid the
// molecule lacks adds nothing, so that Lys8 Arg10 labels a peptide of
// arginines alone; fails when none of the SILAC labels asked for finds its
// amino acid.
TOutcome<TLabels> ResolveLabels(const TLabelRequest& request, std::int64_t lysines, std::int64_t arginines);

// A formula and its labels. Formula holds every atom, the labelled ones too.
struct TLabelledFormula {
  TFormula Formula;
  TLabels Labels;
};

// A labelled molecule seen as its unlabelled atoms plus the labelled ones,
// whose masses are fixed.
struct TLabelSplit {
  TFormula Natural;           // the atoms of natural composition; may be empty
  double Mass = 0.0;          // u, of the labelled atoms
  std::int64_t Nucleons = 0;  // their mass numbers added up
};

// Fails for a label that asks for more atoms of an element than the formula
// has ("The label 13C7 asks for 7 atoms of C; the molecule has 6"), an isotope
// without data, and counts past 64 bits.
TOutcome<TLabelSplit> SplitLabels(const TLabelledFormula& molecule);

// The labels of `times` molecules together (a dimer has twice the labels).
TLabels TimesLabels(const TLabels& labels, std::int64_t times);

}  // namespace ponderon
