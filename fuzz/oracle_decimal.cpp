#include "oracle_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace oracle {

namespace {

constexpr std::uint32_t kLimb = 1'000'000'000;

// A natural number in base 10^9, least significant limb first.
using Big = std::vector<std::uint32_t>;

void Multiply(Big& number, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : number) {
    const std::uint64_t value = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(value % kLimb);
    carry = value / kLimb;
  }
  while (carry != 0) {
    number.push_back(static_cast<std::uint32_t>(carry % kLimb));
    carry /= kLimb;
  }
}

std::string DigitsOf(const Big& number) {
  std::string digits;
  for (std::size_t i = number.size(); i-- > 0;) {
    const std::string limb = std::to_string(number[i]);
    digits += std::string(9 - limb.size(), '0') + limb;
  }
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

void DropLeadingZeros(std::string& integer) {
  const std::size_t first = integer.find_first_not_of('0');
  integer = first == std::string::npos ? "0" : integer.substr(first);
}

void DropTrailingZeros(std::string& fraction) {
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

// Adds one to a string of decimal digits; a carry out of the first digit
// makes it one digit longer.
void AddOne(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The decimal one unit of its last fraction place above `d` (one unit above
// for an integer).
Decimal NextUp(const Decimal& d) {
  std::string digits = d.integer + d.fraction;
  AddOne(digits);
  Decimal next;
  next.integer = digits.substr(0, digits.size() - d.fraction.size());
  next.fraction = digits.substr(digits.size() - d.fraction.size());
  return next;
}

std::string Text(const Decimal& d) { return d.fraction.empty() ? d.integer : d.integer + "." + d.fraction; }

// Whether the C library reads the decimal back as exactly `value`.
bool ReadsBackAs(const Decimal& d, double value) { return std::strtod(Text(d).c_str(), nullptr) == value; }

bool IsZero(const Decimal& d) {
  return d.integer.find_first_not_of('0') == std::string::npos &&
         d.fraction.find_first_not_of('0') == std::string::npos;
}

// The integer digits with `separator` between groups of three, the groups
// counted leftwards from the last digit.
std::string Grouped(const std::string& integer, const std::string& separator) {
  std::string grouped;
  std::size_t inGroup = 0;
  for (std::size_t i = integer.size(); i-- > 0;) {
    if (inGroup == 3) {
      grouped.insert(0, separator);
      inGroup = 0;
    }
    grouped.insert(grouped.begin(), integer[i]);
    ++inGroup;
  }
  return grouped;
}

}  // namespace

Decimal Exact(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  Big number = {static_cast<std::uint32_t>(mantissa % kLimb),
                static_cast<std::uint32_t>(mantissa / kLimb % kLimb),
                static_cast<std::uint32_t>(mantissa / kLimb / kLimb)};
  Decimal exact;
  if (exponent >= 0) {
    for (int i = 0; i < exponent; ++i) Multiply(number, 2);
    exact.integer = DigitsOf(number);
    return exact;
  }
  const std::size_t places = static_cast<std::size_t>(-exponent);
  for (std::size_t i = 0; i < places; ++i) Multiply(number, 5);
  std::string digits = DigitsOf(number);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  exact.integer = digits.substr(0, digits.size() - places);
  exact.fraction = digits.substr(digits.size() - places);
  DropLeadingZeros(exact.integer);
  DropTrailingZeros(exact.fraction);
  return exact;
}

// Only the two neighbours of the exact value at a number of places can read
// back (the values that read back as a double form an interval around it),
// so each number of places has two candidates; the exact value itself always
// reads back, which ends the search.
Decimal Shortest(double value) {
  value = std::fabs(value);
  const Decimal exact = Exact(value);
  for (std::size_t places = 0; places < exact.fraction.size(); ++places) {
    Decimal below;
    below.integer = exact.integer;
    below.fraction = exact.fraction.substr(0, places);
    const Decimal above = NextUp(below);
    const bool belowReads = ReadsBackAs(below, value);
    const bool aboveReads = ReadsBackAs(above, value);
    if (!belowReads && !aboveReads) continue;
    Decimal chosen = belowReads ? below : above;
    if (belowReads && aboveReads) {
      // Which neighbour is nearer: what is left of the exact value after
      // `places` digits, against one half of the place.
      const std::string rest = exact.fraction.substr(places);
      if (rest > "5") chosen = above;
      if (rest == "5" && (below.integer + below.fraction).back() % 2 == 1) chosen = above;
    }
    DropTrailingZeros(chosen.fraction);
    return chosen;
  }
  return exact;
}

Decimal RoundHalfUp(const Decimal& d, std::size_t places) {
  std::string fraction = d.fraction;
  if (fraction.size() < places + 1) fraction.append(places + 1 - fraction.size(), '0');
  Decimal rounded;
  rounded.integer = d.integer;
  rounded.fraction = fraction.substr(0, places);
  if (fraction[places] >= '5') rounded = NextUp(rounded);
  return rounded;
}

std::string WeightText(double weight, const std::string& decimalSeparator,
                       const std::string& thousandsSeparator) {
  if (std::isnan(weight)) return "NAN";
  if (std::isinf(weight)) return weight < 0 ? "-INF" : "INF";
  const Decimal rounded = RoundHalfUp(Shortest(weight), 3);
  std::string text = std::signbit(weight) && !IsZero(rounded) ? "-" : "";
  return text + Grouped(rounded.integer, thousandsSeparator) + decimalSeparator + rounded.fraction;
}

std::string ShareText(long long count, long long total, const std::string& decimalSeparator) {
  // Long division: the whole per cent, then one decimal at a time.
  const long long numerator = count * 100;
  Decimal share;
  share.integer = std::to_string(numerator / total);
  long long remainder = numerator % total;
  for (int place = 0; place < 3; ++place) {
    remainder *= 10;
    share.fraction += static_cast<char>('0' + remainder / total);
    remainder %= total;
  }
  const Decimal rounded = RoundHalfUp(share, 2);
  const bool belowTen = numerator / total < 10;
  return std::string(belowTen ? " " : "") + rounded.integer + decimalSeparator + rounded.fraction + " %";
}

namespace {

// A weight field read character by character: blanks, an optional sign, then
// a word or digits with an optional point, further digits and an exponent.
struct Field {
  enum class Form { NoNumber, Number, Infinity, NotANumber };
  Form form = Form::NoNumber;
  bool negative = false;
  std::string whole, part, exponent;
  bool exponentNegative = false;
};

Field ReadField(std::string_view field) {
  Field read;
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    read.negative = field[i] == '-';
    ++i;
  }

  std::string word;
  for (std::size_t k = i; k < field.size(); ++k) {
    const char c = field[k];
    word += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (word == "inf" || word == "nan") {
    read.form = word == "inf" ? Field::Form::Infinity : Field::Form::NotANumber;
    return read;
  }

  const auto isDigit = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '9'; };
  while (isDigit(i)) read.whole += field[i++];
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (isDigit(i)) read.part += field[i++];
  }
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    ++i;
    if (i == field.size()) return {};
    if (field[i] == '+' || field[i] == '-') {
      read.exponentNegative = field[i] == '-';
      ++i;
    }
    while (isDigit(i)) read.exponent += field[i++];
  }
  if (i != field.size()) return {};
  if (read.whole.empty() && read.part.empty()) return {};
  read.form = Field::Form::Number;
  return read;
}

// Digit strings of natural numbers without leading zeros.
int CompareNatural(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

std::string WithoutLeadingZeros(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

std::string AddNatural(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  for (std::size_t k = 0; k < std::max(a.size(), b.size()) || carry != 0; ++k) {
    const int x = k < a.size() ? a[a.size() - 1 - k] - '0' : 0;
    const int y = k < b.size() ? b[b.size() - 1 - k] - '0' : 0;
    sum.insert(sum.begin(), static_cast<char>('0' + (x + y + carry) % 10));
    carry = (x + y + carry) / 10;
  }
  return WithoutLeadingZeros(sum);
}

// a - b for a >= b.
std::string SubtractNatural(const std::string& a, const std::string& b) {
  std::string difference;
  int borrow = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    int x = a[a.size() - 1 - k] - '0' - borrow;
    const int y = k < b.size() ? b[b.size() - 1 - k] - '0' : 0;
    borrow = x < y ? 1 : 0;
    x += 10 * borrow;
    difference.insert(difference.begin(), static_cast<char>('0' + x - y));
  }
  return WithoutLeadingZeros(difference);
}

// A decimal as a natural number of units of 10^-places.
std::string InUnits(const Decimal& d, std::size_t places) {
  return WithoutLeadingZeros(d.integer + d.fraction + std::string(places - d.fraction.size(), '0'));
}

Decimal FromUnits(const std::string& units, std::size_t places) {
  std::string digits = units;
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  Decimal d;
  d.integer = WithoutLeadingZeros(digits.substr(0, digits.size() - places));
  d.fraction = digits.substr(digits.size() - places);
  DropTrailingZeros(d.fraction);
  return d;
}

SignedDecimal Normal(bool negative, Decimal magnitude) {
  return {negative && !IsZero(magnitude), std::move(magnitude)};
}

// Whether |d| is at most `limit` units of 10^-10 (d has at most ten
// decimals).
bool AtMostUnits(const SignedDecimal& d, const std::string& limit) {
  return CompareNatural(InUnits(d.magnitude, 10), limit) <= 0;
}

const std::string kInt64Max = "9223372036854775807";
const std::string kInt128Max = "170141183460469231731687303715884105727";
const std::string kInt128MinMagnitude = "170141183460469231731687303715884105728";

}  // namespace

double WeightField(std::string_view text) {
  const Field field = ReadField(text);
  switch (field.form) {
    case Field::Form::NoNumber:
      return 0.0;
    case Field::Form::Infinity:
      return field.negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
    case Field::Form::NotANumber:
      return std::numeric_limits<double>::quiet_NaN();
    case Field::Form::Number:
      break;
  }
  // The nearest double: the C library's reading of the same digits, written
  // out in full.
  const std::string number =
      std::string(field.negative ? "-" : "") + (field.whole.empty() ? "0" : field.whole) + "." + field.part +
      "e" + (field.exponentNegative ? "-" : "") + (field.exponent.empty() ? "0" : field.exponent);
  return std::strtod(number.c_str(), nullptr);
}

std::optional<SignedDecimal> ExactField(std::string_view text) {
  const Field field = ReadField(text);
  if (field.form == Field::Form::NoNumber) return SignedDecimal{};
  if (field.form != Field::Form::Number) return std::nullopt;
  const std::string digits = field.whole + field.part;
  if (digits.find_first_not_of('0') == std::string::npos) return SignedDecimal{};
  // At most eight digits: an exponent past 400 either way leaves no whole
  // number of units or far too many of them.
  const std::string exponentDigits = WithoutLeadingZeros(field.exponent.empty() ? "0" : field.exponent);
  if (exponentDigits.size() > 3) return std::nullopt;
  const long long exponent = std::stoll(exponentDigits) * (field.exponentNegative ? -1 : 1);
  if (exponent > 400 || exponent < -400) return std::nullopt;

  // Move the point: it stands after whole.size() + exponent digits.
  const long long point = static_cast<long long>(field.whole.size()) + exponent;
  Decimal magnitude;
  if (point <= 0) {
    magnitude.integer = "0";
    magnitude.fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    magnitude.integer = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    magnitude.integer = digits.substr(0, static_cast<std::size_t>(point));
    magnitude.fraction = digits.substr(static_cast<std::size_t>(point));
  }
  DropLeadingZeros(magnitude.integer);
  DropTrailingZeros(magnitude.fraction);
  if (magnitude.fraction.size() > 10) return std::nullopt;
  const SignedDecimal value = Normal(field.negative, magnitude);
  if (!AtMostUnits(value, kInt64Max)) return std::nullopt;
  return value;
}

std::string UnitsText(const SignedDecimal& d) { return InUnits(d.magnitude, 10); }

SignedDecimal Plus(const SignedDecimal& a, const SignedDecimal& b) {
  const std::size_t places = std::max(a.magnitude.fraction.size(), b.magnitude.fraction.size());
  const std::string x = InUnits(a.magnitude, places);
  const std::string y = InUnits(b.magnitude, places);
  if (a.negative == b.negative) return Normal(a.negative, FromUnits(AddNatural(x, y), places));
  // Opposite signs: the larger magnitude keeps its sign.
  if (CompareNatural(x, y) >= 0) return Normal(a.negative, FromUnits(SubtractNatural(x, y), places));
  return Normal(b.negative, FromUnits(SubtractNatural(y, x), places));
}

SignedDecimal Times(const SignedDecimal& a, long long count) {
  const std::size_t places = a.magnitude.fraction.size();
  const std::string x = InUnits(a.magnitude, places);
  std::string product;
  long long carry = 0;
  for (std::size_t k = x.size(); k-- > 0;) {
    const long long digit = (x[k] - '0') * count + carry;
    product.insert(product.begin(), static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  if (carry != 0) product.insert(0, std::to_string(carry));
  return Normal(a.negative, FromUnits(WithoutLeadingZeros(product), places));
}

SignedDecimal Scaled(bool negative, const std::string& digits, std::size_t places) {
  return Normal(negative, FromUnits(WithoutLeadingZeros(digits), places));
}

SignedDecimal RoundHalfUp(const SignedDecimal& d, std::size_t places) {
  return Normal(d.negative, RoundHalfUp(d.magnitude, places));
}

double Nearest(const SignedDecimal& d) {
  return std::strtod(((d.negative ? "-" : "") + Text(d.magnitude)).c_str(), nullptr);
}

std::string ExactText(const SignedDecimal& d, const std::string& decimalSeparator,
                      const std::string& thousandsSeparator) {
  const Decimal rounded = RoundHalfUp(d.magnitude, 3);
  const std::string sign = d.negative && !IsZero(rounded) ? "-" : "";
  return sign + Grouped(rounded.integer, thousandsSeparator) + decimalSeparator + rounded.fraction;
}

void WeightSums::Add(long long count, std::string_view field) {
  doubles = doubles + static_cast<double>(count) * WeightField(field);
  if (!exactKnown) return;
  const std::optional<SignedDecimal> value = ExactField(field);
  if (!value) {
    exactKnown = false;
    return;
  }
  exact = Plus(exact, Times(*value, count));
  exactKnown = AtMostUnits(exact, exact.negative ? kInt128MinMagnitude : kInt128Max);
}

double WeightSums::Weight() const { return exactKnown ? Nearest(exact) : doubles; }

std::string WeightSums::Text(const std::string& decimalSeparator,
                             const std::string& thousandsSeparator) const {
  return exactKnown ? ExactText(exact, decimalSeparator, thousandsSeparator)
                    : WeightText(doubles, decimalSeparator, thousandsSeparator);
}

}  // namespace oracle
