#include "weighing/composition_rows.h"

#include <cstdint>
#include <string_view>

#include "common/ascii.h"
#include "common/decimals.h"
#include "common/exact_decimal.h"

namespace ponderon {
namespace {

const char* const kUnknown = "Unknown";
const char* const kUncertain = "Uncertain";
const char* const kTotal = "Total";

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
  std::vector<TCompositionRow> rows;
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
    counted.rows.push_back(
        {row != nullptr ? CompositionLabel(row->Name, row->Symbol) : CompositionLabel(kUnknown, entry.Symbol),
         entry.Count});
  }
  return counted;
}

Counted CountNucleotide(const TCompositionInput& input) {
  Counted counted;
  const TPonderons* table = ParseStrandType(input.strandType).dna ? input.dnaTable : input.rnaTable;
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
    counted.rows.push_back({row != nullptr ? CompositionLabel(row->Name, row->Symbol)
                                           : CompositionLabel(kUnknown, std::string(1, entry.Base)),
                            entry.Count});
  }
  return counted;
}

Counted CountProtein(const TCompositionInput& input) {
  Counted counted;
  const TCodeKind code = ParseCodeKind(input.codeKind);
  const TProtein& protein = *input.protein;
  for (std::size_t i = 1; i < EntryEnd(protein.Count, protein.AminoAcids); ++i) {
    const TAminoAcid& entry = protein.AminoAcids[i];
    const TPonderon* row = FindRow(input.aminoAcidTable, [&](const TPonderon& r) {
      return (code.oneLetter && r.Symbol == entry.Code) || (code.threeLetters && r.Code3 == entry.Code);
    });
    if (row != nullptr && row->Weight == 0.0) {
      counted.uncertain = true;
      counted.uncertainCount += entry.Count;
      continue;
    }
    counted.rows.push_back(
        {CompositionLabel(row != nullptr ? row->Name : std::string(kUnknown), entry.Code), entry.Count});
  }
  return counted;
}

std::string Title(const TCompositionInput& input) {
  switch (input.kind) {
    case MoleculeKind::Formula:
      return "Chemical composition of " + input.inputText;
    case MoleculeKind::Nucleotide:
      return "Base composition of " + ParseStrandType(input.strandType).kind + " sequence";
    case MoleculeKind::Protein:
      break;
  }
  return "Amino acid composition of protein sequence";
}

}  // namespace

std::vector<std::string> TableLabels(const TCompositionInput& input) {
  std::vector<std::string> labels = {kUncertain, kTotal};
  // A table the caller has no use for may be left out.
  for (const TPonderons* table : {input.elementTable, input.dnaTable, input.rnaTable}) {
    if (table == nullptr) continue;
    for (const TPonderon& row : *table) labels.push_back(CompositionLabel(row.Name, row.Symbol));
  }
  if (input.aminoAcidTable != nullptr) {
    for (const TPonderon& row : *input.aminoAcidTable) {
      labels.push_back(CompositionLabel(row.Name, row.Symbol));
      labels.push_back(CompositionLabel(row.Name, row.Code3));
    }
  }
  return labels;
}

std::vector<std::string> TableLabels(const TReferenceTables& tables) {
  TCompositionInput input;
  input.elementTable = &tables.ElementTable;
  input.dnaTable = &tables.DnaTable;
  input.rnaTable = &tables.RnaTable;
  input.aminoAcidTable = &tables.AminoAcidTable;
  return TableLabels(input);
}

std::string CompositionLabel(const std::string& name, const std::string& code) {
  return name + " (" + code + ")";
}

TComposition BuildCompositionRows(const TCompositionInput& input) {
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

  TComposition composition;
  composition.kind = input.kind;
  composition.title = Title(input);
  composition.rows = std::move(counted.rows);
  if (counted.uncertain) composition.rows.push_back({kUncertain, counted.uncertainCount, true});
  // Summed in 64 bits: every count fits in 32 bits, their sum over a whole
  // genome need not.
  for (const TCompositionRow& row : composition.rows) composition.total += row.count;
  return composition;
}

static_assert(kSharePlaces == 2, "shares are counted in hundredths of a per cent");

std::string ShareText(std::int64_t count, std::int64_t total, const std::string& decimalSeparator) {
  if (total <= 0) return {};
  // The share is the fraction count x 100 / total: in hundredths of a per
  // cent it is count x 10,000 / total, and a remainder of half the total or
  // more rounds up. Counts are never negative.
  const TUnits numerator = static_cast<TUnits>(count) * 10'000;
  TUnits hundredths = numerator / total;
  if (2 * (numerator % total) >= total) ++hundredths;
  std::string digits = MagnitudeDigits(hundredths);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits.substr(0, digits.size() - 2) + decimalSeparator + digits.substr(digits.size() - 2);
}

bool ShareBelowTen(std::int64_t count, std::int64_t total) {
  // count x 100 / total < 10, without rounding.
  return static_cast<TUnits>(count) * 10 < static_cast<TUnits>(total);
}

}  // namespace ponderon
