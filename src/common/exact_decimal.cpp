#include "common/exact_decimal.h"

#include <array>
#include <charconv>
#include <limits>

#include "common/powers_of_ten.h"

namespace ponderon {
namespace {

__extension__ typedef unsigned __int128 TMagnitude;

TMagnitude Magnitude(TUnits value) {
  // -2^127 has no positive counterpart in 128 signed bits, but one unsigned.
  return value < 0 ? TMagnitude{0} - static_cast<TMagnitude>(value) : static_cast<TMagnitude>(value);
}

std::uint64_t PowerOfTen(int exponent) { return kPowersOfTen[static_cast<std::size_t>(exponent)]; }

constexpr std::array<double, 20> kPowersOfTenAsDoubles = [] {
  std::array<double, 20> powers{};
  for (std::size_t k = 0; k < powers.size(); ++k) powers[k] = static_cast<double>(kPowersOfTen[k]);
  return powers;
}();

// Every integer up to 2^53 is a double, so a quotient of two such is
// rounded once, to the nearest.
constexpr TUnits kExactInDouble = TUnits{1} << 53;

// The nearest double to a value beyond 2^53, through its digits read back
// as a decimal text, which rounds once as well. Kept out of NearestDouble,
// whose common case then needs no room for a text.
[[gnu::noinline]] double NearestDoubleOfDigits(TUnits value, int places) {
  std::string text = value < 0 ? "-" : "";
  text += MagnitudeDigits(value);
  text += "e-" + std::to_string(places);
  double nearest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), nearest);
  return nearest;
}

}  // namespace

double NearestDouble(TUnits value, int places) {
  if (value >= -kExactInDouble && value <= kExactInDouble) {
    // Through 64 bits, which convert in one instruction where 128 take a
    // call; 10^19 and every smaller power of ten are doubles too.
    return static_cast<double>(static_cast<std::int64_t>(value)) /
           kPowersOfTenAsDoubles[static_cast<std::size_t>(places)];
  }
  return NearestDoubleOfDigits(value, places);
}

TUnits RoundUnits(TUnits units, int places) {
  if (places >= kExactPlaces) return units;
  const std::uint64_t divisor = PowerOfTen(kExactPlaces - places);
  const TMagnitude magnitude = Magnitude(units);
  TMagnitude rounded = 0;
  std::uint64_t remainder = 0;  // below the divisor, so twice it fits too
  if (magnitude <= std::numeric_limits<std::uint64_t>::max()) {
    // The common case, in one machine division.
    const auto small = static_cast<std::uint64_t>(magnitude);
    rounded = small / divisor;
    remainder = small % divisor;
  } else {
    rounded = magnitude / divisor;
    remainder = static_cast<std::uint64_t>(magnitude % divisor);
  }
  // A remainder of half the divisor or more rounds the magnitude up.
  if (2 * remainder >= divisor) ++rounded;
  const auto signedRounded = static_cast<TUnits>(rounded);
  return units < 0 ? -signedRounded : signedRounded;
}

std::string MagnitudeDigits(TUnits value) {
  TMagnitude magnitude = Magnitude(value);
  if (magnitude <= std::numeric_limits<std::uint64_t>::max())
    return std::to_string(static_cast<std::uint64_t>(magnitude));
  char digits[40];
  char* start = digits + sizeof digits;
  while (magnitude != 0) {
    *--start = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  }
  return std::string(start, digits + sizeof digits);
}

}  // namespace ponderon
