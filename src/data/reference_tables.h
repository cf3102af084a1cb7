// Reference tables: one row per element, base or amino acid, read from the
// fixed-column data files in the working directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/exact_decimal.h"
#include "common/file_error.h"

namespace ponderon {

struct TPonderon {
  std::string Name;
  std::string Symbol;
  std::string Code3;
  double Weight = 0.0;
  // The weight text's own value, which sums exactly; the reader sets it
  // together with Weight.
  TExactWeight ExactWeight{};
};

// Rows in file order, indexed from 0.
using TPonderons = std::vector<TPonderon>;

inline constexpr std::array<const char*, 4> DataFileNames = {"elements.txt", "dna.txt", "rna.txt", "aa.txt"};

// The weight columns (24-31) of a line: leading blanks, optional sign, a
// decimal number with optional exponent, or Inf/Nan; nothing may follow.
// Independent of the user's locale. Returns 0 when the text does not parse.
double ParseWeightText(std::string_view text);

// The same text's value as a whole number of units of 10^-10, with the
// double ParseWeightText reads: known for a number that is one and fits 64
// bits (every text of eight characters without an exponent), and for a text
// that does not parse (0); not known for one with more decimals, one too
// large, Inf and Nan.
TExactWeight ExactWeightText(std::string_view text);

// One line (without its line break) cut into the four fields.
TPonderon ParsePonderonLine(std::string_view line);

// One line of a data file without its line break, numbered from 1 as an
// editor counts lines.
struct TDataLine {
  std::size_t number = 0;
  std::string_view text;
};

// The lines of a whole file's text that are not empty (as the input layer
// hands it over: a byte-order mark at the start is gone): lines end with CR
// LF, LF or CR, and Ctrl-Z ends the file. The views point into `text`.
std::vector<TDataLine> SplitDataLines(std::string_view text);

// The rows of a whole file's text, one per line of SplitDataLines.
TPonderons ParsePonderonText(std::string_view text);

// Reads one data file by its path, through the program's one input layer (a
// UTF-8 byte-order mark at the start is dropped). Throws FileError.
// No data file is larger than this: the tables hold a few hundred rows.
inline constexpr std::uint64_t kDataFileCap = std::uint64_t{64} << 20;
inline constexpr const char* kNotADataFileReason = "not a regular file";
inline constexpr const char* kDataFileTooLargeReason = "larger than 64 MB, more than any data file holds";

// The text of a data file: a file that is not a regular file, or larger
// than kDataFileCap, is refused with a FileError that names it.
std::string ReadDataFileText(const std::string& path);
TPonderons ReadPonderonFile(const std::string& path);

// "elements.txt, dna.txt, rna.txt and aa.txt", for messages and help.
std::string DataFileList();

// Where a data file of `folder` is: its bare name for "" or "." (the working
// directory), else the folder and the name.
std::string DataFilePath(const std::string& folder, const char* name);

// Reads the four files of DataFileNames from `folder` (the working directory
// by default), in order, into the four tables (emptied first). Throws
// FileError at the first file that cannot be read; the tables read before
// it keep their rows.
void ReadDataFiles(TPonderons& ElementTable, TPonderons& DnaTable, TPonderons& RnaTable,
                   TPonderons& AminoAcidTable, const std::string& folder = "");

// The four tables, wherever they are kept, as a weighing reads them.
struct TTableView {
  const TPonderons& ElementTable;
  const TPonderons& DnaTable;
  const TPonderons& RnaTable;
  const TPonderons& AminoAcidTable;
};

// The four tables together, as the command line and the table window keep
// them.
struct TReferenceTables {
  TPonderons ElementTable, DnaTable, RnaTable, AminoAcidTable;
  TTableView View() const { return {ElementTable, DnaTable, RnaTable, AminoAcidTable}; }
};

TReferenceTables ReadDataFolder(const std::string& folder);

}  // namespace ponderon
