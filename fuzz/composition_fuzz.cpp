// A random record and a random table through the composition builder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "ui/composition_rules.h"

namespace {

class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string Text(std::size_t maxLength) {
    std::string text;
    const std::size_t length = Byte() % (maxLength + 1);
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(Byte());
    return text;
  }
  bool More() const { return pos_ < size_; }

private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

long long ParseCount(const std::string& cell) {
  std::size_t i = cell.empty() || cell[0] != ' ' ? 0 : 1;
  long long value = 0;
  FUZZ_CHECK(i < cell.size());
  for (; i < cell.size(); ++i) {
    FUZZ_CHECK(cell[i] >= '0' && cell[i] <= '9');
    value = value * 10 + (cell[i] - '0');
  }
  return value;
}

// A share cell: two decimals with the given separator and " %", a blank in
// front exactly when the share is below 10; returns the share, or -1.
double ParseShare(const std::string& cell, char separator) {
  const std::string suffix = " %";
  FUZZ_CHECK(cell.size() > suffix.size() &&
             cell.compare(cell.size() - suffix.size(), suffix.size(), suffix) == 0);
  std::string number = cell.substr(0, cell.size() - suffix.size());
  const bool blank = number[0] == ' ';
  if (blank) number.erase(0, 1);
  const std::size_t point = number.find(separator);
  FUZZ_CHECK(point != std::string::npos && point >= 1 && number.size() - point == 3);
  double value = 0;
  for (std::size_t i = 0; i < number.size(); ++i) {
    if (i == point) continue;
    FUZZ_CHECK(number[i] >= '0' && number[i] <= '9');
    value = value * 10 + (number[i] - '0');
  }
  value /= 100;
  FUZZ_CHECK(value >= 0.0 && value <= 100.0);
  // The blank is decided on the unrounded share, so 9.995 and up may read 10.00.
  FUZZ_CHECK(blank ? value <= 10.0 : value >= 10.0);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  ponderon::TCompositionInput input;
  input.kind = static_cast<ponderon::MoleculeKind>(in.Byte() % 3);
  const std::uint8_t selection = in.Byte();
  input.strandType = (selection & 1) ? "dsDNA" : "ssRNA";
  input.codeKind = (selection & 2) ? "1-letter code" : ((selection & 4) ? "3-letters code" : in.Text(4));
  input.inputText = in.Text(20);
  input.decimalSeparator = (selection & 8) ? "," : ".";

  ponderon::TPonderons table;
  const int rowCount = in.Byte() % 12;
  for (int i = 0; i < rowCount; ++i) {
    ponderon::TPonderon row;
    row.Name = in.Text(15);
    row.Symbol = in.Text(2);
    row.Code3 = in.Text(3);
    row.Weight = (in.Byte() % 3 == 0) ? 0.0 : 1.5;
    table.push_back(row);
  }

  ponderon::TMolecule molecule;
  ponderon::TNucleotide nucleotide;
  ponderon::TProtein protein;
  molecule.Elements.push_back({});
  nucleotide.Bases.push_back({});
  protein.AminoAcids.push_back({});
  long long expectedTotal = 0;
  const int entries = in.Byte() % 40;
  for (int i = 0; i < entries && in.More(); ++i) {
    const int count = 1 + in.Byte() * 256 + in.Byte();
    expectedTotal += count;
    molecule.Elements.push_back({in.Text(2), count});
    nucleotide.Bases.push_back({static_cast<char>(in.Byte()), count});
    protein.AminoAcids.push_back({in.Text(3), count});
  }
  molecule.Count = nucleotide.Count = protein.Count = static_cast<int>(molecule.Elements.size()) - 1;
  if (molecule.Count == 0) {
    molecule.Elements.clear();
    nucleotide.Bases.clear();
    protein.AminoAcids.clear();
  }
  input.molecule = &molecule;
  input.nucleotide = &nucleotide;
  input.protein = &protein;
  input.elementTable = input.dnaTable = input.rnaTable = input.aminoAcidTable = &table;

  const ponderon::TCompositionTable result = ponderon::BuildComposition(input);

  FUZZ_CHECK(result.cells.size() >= 3);
  FUZZ_CHECK(result.gridHeight == 78 + 25 * (static_cast<int>(result.cells.size()) - 3));
  FUZZ_CHECK(result.cells[0][1] == "Count" && result.cells[0][2] == "Percentage");
  const auto& totalRow = result.cells.back();
  FUZZ_CHECK(totalRow[0] == "Total");
  // Every entry is shown once: the counts of the rows add up to the total row.
  long long sum = 0;
  for (std::size_t r = 1; r + 2 < result.cells.size(); ++r) sum += ParseCount(result.cells[r][1]);
  FUZZ_CHECK(sum == ParseCount(totalRow[1]));
  FUZZ_CHECK(sum == expectedTotal);
  FUZZ_CHECK(totalRow[2].empty());
  const auto& gap = result.cells[result.cells.size() - 2];
  FUZZ_CHECK(gap[0].empty() && gap[1].empty() && gap[2].empty());

  // Every shown row has a label and a share of the total that agrees with
  // its count; together the shares make 100 within their rounding.
  const char separator = input.decimalSeparator[0];
  double shares = 0;
  const std::size_t shownRows = result.cells.size() - 3;
  for (std::size_t r = 1; r <= shownRows; ++r) {
    FUZZ_CHECK(!result.cells[r][0].empty());
    const double share = ParseShare(result.cells[r][2], separator);
    const double exact =
        static_cast<double>(ParseCount(result.cells[r][1])) * 100.0 / static_cast<double>(sum);
    FUZZ_CHECK(share >= exact - 0.005001 && share <= exact + 0.005001);
    shares += share;
  }
  if (shownRows > 0)
    FUZZ_CHECK(shares >= 100.0 - 0.005001 * static_cast<double>(shownRows) &&
               shares <= 100.0 + 0.005001 * static_cast<double>(shownRows));
  return 0;
}
