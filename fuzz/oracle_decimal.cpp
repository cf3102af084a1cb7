#include "oracle_decimal.h"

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

std::string ShareText(double share, const std::string& decimalSeparator) {
  const Decimal rounded = RoundHalfUp(Shortest(share), 2);
  return std::string(share < 10 ? " " : "") + rounded.integer + decimalSeparator + rounded.fraction + " %";
}

double WeightField(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }

  std::string word;
  for (std::size_t k = i; k < field.size(); ++k) {
    const char c = field[k];
    word += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (word == "inf")
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (word == "nan") return std::numeric_limits<double>::quiet_NaN();

  const auto isDigit = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '9'; };
  std::string whole, part, exponent;
  bool exponentNegative = false;
  while (isDigit(i)) whole += field[i++];
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (isDigit(i)) part += field[i++];
  }
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    ++i;
    if (i == field.size()) return 0.0;
    if (field[i] == '+' || field[i] == '-') {
      exponentNegative = field[i] == '-';
      ++i;
    }
    while (isDigit(i)) exponent += field[i++];
  }
  if (i != field.size()) return 0.0;
  if (whole.empty() && part.empty()) return 0.0;

  // The nearest double: the C library's reading of the same digits, written
  // out in full.
  const std::string number = std::string(negative ? "-" : "") + (whole.empty() ? "0" : whole) + "." + part +
                             "e" + (exponentNegative ? "-" : "") + (exponent.empty() ? "0" : exponent);
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace oracle
