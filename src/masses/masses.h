// Masses of a molecule from its elemental formula: monoisotopic and nominal
// mass from the isotopes, the average mass and the mass fractions from
// elements.txt's weights, and m/z of the protonated and deprotonated ions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/reference_tables.h"
#include "masses/charge.h"
#include "masses/elemental_formula.h"
#include "masses/outcome.h"

namespace ponderon {

struct TExactMasses {
  double Monoisotopic = 0.0;  // u, each atom its element's most abundant isotope
  std::int64_t Nominal = 0;   // the mass numbers of those isotopes added up
};

// Fails for an empty formula and for an element without isotope data.
TOutcome<TExactMasses> ExactMasses(const TFormula& formula);

// The element table's weight of each symbol, looked up once for the
// formulas of many records: the first row with that symbol, as every lookup
// takes it. Holds a copy.
class TElementWeights {
public:
  explicit TElementWeights(const TPonderons& ElementTable);
  // The weight, or kNotFound (-1) when no row has the symbol.
  double Of(std::string_view symbol) const;

private:
  static constexpr std::size_t kSlots = std::size_t{26} * 27;  // "A".."Z", "Aa".."Zz"
  std::array<double, kSlots> bySlot_{};
  TPonderons table_;  // for a symbol of another shape
};

// Sum of count x weight in Hill order, each weight the first row of the
// element table with that symbol: what the formula mode weighs when given the
// Hill text. Fails for an empty formula and a symbol the table lacks.
TOutcome<double> AverageMass(const TFormula& formula, const TPonderons& ElementTable);
TOutcome<double> AverageMass(const TFormula& formula, const TElementWeights& weights);

struct TMassFraction {
  std::string Symbol;
  double Fraction = 0.0;  // 0 to 1: count x weight / total
};

// One per element, in Hill order, with elements.txt's weights. Fails as
// AverageMass does, and for a molecule that weighs 0.
TOutcome<std::vector<TMassFraction>> MassFractions(const TFormula& formula, const TPonderons& ElementTable);
TOutcome<std::vector<TMassFraction>> MassFractions(const TFormula& formula, const TElementWeights& weights);

struct TChargeState {
  int Charge = 0;               // +z for [M+zH]z+, -z for [M-zH]z-
  double MonoisotopicMz = 0.0;  // from the monoisotopic mass
  double MostAbundantMz = 0.0;  // from the most abundant mass
};

inline constexpr int kChargeStates = 10;

// z = 1 to `maxCharge`: the m/z of [M+zH]z+, or of [M-zH]z- for the
// deprotonated ions (oligonucleotides) when `negative`, as ProtonLadderMz
// gives them.
std::vector<TChargeState> ChargeStates(double monoisotopicMass, double mostAbundantMass, bool negative,
                                       int maxCharge = kChargeStates);

inline constexpr const char* kEmptyFormulaMessage = "The molecule has no atoms";

}  // namespace ponderon
