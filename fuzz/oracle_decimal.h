// Slow twins of the program's decimal work: the exact decimal value of a
// double worked out in big integers, the shortest decimal that reads back as
// it found by trying one more place at a time, rounding a decimal by its
// digits, the weight format and the share cell written from those digits,
// a weight field read character by character, and exact sums of weight
// fields added and multiplied digit by digit in decimal strings.
#pragma once

#include <cstddef>
#include <optional>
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

// A share cell of the composition table: count x 100 / total worked out by
// long division to its third decimal, rounded half up to two, no grouping,
// " %" after, and a blank in front when the unrounded share is below 10.
std::string ShareText(long long count, long long total, const std::string& decimalSeparator);

// A weight field, read character by character: blanks, an optional sign,
// then the words Inf or Nan in any case, or digits with an optional point
// and further digits and an optional exponent (a letter, an optional sign,
// digits). Anything else in the field, or an exponent letter at its very
// end, gives 0; so does a number without a digit.
double WeightField(std::string_view field);

// A decimal number with its sign; 0 is never negative.
struct SignedDecimal {
  bool negative = false;
  Decimal magnitude;
};

// The value of a weight field as an exact decimal, when the program keeps
// one: a number that is a whole multiple of 10^-10 and at most 2^63 - 1 of
// them, the point moved by its exponent in the digits themselves; a field
// that is no number is 0. Inf, Nan and other numbers have none.
std::optional<SignedDecimal> ExactField(std::string_view field);

// |d| in units of 10^-10, as digits (d has at most ten decimals).
std::string UnitsText(const SignedDecimal& d);

// a + b, exactly.
SignedDecimal Plus(const SignedDecimal& a, const SignedDecimal& b);
// count x a, exactly.
SignedDecimal Times(const SignedDecimal& a, long long count);

// A weighing's two sums: the terms in doubles in their order, and the exact
// sum for as long as every term has an exact value and the sum stays within
// 2^127 - 1 units of 10^-10.
struct WeightSums {
  double doubles = 0.0;
  bool exactKnown = true;
  SignedDecimal exact;

  // count x the weight of a field.
  void Add(long long count, std::string_view field);
  // The weight: the double nearest to the exact sum, else the doubles.
  double Weight() const;
  // The result box's text for it: the exact sum rounded half away from zero
  // to three decimals, else WeightText of the doubles.
  std::string Text(const std::string& decimalSeparator, const std::string& thousandsSeparator) const;
};

// digits x 10^-places with the sign given.
SignedDecimal Scaled(bool negative, const std::string& digits, std::size_t places);

// `d` rounded half up to `places` decimals, the sign kept apart.
SignedDecimal RoundHalfUp(const SignedDecimal& d, std::size_t places);

// The double nearest to `d`, as the C library reads its digits.
double Nearest(const SignedDecimal& d);

// The result box's text for an exact decimal: rounded half up to three
// decimals, "-" only before a rounded value that is not zero, grouped.
std::string ExactText(const SignedDecimal& d, const std::string& decimalSeparator,
                      const std::string& thousandsSeparator);

}  // namespace oracle
