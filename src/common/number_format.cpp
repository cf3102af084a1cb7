#include "common/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace ponderon {

namespace {

// Adds one unit in the last place of a string of decimal digits; returns
// false when it carried out of the first digit (all nines).
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return true;
    }
    *it = '0';
  }
  return false;
}

std::string Grouped(const std::string& integer, const std::string& thousands) {
  std::string text;
  text.reserve(integer.size() + (integer.size() / 3) * thousands.size());
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) text += thousands;
    text += integer[i];
  }
  return text;
}

}  // namespace

TRoundedDecimal RoundDecimal(double value, int places) {
  // Shortest fixed notation that reads back as the same value: at most 309
  // integer digits, or 0. and up to 324 fraction digits.
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  const std::string_view text =
      error == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "0";

  const auto wanted = static_cast<std::size_t>(std::max(places, 0));
  const std::size_t point = text.find('.');
  std::string fraction =
      point == std::string_view::npos ? std::string() : std::string(text.substr(point + 1));
  fraction.resize(std::max(fraction.size(), wanted + 1), '0');

  // Exact decimal digits, so a 5 in the first dropped place is at least a half.
  std::string digits = std::string(text.substr(0, point)) + fraction.substr(0, wanted);
  if (fraction[wanted] >= '5' && !IncrementDigits(digits)) digits.insert(digits.begin(), '1');

  TRoundedDecimal rounded;
  rounded.integer = digits.substr(0, digits.size() - wanted);
  rounded.fraction = digits.substr(digits.size() - wanted);
  rounded.zero = digits.find_first_not_of('0') == std::string::npos;
  return rounded;
}

TRoundedDecimal RoundDecimal(const TExactSum& sum, int places) {
  const std::string digits = MagnitudeDigits(RoundUnits(sum.units, places));
  const auto wanted = static_cast<std::size_t>(std::max(places, 0));
  // At least one digit before the point.
  const std::string padded =
      digits.size() > wanted ? digits : std::string(wanted + 1 - digits.size(), '0') + digits;
  TRoundedDecimal rounded;
  rounded.integer = padded.substr(0, padded.size() - wanted);
  rounded.fraction = padded.substr(padded.size() - wanted);
  rounded.zero = padded.find_first_not_of('0') == std::string::npos;
  return rounded;
}

std::string FormatWeight(double weight, const TSeparators& separators) {
  return FormatWeight(weight, TExactSum{}, separators);
}

std::string FormatWeight(double weight, const TExactSum& exact, const TSeparators& separators) {
  if (std::isnan(weight)) return "NAN";
  if (std::isinf(weight)) return weight < 0 ? "-INF" : "INF";

  const bool useExact = exact.known;
  const TRoundedDecimal rounded = useExact ? RoundDecimal(exact, 3) : RoundDecimal(weight, 3);
  const bool negative = useExact ? exact.units < 0 : std::signbit(weight);
  std::string result;
  if (negative && !rounded.zero) result += '-';
  result += Grouped(rounded.integer, separators.thousands);
  result += separators.decimal;
  result += rounded.fraction;
  return result;
}

double ShownWeight(double weight, const TExactSum& exact) {
  if (!exact.known || !std::isfinite(weight)) return weight;
  return NearestDouble(RoundUnits(exact.units, 3), 3);
}

std::string FormatCount(std::uint64_t count, const std::string& thousands) {
  return Grouped(std::to_string(count), thousands);
}

TSeparators SeparatorsOrDefaults(std::string decimal, std::string thousands) {
  TSeparators separators;
  if (!decimal.empty()) separators.decimal = std::move(decimal);
  if (!thousands.empty()) separators.thousands = std::move(thousands);
  return separators;
}

}  // namespace ponderon
