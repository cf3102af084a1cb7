// The elemental formulas behind the weight tables: one file per table with the
// formula of each residue as the program weighs it (in a chain), and one with
// the end groups behind the fixed end corrections. Read from a folder when
// first needed, never at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_error.h"
#include "masses/elemental_formula.h"

namespace ponderon {

// In the order of the tables they go with: dna.txt, rna.txt, aa.txt, then the
// end groups.
inline constexpr std::array<const char*, 4> FormulaFileNames = {"dna_formulas.txt", "rna_formulas.txt",
                                                                "aa_formulas.txt", "end_groups.txt"};

// The keys of the end groups, in the Code3 column of end_groups.txt.
inline constexpr std::string_view kDnaStrandEnds = "DNA";
inline constexpr std::string_view kRnaStrandEnds = "RNA";
inline constexpr std::string_view kProteinChainEnds = "AA";

// One row: the columns of the weight tables (Name 1-15, Symbol 17-18, Code3
// 20-22), with the formula in columns 24-39 in place of the weight.
struct TFormulaRow {
  std::string Name;
  std::string Symbol;
  std::string Code3;
  std::string Text;               // the formula as written, e.g. "H2O-HPO3"
  std::vector<TAtomCount> Atoms;  // each symbol once, in written order; a
                                  // count may be negative (an end group)
};
using TFormulaRows = std::vector<TFormulaRow>;

struct TFormulaTables {
  TFormulaRows Dna, Rna, AminoAcids, EndGroups;
};

// The atoms of a formula as the formula files write it: element symbols with
// counts of up to four digits, and parts joined by "+" or taken away by "-"
// ("H2O-HPO3" is H 1, O -2, P -1). Nothing when the text is no such formula.
std::optional<std::vector<TAtomCount>> ParseFileFormula(std::string_view text);

// The rows of one file's bytes. Lines as in the weight tables (byte-order
// mark, line ends, Ctrl-Z); lines of blanks are skipped. Throws FileError
// naming `fileName`, the line and what is wrong with it: a formula that does
// not parse, a row without a formula, a residue row without a code, an end
// group without its key.
TFormulaRows ParseFormulaRows(std::string_view bytes, const std::string& fileName, bool endGroups);

// Reads the four files of FormulaFileNames from `folder` ("" or "." for the
// working directory). Throws FileError naming the file and why.
TFormulaTables ReadFormulaTables(const std::string& folder);

// "Elemental formulas and exact masses are off: cannot read aa_formulas.txt:
// No such file or directory"
std::string FormulaFilesMessage(const FileError& error);

// Reads the formula files of a folder on the first call of Tables() and keeps
// what it got, the tables or the failure, for every later call. Safe to call
// from several threads.
class TLazyFormulaTables {
public:
  explicit TLazyFormulaTables(std::string folder) : folder_(std::move(folder)) {}
  TLazyFormulaTables(const TLazyFormulaTables&) = delete;
  TLazyFormulaTables& operator=(const TLazyFormulaTables&) = delete;

  // The tables, or nullptr when a file could not be read; Error() then names
  // it.
  const TFormulaTables* Tables() const;
  // The failure of the read, or nullptr; reads the files if not yet done.
  const FileError* Error() const;

private:
  void Load() const;

  std::string folder_;
  mutable std::once_flag once_;
  mutable std::optional<TFormulaTables> tables_;
  mutable std::optional<FileError> error_;
};

}  // namespace ponderon
