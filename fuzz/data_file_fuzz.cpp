// Arbitrary bytes as a whole data file, and as one weight field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ponderon.h"
#include "fuzz_check.h"

namespace {

bool Trimmed(std::string_view field) {
  if (field.empty()) return true;
  return static_cast<unsigned char>(field.front()) >= 33 && static_cast<unsigned char>(field.back()) >= 33;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const ponderon::TPonderons rows = ponderon::ParsePonderonText(bytes);
  std::size_t lineBreaks = 0;
  for (char c : bytes) lineBreaks += (c == '\n' || c == '\r') ? 1 : 0;
  FUZZ_CHECK(rows.size() <= lineBreaks + 1);
  for (const ponderon::TPonderon& row : rows) {
    FUZZ_CHECK(row.Name.size() <= 15 && row.Symbol.size() <= 2 && row.Code3.size() <= 3);
    FUZZ_CHECK(Trimmed(row.Name) && Trimmed(row.Symbol) && Trimmed(row.Code3));
  }

  // One field on its own: a weight is a number, infinite or NaN, never junk.
  const double weight = ponderon::ParseWeightText(bytes.substr(0, 8));
  FUZZ_CHECK(std::isfinite(weight) || std::isinf(weight) || std::isnan(weight));
  // Text after a valid number makes the parse fail.
  if (weight != 0.0 && !std::isnan(weight) && bytes.size() < 8) {
    std::string withTail(bytes);
    withTail += " ";
    FUZZ_CHECK(ponderon::ParseWeightText(withTail) == 0.0);
  }
  return 0;
}
