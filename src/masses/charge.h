// The charge of an ion: the electrons it lacks or carries, and the one rule
// for the m/z of an ion from the mass of its atoms. A proton is a hydrogen
// atom less its electron, so that [M+zH]z+ weighs the same whether it is
// worked from protons or from the ion's atoms.
#pragma once

namespace ponderon {

// The electron's mass in u (CODATA 2018).
inline constexpr double kElectronMass = 0.000548579909065;

// The mass of 1H in u, as the isotope table gives it (AME 2016).
inline constexpr double kHydrogenAtomMass = 1.00782503227;

// A hydrogen atom less its electron.
inline constexpr double kProtonMass = kHydrogenAtomMass - kElectronMass;

// (mass - charge x electron) / |charge|: the m/z of an ion of this charge
// (not 0) whose atoms weigh `atomsMass`.
double ChargedMz(double atomsMass, int charge);

// The m/z of [M+zH]z+ for charge z > 0, of [M-zH]z- for charge -z: the
// molecule's mass with z hydrogen atoms added or taken away, as an ion.
double ProtonLadderMz(double moleculeMass, int charge);

}  // namespace ponderon
