#include "common/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "common/decimals.h"
#include "common/powers_of_ten.h"

namespace ponderon {
namespace {

// "00" to "99", so that digits go out two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t k = 0; k < 100; ++k) {
    pairs[2 * k] = static_cast<char>('0' + k / 10);
    pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

void PutPair(std::uint64_t pair, char* at) { std::memcpy(at, &kDigitPairs[2 * pair], 2); }

// The number of digits of `n` (one for 0): its bits give it to within one.
std::size_t DigitCount(std::uint64_t n) {
  const std::uint64_t v = n | 1;
  const auto bits = static_cast<std::size_t>(64 - std::countl_zero(v));
  const std::size_t guess = bits * 1233 >> 12;  // 1233 / 4096 is log10(2) to four places
  return guess + (v >= kPowersOfTen[guess] ? 1 : 0);
}

// The digits of `n` in [at, end), from the last back, two at a time: a
// number that fits 32 bits is divided in 32 bits.
template <typename TUnsigned>
void PutDigitsBack(TUnsigned n, char* at, char* end) {
  char* digit = end;
  while (n >= 10) {
    digit -= 2;
    PutPair(n % 100, digit);
    n /= 100;
  }
  if (digit != at) *at = static_cast<char>('0' + n);
}

// A whole number of thousandths as its integer, the point and three digits.
char* PutThousandthsDigits(std::uint64_t thousandths, char* at) {
  const std::uint64_t integer = thousandths / 1000;
  const auto fraction = static_cast<unsigned>(thousandths % 1000);
  char* end = at + DigitCount(integer);
  if (integer <= std::numeric_limits<std::uint32_t>::max())
    PutDigitsBack(static_cast<std::uint32_t>(integer), at, end);
  else
    PutDigitsBack(integer, at, end);
  end[0] = '.';
  end[1] = static_cast<char>('0' + fraction / 100);
  PutPair(fraction % 100, end + 2);
  return end + 4;
}

// A weight that is the double nearest to a number of thousandths, as every
// weight a row shows is: its shortest digits are those thousandths as long as
// the doubles near it lie closer together than a thousandth (below 2^42), so
// they are written without the search for the shortest digits. Null for any
// other weight.
static_assert(kWeightPlaces == 3, "weights are written in thousandths");
char* PutThousandths(double weight, char* at) {
  const double magnitude = std::fabs(weight);
  if (!(magnitude < 1e12)) return nullptr;
  const double scaled = magnitude * 1000.0;
  // Below 10^15, so that the signed conversion, one instruction, holds it.
  auto thousandths = static_cast<std::int64_t>(scaled);
  // The fraction left is exact: only the nearest candidate can be the one.
  if (scaled - static_cast<double>(thousandths) >= 0.5) ++thousandths;
  if (static_cast<double>(thousandths) / 1000.0 != magnitude) return nullptr;
  if (std::signbit(weight) && thousandths != 0) *at++ = '-';
  return PutThousandthsDigits(static_cast<std::uint64_t>(thousandths), at);
}

}  // namespace

char* PutFixed(double value, int places, char* at) {
  if (!std::isfinite(value)) return at;
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  const std::string_view text =
      error == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "0";
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view fraction = point < text.size() ? text.substr(point + 1) : std::string_view();
  const auto wanted = static_cast<std::size_t>(std::clamp(places, 0, 16));
  char digits[420];
  digits[0] = '0';  // room for a carry out of the first digit
  std::memcpy(digits + 1, text.data(), point);
  std::size_t count = point + 1;
  for (std::size_t k = 0; k < wanted; ++k) digits[count++] = k < fraction.size() ? fraction[k] : '0';
  // The digits are exact: a 5 in the first place dropped is at least a half.
  if (fraction.size() > wanted && fraction[wanted] >= '5') {
    std::size_t k = count;
    while (k-- > 0) {
      if (digits[k] != '9') {
        ++digits[k];
        break;
      }
      digits[k] = '0';
    }
  }
  const std::size_t first = digits[0] == '0' ? 1 : 0;
  const bool zero = std::all_of(digits, digits + count, [](char c) { return c == '0'; });
  if (std::signbit(value) && !zero) *at++ = '-';
  at = std::copy(digits + first, digits + count - wanted, at);
  if (wanted == 0) return at;
  *at++ = '.';
  return std::copy(digits + count - wanted, digits + count, at);
}

char* PutWeight(double weight, char* at) {
  if (!std::isfinite(weight)) return at;
  if (char* end = PutThousandths(weight, at)) return end;
  return PutFixed(weight, kWeightPlaces, at);
}

std::string WeightText(double weight) {
  char text[kNumberRoom];
  return {text, PutWeight(weight, text)};
}

std::string DecimalText(double value, int places) {
  char text[kNumberRoom];
  return {text, PutFixed(value, places, text)};
}

}  // namespace ponderon
