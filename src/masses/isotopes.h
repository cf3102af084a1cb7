// The isotopes of each element: exact masses, natural abundances and mass
// numbers, as IsoSpec's element tables give them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ponderon {

struct TIsotope {
  double Mass = 0.0;       // u
  double Abundance = 0.0;  // fraction of the element's atoms, 0 to 1
  int MassNumber = 0;
};

struct TElementIsotopes {
  std::string_view Symbol;
  std::vector<TIsotope> Isotopes;  // by mass number, lightest first
  std::size_t MostAbundant = 0;    // index into Isotopes
  int LightestMassNumber() const { return Isotopes.front().MassNumber; }
};

// The isotopes of an element by its symbol ("C", "Cl"), or nullptr for a
// symbol that is no element with a natural isotopic composition (Tc, Pm,
// the elements after Bi but Th, Pa and U, and anything that is no element).
const TElementIsotopes* FindIsotopes(std::string_view symbol);

// "No isotope data for element Tc"
std::string NoIsotopesMessage(std::string_view symbol);

}  // namespace ponderon
