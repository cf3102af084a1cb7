// Numbers as the user reads them: decimal rounding to a fixed number of places
// and the weight in the user's separators. Independent of the C locale.
#pragma once

#include <cstdint>
#include <string>

#include "common/exact_decimal.h"

namespace ponderon {

// A finite value's magnitude rounded to a fixed number of decimals.
struct TRoundedDecimal {
  std::string integer;   // at least one digit, no grouping
  std::string fraction;  // exactly the number of places asked for
  bool zero = false;     // every digit is 0
};

// |value| rounded to `places` decimals (0 to 16), a half away from zero, as
// the files the program writes round it (PutFixed). The rounding works on
// the shortest decimal digits that read back as the same double, so 2.0625
// gives 2.063 and a typed 1.0005 gives 1.001, although the nearest doubles
// lie just below those halves. The value must be finite.
TRoundedDecimal RoundDecimal(double value, int places);

// An exact sum's magnitude rounded to `places` decimals (0 to 10), a half
// away from zero.
TRoundedDecimal RoundDecimal(const TExactSum& sum, int places);

struct TSeparators {
  std::string decimal = ".";
  std::string thousands = ",";
};

// Three decimals, half away from zero, grouping by three; "-" only when the
// rounded value is not zero. "INF", "-INF" or "NAN" for a value that is not
// finite (the window never shows those).
std::string FormatWeight(double weight, const TSeparators& separators);
// The same for a weight that came from `exact`: when that sum is known its
// own digits are rounded, else those of the double.
std::string FormatWeight(double weight, const TExactSum& exact, const TSeparators& separators);

// The double that a weight shows as: the one nearest to `exact` rounded to
// three decimals when the sum is known, so that FormatWeight of the double
// writes those decimals (up to 2^43, where the doubles are less than 0.001
// apart); else `weight` itself.
double ShownWeight(double weight, const TExactSum& exact);

// A count grouped by three with `thousands`: 20000 gives 20,000.
std::string FormatCount(std::uint64_t count, const std::string& thousands);

// `value` with `places` decimals (a half away from zero) in the user's
// separators, grouped by three: 29917.16920 gives "29,917.16920". "n/a" for
// a value that is not finite.
std::string FormatDecimal(double value, int places, const TSeparators& separators);

// The separators to use when the user's settings give none.
TSeparators SeparatorsOrDefaults(std::string decimal, std::string thousands);

}  // namespace ponderon
