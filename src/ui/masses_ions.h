// What the masses window shows of the ions of its molecule, without any
// widget: the ions it offers and the one chosen first, the Ions table, the
// peaks of the chosen ion's pattern and their table, and how far a measured
// m/z lies from each ion.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/kind.h"
#include "common/number_format.h"
#include "masses/ions.h"
#include "masses/mz_error.h"
#include "ui/masses_rules.h"
#include "weighing/molecule_masses.h"

namespace ponderon {

// The index in `ions` of the ion shown first: [M-H]- for an oligonucleotide,
// which a spectrometer sees as an anion, [M+H]+ for the others; 0 when the
// list has neither.
std::size_t FirstIon(MoleculeKind kind, const std::vector<TAdduct>& ions);

// The molecule the ions are made of: the measured species with its labels.
TLabelledFormula MeasuredMolecule(const TMoleculeMasses& masses);

// One row per adduct, with its ion of `ions`: its name, its charge and its m/z from the monoisotopic
// and from the most abundant mass; an ion the molecule cannot form says why
// in place of its m/z.
TMassesTable IonsGrid(const std::vector<TAdduct>& adducts, const std::vector<TOutcome<TIon>>& ions,
                      const TSeparators& separators);

// The aggregated pattern of the atoms of the ion at `index` of `ions`, or why
// there is none: the ion did not form, or AggregatedPattern fails. Nothing,
// without a message, for an index outside the list (the molecule itself).
TOutcome<TIsotopePattern> IonPattern(const std::vector<TOutcome<TIon>>& ions, int index);

// The peaks of a pattern of the molecule (`ion` null) or of an ion's atoms
// at the ion's m/z.
std::vector<TPlotPeak> PlotPeaks(const TIsotopePattern& pattern, const TIon* ion);

// "Mass (u)" for the molecule, "m/z of [M+2H]2+" for an ion.
std::string PeakAxisTitle(const TIon* ion);

// The peaks as a table: m/z (or mass), the nominal mass of the species the
// peak belongs to (the ion's, at its charge), and the abundance; `places`
// decimals for m/z.
TMassesTable PeaksGrid(const std::vector<TPlotPeak>& peaks, const TIon* ion, int places,
                       const TSeparators& separators);

// A measured m/z as typed: digits with the decimal separator in use (or a
// point), blanks around it ignored. Fails, saying what to type, for any
// other text and for a value that is not above 0.
TOutcome<double> ReadMeasuredMz(std::string_view text, const TSeparators& separators);

// The ions that formed, for MzErrors.
std::vector<TIon> FormedIons(const std::vector<TOutcome<TIon>>& ions);

// One row per ion, the nearest first: its name, its m/z, the error in ppm and
// the error of its mass in mDa, each with its sign.
TMassesTable MzErrorsGrid(const std::vector<TMzError>& errors, const TSeparators& separators);
// The errors of the m/z typed in `measured` to each ion of `ions` that
// formed, as MzErrorsGrid gives them; for text that is not an m/z, or when
// none can be weighed against it, the table's one row says why.
TMassesTable MeasuredErrorsGrid(std::string_view measured, const std::vector<TOutcome<TIon>>& ions,
                                const TSeparators& separators);

}  // namespace ponderon
