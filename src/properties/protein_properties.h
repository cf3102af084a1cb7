// The figures of a protein: isoelectric point and net charge at a pH, molar
// extinction at 280 nm, the absorbance of 1 g/L, and the grand average of
// hydropathy. A figure that a code of the chain could change is left out
// with a note naming the code.
#pragma once

#include <cstdint>
#include <optional>

#include "properties/figure.h"
#include "properties/pk_sets.h"
#include "properties/protein_profile.h"

namespace ponderon {

// The net charge at `pH`, from the counted residues and the ends
// (Henderson-Hasselbalch for each group).
double NetCharge(const TProteinProfile& profile, const TPkSet& set, double pH);

// The pH between 0 and 14 at which the net charge is 0, to four decimals; a note
// when the charge keeps its sign over the whole range.
TFigure IsoelectricPoint(const TProteinProfile& profile, const TPkSet& set);

// Molar extinction at 280 nm in water (Pace et al.): W 5500, Y 1490, and 125
// for each pair of cysteines when all of them are paired as cystines.
struct TExtinction280 {
  std::uint64_t reduced = 0;
  std::uint64_t cystines = 0;
};
TExtinction280 Extinction280(const TProteinProfile& profile);

// The Kyte-Doolittle value of a standard residue; nothing for other codes.
std::optional<double> KyteDoolittle(char letter);

struct TProteinConditions {
  PkSetKind pkSet = PkSetKind::Bjellqvist;
  double pH = 7.0;
  // The free chain's average mass (residues and one water), when known.
  std::optional<double> chainMass;
  // The charge figures cost the most: without them, the pI and the charge
  // are left out with no note.
  bool charges = true;
};

struct TProteinFigures {
  TFigure isoelectricPoint;
  TFigure charge;  // at the conditions' pH
  TFigure extinction280, extinction280Cystines;
  TFigure absorbance1g, absorbance1gCystines;  // of 1 g/L over 1 cm
  TFigure gravy;
};

TProteinFigures ProteinFigures(const TProteinProfile& profile, const TProteinConditions& conditions);

}  // namespace ponderon
