// Slow twin of the masses: the formula of a molecule worked out from the
// formula files' text (a protein's residues and one water, a strand's
// residues and its ends, a duplex of both strands), and its masses from the
// rules alone: the monoisotopic mass from the most abundant isotope of each
// element, the nominal mass from their mass numbers, the aggregated isotope
// pattern by plain convolution over nominal masses of IsoSpec's isotope
// tables, the average mass and mass fractions from elements.txt's weights,
// and the m/z of the ions [M+zH]z+ and [M-zH]z-, the electron's mass counted.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oracle {

// Symbol -> count, in no particular order; every count at least 1.
using Atoms = std::map<std::string, std::int64_t>;

// The symbols of elements.txt (in `share`), in its order.
const std::vector<std::string>& ElementSymbols(const std::string& share);

// Parses "C3H5NOSe"; "H2O-HPO3" takes the parts after a hyphen away.
Atoms ParseAtoms(const std::string& text);

// "C2H6O": carbon, then hydrogen, then the rest alphabetically; without
// carbon, all alphabetically.
std::string HillText(const Atoms& atoms);

enum class Molecule { Protein, SingleDna, DoubleDna, SingleRna, DoubleRna };

// The formula a spectrometer sees of a sequence of one-letter codes, from the
// formula files of `share`; nothing when a code has no formula.
std::optional<Atoms> SequenceAtoms(Molecule kind, const std::string& codes, const std::string& share);

struct Peak {
  std::int64_t nucleons = 0;
  double probability = 0.0;
  double mass = 0.0;  // the probability-weighted mean mass of the peak's molecules
};

struct Masses {
  bool isotopes = false;  // every element has natural isotopes
  double monoisotopic = 0.0;
  std::int64_t nominal = 0;
  std::vector<Peak> pattern;  // every nominal mass, lightest first
  bool weights = false;       // every element is in elements.txt
  double average = 0.0;
  std::map<std::string, double> fractions;
};

Masses MassesOf(const Atoms& atoms, const std::string& share);

// m/z of [M+zH]z+ (z > 0) or [M-|z|H]|z|- (z < 0) from the neutral mass.
double Mz(double mass, int charge);

}  // namespace oracle
