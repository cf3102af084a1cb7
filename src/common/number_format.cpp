#include "common/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "common/decimals.h"
#include "common/number_text.h"

namespace ponderon {

namespace {

std::string Grouped(const std::string& integer, const std::string& thousands) {
  std::string text;
  text.reserve(integer.size() + (integer.size() / 3) * thousands.size());
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) text += thousands;
    text += integer[i];
  }
  return text;
}

// A rounded magnitude with its sign ("-" only when it is not zero), grouped by
// three, in the user's separators.
std::string Joined(const TRoundedDecimal& rounded, bool negative, const TSeparators& separators) {
  std::string text = negative && !rounded.zero ? "-" : "";
  text += Grouped(rounded.integer, separators.thousands);
  if (!rounded.fraction.empty()) text += separators.decimal + rounded.fraction;
  return text;
}

}  // namespace

TRoundedDecimal RoundDecimal(double value, int places) {
  // The one rounding of doubles, as the files hold them.
  char buffer[kNumberRoom];
  const char* end = PutFixed(std::fabs(value), places, buffer);
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t point = std::min(text.find('.'), text.size());
  TRoundedDecimal rounded;
  rounded.integer = std::string(text.substr(0, point));
  rounded.fraction = point < text.size() ? std::string(text.substr(point + 1)) : std::string();
  rounded.zero = text.find_first_not_of("0.") == std::string_view::npos;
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
  if (!exact.known) return Joined(RoundDecimal(weight, kWeightPlaces), std::signbit(weight), separators);
  return Joined(RoundDecimal(exact, kWeightPlaces), exact.units < 0, separators);
}

std::string FormatDecimal(double value, int places, const TSeparators& separators) {
  if (!std::isfinite(value)) return "n/a";
  return Joined(RoundDecimal(value, places), std::signbit(value), separators);
}

static_assert(kWeightPlaces == 3, "a shown weight is a number of thousandths");
double ShownWeight(double weight, const TExactSum& exact) {
  if (!exact.known || !std::isfinite(weight)) return weight;
  const TUnits thousandths = RoundUnits(exact.units, kWeightPlaces);
  // Up to 2^53 the thousandths are a double themselves, so that one
  // division rounds once, to the nearest, as NearestDouble does.
  constexpr TUnits kExactInDouble = TUnits{1} << 53;
  if (thousandths >= -kExactInDouble && thousandths <= kExactInDouble)
    return static_cast<double>(static_cast<std::int64_t>(thousandths)) / 1000.0;
  return NearestDouble(thousandths, kWeightPlaces);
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
