// Arbitrary bytes as a whole data file, and their first eight bytes as one
// weight field, through the reader and through its slow twin: every row's
// four fields, every weight and its exact decimal must agree exactly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/reference_tables.h"
#include "fuzz_check.h"
#include "oracle_data_file.h"
#include "oracle_decimal.h"

namespace {

// The exact decimal of a weight text: whether there is one, and its units.
void CheckExact(const ponderon::TExactWeight& exact, std::string_view field) {
  const std::optional<oracle::SignedDecimal> expected = oracle::ExactField(field);
  FUZZ_CHECK_EQUAL(exact.known, expected.has_value());
  if (!expected) return;
  const ponderon::TUnits units = exact.units;
  FUZZ_CHECK_EQUAL((units < 0 ? "-" : "") + ponderon::MagnitudeDigits(units),
                   (expected->negative ? "-" : "") + oracle::UnitsText(*expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const ponderon::TPonderons rows = ponderon::ParsePonderonText(bytes);
  const std::vector<oracle::DataRow> expected = oracle::DataFileRows(bytes);
  FUZZ_CHECK_EQUAL(rows.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    FUZZ_CHECK_EQUAL(rows[r].Name, expected[r].name);
    FUZZ_CHECK_EQUAL(rows[r].Symbol, expected[r].symbol);
    FUZZ_CHECK_EQUAL(rows[r].Code3, expected[r].code3);
    FUZZ_CHECK_EQUAL(rows[r].Weight, expected[r].weight);
    CheckExact(rows[r].ExactWeight, expected[r].weightText);
    FUZZ_CHECK_EQUAL(rows[r].ExactWeight.weight, rows[r].Weight);
  }

  const std::string_view field = bytes.substr(0, 8);
  FUZZ_CHECK_EQUAL(ponderon::ParseWeightText(field), oracle::WeightField(field));
  CheckExact(ponderon::ExactWeightText(field), field);
  return 0;
}
