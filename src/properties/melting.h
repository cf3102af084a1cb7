// Melting temperature by nearest neighbours: DNA with the unified parameters
// of SantaLucia (1998), RNA with those of Xia et al. (1998); the salt
// correction of SantaLucia (1998) for Na+ alone and of Owczarzy et al. (2008)
// with Mg2+.
#pragma once

#include "properties/figure.h"
#include "properties/oligo_extinction.h"
#include "properties/oligo_profile.h"

namespace ponderon {

struct TMeltingConditions {
  double sodiumMm = 50.0;
  double magnesiumMm = 0.0;
  double dntpMm = 0.0;
  double strandNm = 250.0;  // of each strand
};

// How the strand meets its partner: a single strand in excess over its
// target, or a double strand of two strands of equal concentration. A strand
// that is its own reverse complement is recognised either way.
enum class Pairing { SingleInExcess, DoubleStrand };

// Enthalpy (kcal/mol) and entropy (cal/(K mol)) of the duplex at 1 M Na+.
struct TDuplexEnergy {
  double enthalpy = 0.0;
  double entropy = 0.0;
};
TDuplexEnergy DuplexEnergy(const TOligoProfile& profile, NucleicAcid acid);

// The conditions the figure cannot be worked out for, or an empty text.
std::string CheckMeltingConditions(const TMeltingConditions& conditions);

// Tm in degrees Celsius. Left out for uncertain codes, fewer than two bases
// and conditions out of range.
TFigure MeltingTemperature(const TOligoProfile& profile, NucleicAcid acid, Pairing pairing,
                           const TMeltingConditions& conditions);

}  // namespace ponderon
