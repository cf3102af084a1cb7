// The masses and isotope patterns of a labelled molecule. Its labelled atoms
// are each one isotope, so they shift every molecule by the same mass: the
// pattern is that of the natural atoms, moved by the labels' mass and mass
// numbers. Without labels each call gives what its unlabelled twin gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/reference_tables.h"
#include "masses/isotope_pattern.h"
#include "masses/labels.h"
#include "masses/masses.h"
#include "masses/outcome.h"

namespace ponderon {

// Each natural atom its element's most abundant isotope, each labelled atom
// its label's. Fails as ExactMasses and SplitLabels do.
TOutcome<TExactMasses> ExactMasses(const TLabelledFormula& molecule);

// The natural atoms with elements.txt's weights, the labelled ones with their
// isotopes' masses.
TOutcome<double> AverageMass(const TLabelledFormula& molecule, const TPonderons& ElementTable);
TOutcome<double> AverageMass(const TLabelledFormula& molecule, const TElementWeights& weights);

// Per element, in Hill order, the labelled atoms weighed as in AverageMass.
TOutcome<std::vector<TMassFraction>> MassFractions(const TLabelledFormula& molecule,
                                                   const TPonderons& ElementTable);
TOutcome<std::vector<TMassFraction>> MassFractions(const TLabelledFormula& molecule,
                                                   const TElementWeights& weights);

TOutcome<TIsotopePattern> AggregatedPattern(const TLabelledFormula& molecule,
                                            double threshold = kPatternThreshold);
TOutcome<double> MostAbundantMass(const TLabelledFormula& molecule);

// `nucleons` is that of the labelled molecule's peak.
TOutcome<TIsotopePattern> FineStructure(const TLabelledFormula& molecule, double threshold,
                                        std::optional<std::int64_t> nucleons = std::nullopt,
                                        std::size_t maxPeaks = kMaxFinePeaks);

// The fine structure of one nominal mass: every isotopic composition of that
// mass with at least `threshold` x the probability of the most probable
// composition of the whole molecule; abundances in % of the most probable
// composition of that mass. Fails as FineStructure does, and when no
// composition of that mass lies above the threshold ("... lower the
// threshold").
TOutcome<TIsotopePattern> NominalFineStructure(const TLabelledFormula& molecule, std::int64_t nucleons,
                                               double threshold, std::size_t maxPeaks = kMaxFinePeaks);

}  // namespace ponderon
