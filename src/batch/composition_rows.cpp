#include "batch/composition_rows.h"

#include <cstdint>
#include <string_view>

#include "common/ascii.h"
#include "common/number_format.h"

namespace ponderon {
namespace {

// One grid row of the table before the shares are known.
struct CountedRow {
  std::string label;
  std::string countCell;
  int count = 0;
};

std::string Label(const std::string& name, const std::string& code) { return name + " (" + code + ")"; }

std::string UnknownLabel(const std::string& code) { return "Unknown (" + code + ")"; }

std::string ProteinCountCell(int count) {
  std::string cell = std::to_string(count);
  return count < 10 ? " " + cell : cell;
}

// p in fixed notation with two decimals, the given separator and " %"; a
// blank in front when the unrounded share is below 10.
std::string ShareCell(double p, const std::string& decimalSeparator) {
  const TRoundedDecimal rounded = RoundDecimal(p, 2);
  return (p < 10 ? " " : "") + rounded.integer + decimalSeparator + rounded.fraction + " %";
}

// The first row accepted by `matches`, or nullptr.
template <typename Match>
const TPonderon* FindRow(const TPonderons* table, Match matches) {
  for (const TPonderon& row : *table) {
    if (matches(row)) return &row;
  }
  return nullptr;
}

// Entries 1..Count of a record, never reading past its array.
template <typename Entry>
std::size_t EntryEnd(int count, const std::vector<Entry>& entries) {
  if (count <= 0 || entries.empty()) return 1;
  const std::size_t wanted = static_cast<std::size_t>(count) + 1;
  return wanted < entries.size() ? wanted : entries.size();
}

struct Counted {
  std::vector<CountedRow> rows;
  bool uncertain = false;
  std::int64_t uncertainCount = 0;
};

Counted CountFormula(const TCompositionInput& input) {
  Counted counted;
  const TMolecule& molecule = *input.molecule;
  for (std::size_t i = 1; i < EntryEnd(molecule.Count, molecule.Elements); ++i) {
    const TElement& entry = molecule.Elements[i];
    const TPonderon* row =
        FindRow(input.elementTable, [&](const TPonderon& r) { return r.Symbol == entry.Symbol; });
    counted.rows.push_back({row != nullptr ? Label(row->Name, row->Symbol) : UnknownLabel(entry.Symbol),
                            std::to_string(entry.Count), entry.Count});
  }
  return counted;
}

Counted CountNucleotide(const TCompositionInput& input) {
  Counted counted;
  const TPonderons* table = IsDnaType(input.strandType) ? input.dnaTable : input.rnaTable;
  const TNucleotide& nucleotide = *input.nucleotide;
  for (std::size_t i = 1; i < EntryEnd(nucleotide.Count, nucleotide.Bases); ++i) {
    const TBase& entry = nucleotide.Bases[i];
    const std::string key(1, ToLower(entry.Base));
    const TPonderon* row = FindRow(table, [&](const TPonderon& r) { return r.Symbol == key; });
    if (row != nullptr && row->Weight == 0.0) {
      counted.uncertain = true;
      counted.uncertainCount += entry.Count;
      continue;
    }
    counted.rows.push_back(
        {row != nullptr ? Label(row->Name, row->Symbol) : UnknownLabel(std::string(1, entry.Base)),
         std::to_string(entry.Count), entry.Count});
  }
  return counted;
}

Counted CountProtein(const TCompositionInput& input) {
  Counted counted;
  const bool oneLetter = input.codeKind == kOneLetterCode;
  const bool threeLetters = input.codeKind == kThreeLetterCode;
  const TProtein& protein = *input.protein;
  for (std::size_t i = 1; i < EntryEnd(protein.Count, protein.AminoAcids); ++i) {
    const TAminoAcid& entry = protein.AminoAcids[i];
    const TPonderon* row = FindRow(input.aminoAcidTable, [&](const TPonderon& r) {
      return (oneLetter && r.Symbol == entry.Code) || (threeLetters && r.Code3 == entry.Code);
    });
    if (row != nullptr && row->Weight == 0.0) {
      counted.uncertain = true;
      counted.uncertainCount += entry.Count;
      continue;
    }
    counted.rows.push_back({row != nullptr ? Label(row->Name, entry.Code) : UnknownLabel(entry.Code),
                            ProteinCountCell(entry.Count), entry.Count});
  }
  return counted;
}

std::string Title(const TCompositionInput& input) {
  switch (input.kind) {
    case MoleculeKind::Formula:
      return "Chemical composition of " + input.inputText;
    case MoleculeKind::Nucleotide:
      return "Base composition of " + std::string(StrandKind(input.strandType)) + " sequence";
    case MoleculeKind::Protein:
      break;
  }
  return "Amino acid composition of protein sequence";
}

}  // namespace

TCompositionRows BuildCompositionRows(const TCompositionInput& input) {
  Counted counted;
  switch (input.kind) {
    case MoleculeKind::Formula:
      counted = CountFormula(input);
      break;
    case MoleculeKind::Nucleotide:
      counted = CountNucleotide(input);
      break;
    case MoleculeKind::Protein:
      counted = CountProtein(input);
      break;
  }

  // Summed in 64 bits: every count fits in 32 bits, their sum over a whole
  // genome need not.
  std::int64_t total = counted.uncertainCount;
  for (const CountedRow& row : counted.rows) total += row.count;

  const auto share = [&](std::int64_t count) {
    return total > 0 ? ShareCell(static_cast<double>(count) * 100.0 / static_cast<double>(total),
                                 input.decimalSeparator)
                     : std::string();
  };

  TCompositionRows table;
  table.title = Title(input);
  table.cells.reserve(counted.rows.size() + 4);
  table.cells.push_back({"", "Count", "Percentage"});
  for (const CountedRow& row : counted.rows) {
    table.cells.push_back({row.label, row.countCell, share(row.count)});
  }
  if (counted.uncertain) {
    table.cells.push_back(
        {"Uncertain", std::to_string(counted.uncertainCount), share(counted.uncertainCount)});
  }
  table.cells.push_back({"", "", ""});
  table.cells.push_back({"Total", std::to_string(total), ""});

  table.shown = static_cast<int>(counted.rows.size()) + (counted.uncertain ? 1 : 0);
  return table;
}

}  // namespace ponderon
