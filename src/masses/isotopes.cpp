#include "masses/isotopes.h"

// clang-format off
// element_tables.h needs the platform macros first.
#include <IsoSpec++/platform.h>
#include <IsoSpec++/element_tables.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace ponderon {

namespace {

// IsoSpec lists each isotope as one row, the rows of an element together. Its
// table also holds pseudo-elements for charge carriers (the electron, a
// proton as "Pn"): they have atomic number 0, or come after the real element
// of their atomic number, and are left out.
std::map<std::string_view, TElementIsotopes> BuildIsotopes() {
  std::map<std::string_view, TElementIsotopes> elements;
  std::map<int, std::string_view> byAtomicNumber;
  for (std::size_t i = 0; i < IsoSpec::isospec_number_of_isotopic_entries; ++i) {
    const int atomicNumber = IsoSpec::elem_table_atomicNo[i];
    const std::string_view symbol = IsoSpec::elem_table_symbol[i];
    if (atomicNumber < 1) continue;
    const auto known = byAtomicNumber.emplace(atomicNumber, symbol).first;
    if (known->second != symbol) continue;
    TElementIsotopes& element = elements[symbol];
    element.Symbol = symbol;
    element.Isotopes.push_back({IsoSpec::elem_table_mass[i], IsoSpec::elem_table_probability[i],
                                static_cast<int>(std::lround(IsoSpec::elem_table_massNo[i]))});
  }
  for (auto& [symbol, element] : elements) {
    std::sort(element.Isotopes.begin(), element.Isotopes.end(),
              [](const TIsotope& a, const TIsotope& b) { return a.MassNumber < b.MassNumber; });
    const auto most =
        std::max_element(element.Isotopes.begin(), element.Isotopes.end(),
                         [](const TIsotope& a, const TIsotope& b) { return a.Abundance < b.Abundance; });
    element.MostAbundant = static_cast<std::size_t>(most - element.Isotopes.begin());
  }
  return elements;
}

// Element symbols are one capital and at most one small letter: a dense
// index, so that a lookup per atom of every record costs nothing.
constexpr std::size_t kSymbolSlots = std::size_t{26} * 27;

std::optional<std::size_t> SymbolSlot(std::string_view symbol) {
  if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z') return std::nullopt;
  if (symbol.size() == 1) return static_cast<std::size_t>(symbol[0] - 'A') * 27;
  if (symbol[1] < 'a' || symbol[1] > 'z') return std::nullopt;
  return static_cast<std::size_t>(symbol[0] - 'A') * 27 + 1 + static_cast<std::size_t>(symbol[1] - 'a');
}

}  // namespace

const TElementIsotopes* FindIsotopes(std::string_view symbol) {
  static const std::map<std::string_view, TElementIsotopes> elements = BuildIsotopes();
  static const std::array<const TElementIsotopes*, kSymbolSlots> bySlot = [] {
    std::array<const TElementIsotopes*, kSymbolSlots> slots{};
    for (const auto& [name, element] : elements) slots[*SymbolSlot(name)] = &element;
    return slots;
  }();
  const std::optional<std::size_t> slot = SymbolSlot(symbol);
  return slot ? bySlot[*slot] : nullptr;
}

std::string NoIsotopesMessage(std::string_view symbol) {
  return "No isotope data for element " + std::string(symbol);
}

}  // namespace ponderon
