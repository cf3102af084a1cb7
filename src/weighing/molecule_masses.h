// The masses of a weighed molecule in one call: its elemental formulas, the
// average, monoisotopic, nominal and most abundant masses, the mass fractions
// and the m/z of its ions, and on request its isotope pattern. The window,
// the table of records and the command line all describe a molecule through
// it. The formulas and exact masses cost one lookup per distinct code; the
// isotope pattern and the most abundant mass are computed only when asked.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "masses/elemental_formula.h"
#include "masses/formula_files.h"
#include "masses/ions.h"
#include "masses/isotope_pattern.h"
#include "masses/labelled_masses.h"
#include "masses/labels.h"
#include "masses/masses.h"
#include "masses/outcome.h"
#include "masses/sequence_formulas.h"
#include "masses/strand_ends.h"
#include "weighing/weighing.h"

namespace ponderon {

// What a weighing gave: the rules read from the request, the parsed record,
// the first strand's counts for an oligonucleotide (TWeighing::firstStrand)
// and the weight the window shows (NaN for none).
struct TMassesRequest {
  const TMoleculeRules& rules;
  const TRecord& record;
  const TNucleotide& firstStrand;
  TTableView tables;
  double shownWeight = std::numeric_limits<double>::quiet_NaN();
  // The residue formulas of the rules' kind, made once by ResidueFormulasFor
  // for many records (with the same ends); made for the call when null.
  const TResidueFormulas* residues = nullptr;
  // The ends of an oligonucleotide's strands; unchosen, its kind's.
  TStrandEnds ends{};
  // Labelled atoms of the measured species (SILAC labels on each of its
  // lysines and arginines).
  TLabelRequest labels{};
};

// The labels of `labels` for the record: the SILAC ones on each lysine and
// arginine of a protein (K or Lys, in any case). Fails as ResolveLabels does.
TOutcome<TLabels> LabelsFor(const TLabelRequest& labels, const TRecord& record);

// The residue formulas that the masses of a protein or an oligonucleotide
// weighed under `rules` take: made once, some 20 microseconds, they save
// that much on each record.
TResidueFormulas ResidueFormulasFor(const TMoleculeRules& rules, const TTableView& tables,
                                    const TFormulaTables& formulas, const TStrandEnds& ends = {});

// Which molecule a formula stands for.
enum class TSpeciesRole {
  Molecule,      // a chemical formula, normalised
  Residues,      // a protein's residues as the program weighs them, no ends
  FreeChain,     // the free protein chain: the residues and one H2O
  FirstStrand,   // an oligonucleotide's strand as given, with its ends
  SecondStrand,  // the strand paired with it, with its ends
  Duplex,        // both strands together
};

// "Molecule", "Residues as weighed", "Free chain (+H2O)", "First strand",
// "Second strand", "Duplex".
const char* SpeciesName(TSpeciesRole role);

inline constexpr double kNoMass = std::numeric_limits<double>::quiet_NaN();

struct TSpeciesMasses {
  TSpeciesRole role = TSpeciesRole::Molecule;
  TFormula formula;                 // Hill order
  double averageMass = 0.0;         // from the formula and elements.txt's weights (labels: their isotopes')
  double monoisotopic = 0.0;        // u, labels included
  std::int64_t nominal = 0;         // the mass numbers of the monoisotopic molecule
  double mostAbundant = kNoMass;    // NaN when not asked for or not to be had
  std::string mostAbundantMessage;  // why not, when asked for
  TLabels labels{};                 // of the measured species, when asked for
  std::vector<TMassFraction> fractions;  // per element, in Hill order
  // [M+zH]z+ for z = 1..10; for an oligonucleotide [M-zH]z- for z = 1..10
  // after them.
  std::vector<TChargeState> charges;
};

struct TMassesDetail {
  bool mostAbundant = false;  // the most abundant mass of every species and m/z of every ion
  bool pattern = false;       // the aggregated pattern of the measured species
  double threshold = kPatternThreshold;
  std::vector<TAdduct> ions{};  // the ions of the measured species to give
};

struct TMoleculeMasses {
  MoleculeKind kind = MoleculeKind::Formula;
  double shownWeight = kNoMass;  // as the window shows it
  // A formula's molecule; a protein's residues, then its free chain; an
  // oligonucleotide's first strand, then for a double strand its second
  // strand and the duplex.
  std::vector<TSpeciesMasses> species;
  // What a spectrometer sees, whose pattern is given: a formula's molecule,
  // a protein's free chain, a single strand, a duplex.
  std::size_t measured = 0;
  TIsotopePattern pattern;     // of species[measured], when asked for and had
  std::string patternMessage;  // why there is none, when asked for
  // One per TMassesDetail::ions, in its order: the ion, or why the molecule
  // has none ([M-H]- of a molecule without hydrogen).
  std::vector<TOutcome<TIon>> ions{};

  const TSpeciesMasses& Measured() const { return species[measured]; }
};

// The masses of the molecule, or the message why there are none: the formula
// files could not be read (naming the file), a code without a formula (an
// uncertain code, a code of the user's own), an element without isotope data,
// a record that holds nothing, a label the measured species cannot carry.
TOutcome<TMoleculeMasses> MoleculeMasses(const TMassesRequest& request, const TLazyFormulaTables& formulas,
                                         const TMassesDetail& detail = {});

// The same for a weighing: its record, its first strand and its weight.
TOutcome<TMoleculeMasses> MoleculeMasses(const TMoleculeRules& rules, const TWeighing& weighing,
                                         const TTableView& tables, const TLazyFormulaTables& formulas,
                                         const TMassesDetail& detail = {});

// The fine structure of one nominal mass of the formula: every isotopic
// composition of that mass with at least `threshold` x the probability of
// the most probable composition of the whole molecule; abundances in % of
// the most probable composition of that mass. Fails with a message that says
// whether to raise or lower the threshold or to raise the peak cap.
inline constexpr double kFineThreshold = 1e-4;
TOutcome<TIsotopePattern> FineStructureOf(const TFormula& formula, std::int64_t nucleons,
                                          double threshold = kFineThreshold,
                                          std::size_t maxPeaks = kMaxFinePeaks);

}  // namespace ponderon
