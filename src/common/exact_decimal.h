// Weights summed as exact decimals. A table weight written as a short decimal
// is a whole number of units of 10^-10, and so is every sum of count x
// weight: the sum does not depend on the order of its terms, and a half at
// the fourth decimal stays a half.
#pragma once

#include <cstdint>
#include <string>

namespace ponderon {

// Decimal places of a unit. A weight text of eight characters without an
// exponent has at most seven decimals, and every such text up to 99999999
// is a 64-bit number of units.
inline constexpr int kExactPlaces = 10;

// Wide enough that any 64-bit count times any 64-bit weight fits (126 bits);
// only a sum of very many such terms can overflow, and that is checked.
__extension__ typedef __int128 TUnits;

// A table weight as a whole number of units. Not known for a weight that is
// none (more than ten decimals, more than 64 bits of units, Inf, Nan) and for
// a row made without its weight text.
struct TExactWeight {
  std::int64_t units = 0;
  // The double read from the same text: a row whose weight is changed
  // afterwards no longer matches it, and is summed in doubles.
  double weight = 0.0;
  bool known = false;
};

// A sum of table weights in units. Not known as soon as one term was not, or
// when the sum would leave 128 bits; whoever shows the weight then falls back
// to the sum in doubles.
struct TExactSum {
  TUnits units = 0;
  bool known = false;

  // Where a sum starts: exactly 0.
  static TExactSum Zero() { return {0, true}; }

  // Adds count x weight.
  void Add(std::int64_t count, const TExactWeight& weight) {
    if (!known) return;
    if (!weight.known) {
      known = false;
      return;
    }
    // Two 64-bit factors take at most 126 bits: the product cannot overflow.
    const TUnits term = static_cast<TUnits>(count) * static_cast<TUnits>(weight.units);
    known = !__builtin_add_overflow(units, term, &units);
  }
  // Makes the sum unknown.
  void Lose() { known = false; }
};

// The double nearest to value x 10^-places (0 to 19): to a sum in units
// with the default.
double NearestDouble(TUnits value, int places = kExactPlaces);

// units x 10^-10 rounded to `places` decimals (0 to kExactPlaces), a half
// away from zero, as a whole number of 10^-places.
TUnits RoundUnits(TUnits units, int places);

// The decimal digits of |value|, without leading zeros ("0" for 0).
std::string MagnitudeDigits(TUnits value);

}  // namespace ponderon
