#include "masses/formula_files.h"

#include <algorithm>

#include "common/ascii.h"
#include "data/reference_tables.h"

namespace ponderon {

namespace {

// The formula's columns 24-39 as 0-based offset and width.
constexpr std::size_t kFormulaStart = 23, kFormulaWidth = 16;
constexpr int kMaxCountDigits = 4;

bool IsCut(char c) { return static_cast<unsigned char>(c) < 33; }

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && IsCut(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsCut(field.back())) field.remove_suffix(1);
  return field;
}

std::string_view FormulaColumns(std::string_view line) {
  if (kFormulaStart >= line.size()) return {};
  return Trimmed(line.substr(kFormulaStart, kFormulaWidth));
}

void AddAtoms(std::vector<TAtomCount>& atoms, std::string symbol, std::int64_t count) {
  auto it = std::find_if(atoms.begin(), atoms.end(), [&](const TAtomCount& a) { return a.Symbol == symbol; });
  if (it == atoms.end())
    atoms.push_back({std::move(symbol), count});
  else
    it->Count += count;
}

// A count of 1 to 4 digits that does not begin with 0, or 1 when none
// follows; 0 for a count the files do not allow.
std::int64_t ReadCount(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || !IsDigit(text[pos])) return 1;
  if (text[pos] == '0') return 0;
  std::int64_t count = 0;
  int digits = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (++digits > kMaxCountDigits) return 0;
    count = count * 10 + (text[pos++] - '0');
  }
  return count;
}

[[noreturn]] void Damaged(const std::string& fileName, std::size_t line, const std::string& what) {
  throw FileError(fileName, "line " + std::to_string(line) + ": " + what);
}

}  // namespace

std::optional<std::vector<TAtomCount>> ParseFileFormula(std::string_view text) {
  std::vector<TAtomCount> atoms;
  std::int64_t sign = 1;
  bool partEmpty = true;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == '+' || c == '-') {
      if (partEmpty) return std::nullopt;
      sign = c == '-' ? -1 : 1;
      partEmpty = true;
      continue;
    }
    if (!IsUpper(c)) return std::nullopt;
    std::string symbol(1, c);
    if (pos < text.size() && IsLower(text[pos])) symbol += text[pos++];
    const std::int64_t count = ReadCount(text, pos);
    if (count == 0) return std::nullopt;
    AddAtoms(atoms, std::move(symbol), sign * count);
    partEmpty = false;
  }
  if (partEmpty) return std::nullopt;
  return atoms;
}

TFormulaRows ParseFormulaRows(std::string_view bytes, const std::string& fileName, bool endGroups) {
  TFormulaRows rows;
  for (const TDataLine& line : SplitDataLines(bytes)) {
    if (std::all_of(line.text.begin(), line.text.end(), IsCut)) continue;
    const TPonderon columns = ParsePonderonLine(line.text);
    TFormulaRow row{columns.Name, columns.Symbol, columns.Code3, std::string(FormulaColumns(line.text)), {}};
    if (endGroups && row.Code3.empty())
      Damaged(fileName, line.number, "no key (DNA, RNA or AA) in columns 20-22");
    if (!endGroups && row.Symbol.empty() && row.Code3.empty())
      Damaged(fileName, line.number, "no code in columns 17-18 or 20-22");
    if (row.Text.empty()) Damaged(fileName, line.number, "no formula in columns 24-39");
    auto atoms = ParseFileFormula(row.Text);
    if (!atoms) Damaged(fileName, line.number, "\"" + row.Text + "\" is not a formula");
    row.Atoms = std::move(*atoms);
    rows.push_back(std::move(row));
  }
  return rows;
}

TFormulaTables ReadFormulaTables(const std::string& folder) {
  TFormulaTables tables;
  TFormulaRows* targets[] = {&tables.Dna, &tables.Rna, &tables.AminoAcids, &tables.EndGroups};
  for (std::size_t k = 0; k < FormulaFileNames.size(); ++k) {
    const std::string path = DataFilePath(folder, FormulaFileNames[k]);
    // Read as the data files are: a pipe, a device or a file past their cap
    // is refused by name instead of keeping the masses waiting.
    *targets[k] = ParseFormulaRows(ReadDataFileText(path), path, k == 3);
  }
  return tables;
}

std::string FormulaFilesMessage(const FileError& error) {
  return "Elemental formulas and exact masses are off: cannot read " + error.fileName() + ": " +
         error.reason();
}

void TLazyFormulaTables::Load() const {
  std::call_once(once_, [this] {
    try {
      tables_ = ReadFormulaTables(folder_);
    } catch (const FileError& error) {
      error_ = error;
    }
  });
}

const TFormulaTables* TLazyFormulaTables::Tables() const {
  Load();
  return tables_ ? &*tables_ : nullptr;
}

const FileError* TLazyFormulaTables::Error() const {
  Load();
  return error_ ? &*error_ : nullptr;
}

}  // namespace ponderon
