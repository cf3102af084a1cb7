// A random record and a random table through the composition builder and
// through its slow twin: the title, every cell and the grid height must
// agree exactly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "oracle_composition.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  ponderon::TCompositionInput input;
  input.kind = static_cast<ponderon::MoleculeKind>(in.Byte() % 3);
  const std::uint8_t selection = in.Byte();
  input.strandType = (selection & 1) ? "dsDNA" : "ssRNA";
  input.codeKind = (selection & 2) ? "1-letter code" : ((selection & 4) ? "3-letters code" : in.Text(4));
  input.inputText = in.Text(20);
  const std::string decimalSeparator = (selection & 8) ? "," : ".";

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
  const int entries = in.Byte() % 40;
  for (int i = 0; i < entries && in.More(); ++i) {
    const int count = 1 + in.Byte() * 256 + in.Byte();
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

  const ponderon::TCompositionTable result = ponderon::BuildComposition(input, decimalSeparator);
  const oracle::Composition expected = oracle::CompositionOf(input, decimalSeparator);

  FUZZ_CHECK_EQUAL(result.title, expected.title);
  FUZZ_CHECK_EQUAL(result.cells.size(), expected.cells.size());
  for (std::size_t r = 0; r < expected.cells.size(); ++r)
    for (std::size_t c = 0; c < 3; ++c) FUZZ_CHECK_EQUAL(result.cells[r][c], expected.cells[r][c]);
  FUZZ_CHECK_EQUAL(result.gridHeight, expected.gridHeight);
  return 0;
}
