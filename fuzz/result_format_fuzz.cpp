// Random doubles through the result format: the text must read back as the
// weight rounded to three decimals.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double) + 1) return 0;
  double weight = 0;
  std::memcpy(&weight, data, sizeof(double));
  // The separators of a point locale, a comma locale, one without grouping
  // and one whose group separator is a narrow no-break space (three bytes).
  static const ponderon::TSeparators kSeparators[] = {
      {".", ","}, {",", "."}, {".", ""}, {",", "\xE2\x80\xAF"}};
  const ponderon::TSeparators& separators = kSeparators[data[sizeof(double)] % 4];

  const std::string text = ponderon::FormatWeight(weight, separators);
  FUZZ_CHECK(!text.empty());
  if (!std::isfinite(weight)) return 0;

  // The text with its separators as '.' and '_', one byte each.
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, separators.decimal.size(), separators.decimal) == 0) {
      plain += '.';
      i += separators.decimal.size();
    } else if (!separators.thousands.empty() &&
               text.compare(i, separators.thousands.size(), separators.thousands) == 0) {
      plain += '_';
      i += separators.thousands.size();
    } else {
      plain += text[i++];
    }
  }

  // An optional "-", then digit groups split by '_', the first of one to
  // three digits and without a leading zero, every other of three; then the
  // point and exactly three decimals.
  FUZZ_CHECK(plain.size() >= 5 && plain[plain.size() - 4] == '.');
  const std::size_t point = plain.size() - 4;
  const std::size_t sign = plain[0] == '-' ? 1 : 0;
  FUZZ_CHECK(sign == 0 || std::signbit(weight));
  std::vector<std::size_t> groups{0};
  for (std::size_t i = sign; i < point; ++i) {
    if (plain[i] == '_') {
      groups.push_back(0);
      continue;
    }
    FUZZ_CHECK(plain[i] >= '0' && plain[i] <= '9');
    ++groups.back();
  }
  FUZZ_CHECK(groups.front() >= 1 && (groups.front() <= 3 || separators.thousands.empty()));
  for (std::size_t g = 1; g < groups.size(); ++g) FUZZ_CHECK(groups[g] == 3);
  FUZZ_CHECK(plain[sign] != '0' || point == sign + 1);
  for (std::size_t i = point + 1; i < plain.size(); ++i) FUZZ_CHECK(plain[i] >= '0' && plain[i] <= '9');

  plain.erase(std::remove(plain.begin(), plain.end(), '_'), plain.end());
  double back = 0;
  const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), back);
  FUZZ_CHECK(parsed.ec == std::errc() && parsed.ptr == plain.data() + plain.size());
  // A value that rounds to zero is written without a sign.
  FUZZ_CHECK(plain[0] != '-' || back != 0.0);
  // Within half a unit of the third decimal (plus the value's own rounding).
  const double tolerance = 0.0005 + std::abs(weight) * 1e-15;
  FUZZ_CHECK(std::abs(back - weight) <= tolerance);
  return 0;
}
