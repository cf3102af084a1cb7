// Random doubles through the result format: the text must read back as the
// weight rounded to three decimals.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/frame_rules.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double) + 1) return 0;
  double weight = 0;
  std::memcpy(&weight, data, sizeof(double));
  const bool comma = (data[sizeof(double)] & 1) != 0;
  const ponderon::TSeparators separators = comma ? ponderon::TSeparators{",", "."} : ponderon::TSeparators{".", ","};

  const std::string text = ponderon::FormatWeight(weight, separators);
  FUZZ_CHECK(!text.empty());
  if (!std::isfinite(weight)) return 0;

  // Drop the grouping, turn the decimal separator back into a point.
  std::string plain;
  for (char c : text) {
    if (c == separators.thousands[0]) continue;
    plain += (c == separators.decimal[0]) ? '.' : c;
  }
  const std::size_t point = plain.find('.');
  FUZZ_CHECK(point != std::string::npos && plain.size() - point == 4);
  FUZZ_CHECK(point > 0 && (plain[0] != '-' || point > 1));
  double back = 0;
  const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), back);
  FUZZ_CHECK(parsed.ec == std::errc() && parsed.ptr == plain.data() + plain.size());
  // Within half a unit of the third decimal (plus the value's own rounding).
  const double tolerance = 0.0005 + std::abs(weight) * 1e-15;
  FUZZ_CHECK(std::abs(back - weight) <= tolerance);
  return 0;
}
