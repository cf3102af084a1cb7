// Doubles through the result format and through its slow twin, which works
// the digits out from the exact value of the double: the texts must be the
// same. Byte 8 picks the separators and where the double comes from: bytes
// 0-7 as they are, or (with bit 2) the decimal text that follows byte 8, so
// that values with a 5 in the fourth decimal are near at hand.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/number_format.h"
#include "fuzz_check.h"
#include "oracle_decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double) + 1) return 0;
  const std::uint8_t mode = data[sizeof(double)];
  double weight = 0;
  if ((mode & 4) != 0) {
    const std::string text(reinterpret_cast<const char*>(data) + sizeof(double) + 1,
                           size - sizeof(double) - 1);
    weight = std::strtod(text.c_str(), nullptr);
  } else {
    std::memcpy(&weight, data, sizeof(double));
  }
  // The separators of a point locale, a comma locale, one without grouping
  // and one whose group separator is a narrow no-break space (three bytes).
  static const ponderon::TSeparators kSeparators[] = {
      {".", ","}, {",", "."}, {".", ""}, {",", "\xE2\x80\xAF"}};
  const ponderon::TSeparators& separators = kSeparators[mode % 4];

  FUZZ_CHECK_EQUAL(ponderon::FormatWeight(weight, separators),
                   oracle::WeightText(weight, separators.decimal, separators.thousands));
  return 0;
}
