// Slow twins of the program's decimal work: the exact decimal value of a
// double worked out in big integers, the shortest decimal that reads back as
// it found by trying one more place at a time, rounding a decimal by its
// digits, the weight format and the share cell written from those digits,
// and a weight field read character by character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace oracle {

// A non-negative decimal number: the integer digits without leading zeros
// ("0" when there are none) and the fraction digits.
struct Decimal {
  std::string integer = "0";
  std::string fraction;
};

// The exact value of |value| (finite): the bits give mantissa x 2^exponent,
// and a negative power of two is written as a power of five over a power of
// ten.
Decimal Exact(double value);

// The decimal with the fewest fraction digits that reads back as |value|
// (finite), and of two such the nearer one.
Decimal Shortest(double value);

// `d` rounded to `places` fraction digits, a 5 in the next place rounding
// up (away from zero, the sign being kept apart); exactly `places` fraction
// digits.
Decimal RoundHalfUp(const Decimal& d, std::size_t places);

// The result box's text for a weight: three decimals of the shortest
// decimal of the weight, rounded half up; "-" only in front of a rounded
// value that is not zero; the program writes "NAN", "INF" and "-INF" for
// values that are not finite.
std::string WeightText(double weight, const std::string& decimalSeparator,
                       const std::string& thousandsSeparator);

// A share cell of the composition table: two decimals of the shortest
// decimal of the share, rounded half up, no grouping, " %" after, and a
// blank in front when the unrounded share is below 10.
std::string ShareText(double share, const std::string& decimalSeparator);

// A weight field, read character by character: blanks, an optional sign,
// then the words Inf or Nan in any case, or digits with an optional point
// and further digits and an optional exponent (a letter, an optional sign,
// digits). Anything else in the field, or an exponent letter at its very
// end, gives 0; so does a number without a digit.
double WeightField(std::string_view field);

}  // namespace oracle
