// Arbitrary bytes as a whole data file, and as one weight field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/reference_tables.h"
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
  // One row per line that is not empty, up to a Ctrl-Z; CR LF is one break.
  std::vector<std::string_view> lines;
  const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    if (i > start) lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  FUZZ_CHECK(rows.size() == lines.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ponderon::TPonderon& row = rows[r];
    FUZZ_CHECK(row.Name.size() <= 15 && row.Symbol.size() <= 2 && row.Code3.size() <= 3);
    FUZZ_CHECK(Trimmed(row.Name) && Trimmed(row.Symbol) && Trimmed(row.Code3));
    FUZZ_CHECK(lines[r].substr(0, 15).find(row.Name) != std::string_view::npos);
    const double weight = ponderon::ParseWeightText(lines[r].size() > 23 ? lines[r].substr(23, 8) : "");
    FUZZ_CHECK(row.Weight == weight || (std::isnan(row.Weight) && std::isnan(weight)));
  }

  // One field on its own: a weight is a number, infinite or NaN, never junk.
  const std::string_view field = bytes.substr(0, 8);
  const double weight = ponderon::ParseWeightText(field);
  if (weight != 0.0 && !std::isnan(weight)) {
    // Text after a number makes the parse fail; blanks before it do not, and
    // a minus sign in front of an unsigned number negates it.
    FUZZ_CHECK(ponderon::ParseWeightText(std::string(field) + " ") == 0.0);
    FUZZ_CHECK(ponderon::ParseWeightText("  " + std::string(field)) == weight);
    const std::size_t first = field.find_first_not_of(' ');
    if (field[first] != '+' && field[first] != '-') {
      std::string negated(field);
      negated.insert(first, "-");
      FUZZ_CHECK(ponderon::ParseWeightText(negated) == -weight);
    }
  }
  return 0;
}
