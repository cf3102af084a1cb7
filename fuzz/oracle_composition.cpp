#include "oracle_composition.h"

#include "oracle_decimal.h"
#include "oracle_text.h"

namespace oracle {

namespace {

struct Row {
  std::string label;
  std::string countCell;
};

// The first row of the table that `matches`, or nullptr.
template <typename Match>
const ponderon::TPonderon* FirstRow(const ponderon::TPonderons* table, Match matches) {
  if (table == nullptr) return nullptr;
  for (const ponderon::TPonderon& row : *table)
    if (matches(row)) return &row;
  return nullptr;
}

// A count cell read back as an integer, a leading blank ignored.
long long ReadCount(const std::string& cell) {
  long long count = 0;
  for (char c : cell)
    if (c != ' ') count = count * 10 + (c - '0');
  return count;
}

}  // namespace

Composition CompositionOf(const ponderon::TCompositionInput& input, const std::string& decimalSeparator) {
  using ponderon::MoleculeKind;
  using ponderon::TPonderon;
  Composition table;
  std::vector<Row> rows;
  bool uncertainFlag = false;
  long long uncertainCount = 0;

  if (input.kind == MoleculeKind::Formula) {
    table.title = "Chemical composition of " + input.inputText;
    const ponderon::TMolecule& molecule = *input.molecule;
    for (int i = 1; i <= molecule.Count; ++i) {
      const ponderon::TElement& entry = molecule.Elements[static_cast<std::size_t>(i)];
      const TPonderon* row =
          FirstRow(input.elementTable, [&](const TPonderon& r) { return r.Symbol == entry.Symbol; });
      rows.push_back(
          {row != nullptr ? row->Name + " (" + row->Symbol + ")" : "Unknown (" + entry.Symbol + ")",
           std::to_string(entry.Count)});
    }
  } else if (input.kind == MoleculeKind::Nucleotide) {
    table.title = "Base composition of " + LastThree(input.strandType) + " sequence";
    const ponderon::TPonderons* reference =
        LastThree(input.strandType) == "DNA" ? input.dnaTable : input.rnaTable;
    const ponderon::TNucleotide& nucleotide = *input.nucleotide;
    for (int i = 1; i <= nucleotide.Count; ++i) {
      const ponderon::TBase& entry = nucleotide.Bases[static_cast<std::size_t>(i)];
      const std::string key(1, Lower(entry.Base));
      const TPonderon* row = FirstRow(reference, [&](const TPonderon& r) { return r.Symbol == key; });
      if (row != nullptr && row->Weight == 0.0) {
        uncertainFlag = true;
        uncertainCount += entry.Count;
        continue;
      }
      rows.push_back({row != nullptr ? row->Name + " (" + row->Symbol + ")"
                                     : "Unknown (" + std::string(1, entry.Base) + ")",
                      std::to_string(entry.Count)});
    }
  } else {
    table.title = "Amino acid composition of protein sequence";
    const ponderon::TProtein& protein = *input.protein;
    for (int i = 1; i <= protein.Count; ++i) {
      const ponderon::TAminoAcid& entry = protein.AminoAcids[static_cast<std::size_t>(i)];
      const TPonderon* row = FirstRow(input.aminoAcidTable, [&](const TPonderon& r) {
        return (input.codeKind == "1-letter code" && r.Symbol == entry.Code) ||
               (input.codeKind == "3-letters code" && r.Code3 == entry.Code);
      });
      if (row != nullptr && row->Weight == 0.0) {
        uncertainFlag = true;
        uncertainCount += entry.Count;
        continue;
      }
      rows.push_back({(row != nullptr ? row->Name : std::string("Unknown")) + " (" + entry.Code + ")",
                      (entry.Count < 10 ? " " : "") + std::to_string(entry.Count)});
    }
  }

  long long total = uncertainCount;
  for (const Row& row : rows) total += ReadCount(row.countCell);
  const auto share = [&](long long count) { return ShareText(count, total, decimalSeparator); };

  table.cells.push_back({"", "Count", "Percentage"});
  for (const Row& row : rows)
    table.cells.push_back({row.label, row.countCell, share(ReadCount(row.countCell))});
  if (uncertainFlag)
    table.cells.push_back({"Uncertain", std::to_string(uncertainCount), share(uncertainCount)});
  table.cells.push_back({"", "", ""});
  table.cells.push_back({"Total", std::to_string(total), ""});
  table.gridHeight = 78 + 25 * (static_cast<int>(rows.size()) + (uncertainFlag ? 1 : 0));
  return table;
}

}  // namespace oracle
