// Weights through the result format and through its slow twin, which works
// the digits out from the exact value of the double or from the decimal
// digits of an exact sum: the texts must be the same. Byte 8 picks the
// separators and where the weight comes from: bytes 0-7 as a double, or
// (with bit 2) the decimal text that follows byte 8, so that values with a
// 5 in the fourth decimal are near at hand, or (with bit 3) that text as an
// exact sum in units of 10^-10: a sign and up to 38 digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/exact_decimal.h"
#include "common/number_format.h"
#include "fuzz_check.h"
#include "oracle_decimal.h"

namespace {

// The separators of a point locale, a comma locale, one without grouping
// and one whose group separator is a narrow no-break space (three bytes).
const ponderon::TSeparators kSeparators[] = {{".", ","}, {",", "."}, {".", ""}, {",", "\xE2\x80\xAF"}};

// An exact sum from its digits: the result box's text, the double nearest to
// it, and the double a row keeps for it, which must write the same text
// while the doubles there are less than 0.001 apart (below 2^43).
void CheckExactSum(const std::string& text, const ponderon::TSeparators& separators) {
  const bool negative = !text.empty() && text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < text.size() && digits.size() < 38; ++i)
    if (text[i] >= '0' && text[i] <= '9') digits += text[i];
  ponderon::TUnits units = 0;
  for (const char c : digits) units = units * 10 + (c - '0');
  if (negative) units = -units;
  const ponderon::TExactSum sum{units, true};

  const oracle::SignedDecimal exact = oracle::Scaled(negative, digits.empty() ? "0" : digits, 10);
  const std::string expected = oracle::ExactText(exact, separators.decimal, separators.thousands);
  const double nearest = ponderon::NearestDouble(units);
  FUZZ_CHECK_EQUAL(nearest, oracle::Nearest(exact));
  FUZZ_CHECK_EQUAL(ponderon::FormatWeight(nearest, sum, separators), expected);

  const oracle::SignedDecimal rounded = oracle::RoundHalfUp(exact, 3);
  const double shown = ponderon::ShownWeight(nearest, sum);
  FUZZ_CHECK_EQUAL(shown, oracle::Nearest(rounded));
  const std::string& whole = rounded.magnitude.integer;
  if (whole.size() < 13 || (whole.size() == 13 && whole < "8796093022208"))
    FUZZ_CHECK_EQUAL(ponderon::FormatWeight(shown, separators), expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double) + 1) return 0;
  const std::uint8_t mode = data[sizeof(double)];
  const ponderon::TSeparators& separators = kSeparators[mode % 4];
  const std::string text(reinterpret_cast<const char*>(data) + sizeof(double) + 1, size - sizeof(double) - 1);
  if ((mode & 8) != 0) {
    CheckExactSum(text, separators);
    return 0;
  }
  double weight = 0;
  if ((mode & 4) != 0)
    weight = std::strtod(text.c_str(), nullptr);
  else
    std::memcpy(&weight, data, sizeof(double));

  FUZZ_CHECK_EQUAL(ponderon::FormatWeight(weight, separators),
                   oracle::WeightText(weight, separators.decimal, separators.thousands));
  return 0;
}
