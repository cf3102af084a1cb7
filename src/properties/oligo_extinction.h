// Molar extinction of an oligonucleotide at 260 nm by nearest neighbours,
// for a strand and for a duplex with its hypochromicity, and what one A260
// unit holds.
#pragma once

#include "properties/figure.h"
#include "properties/oligo_profile.h"

namespace ponderon {

enum class NucleicAcid { Dna, Rna };

// The sum of the strand's stacks less its inner bases (the bases themselves
// for a strand of one); 0 for none. The profile must be certain.
double StrandExtinction260(const TOligoProfile& profile, NucleicAcid acid);
// The same for the strand's reverse complement.
double PartnerExtinction260(const TOligoProfile& profile, NucleicAcid acid);

// A single strand's extinction, or a double strand's: the sum of the two
// strands times (1 - (0.287 f_AT + 0.059 f_GC)). Left out when a code is
// uncertain.
TFigure Extinction260(const TOligoProfile& profile, NucleicAcid acid, bool doubleStrand);

// nmol and ug in one A260 unit (1 mL at A260 1 over 1 cm), from the
// extinction and the molecule's weight in g/mol.
double NmolPerA260(double extinction);
double MicrogramsPerA260(double extinction, double weight);

}  // namespace ponderon
