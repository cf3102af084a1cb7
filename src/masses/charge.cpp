#include "masses/charge.h"

#include <cstdlib>

namespace ponderon {

double ChargedMz(double atomsMass, int charge) {
  return (atomsMass - static_cast<double>(charge) * kElectronMass) / static_cast<double>(std::abs(charge));
}

double ProtonLadderMz(double moleculeMass, int charge) {
  return ChargedMz(moleculeMass + static_cast<double>(charge) * kHydrogenAtomMass, charge);
}

}  // namespace ponderon
