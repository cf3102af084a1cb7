#include "data/reference_tables.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "common/ascii.h"
#include "common/line_breaks.h"
#include "common/text_input.h"

namespace ponderon {

namespace {

// Fixed columns of a data line, as 0-based byte offsets and widths.
constexpr std::size_t NameStart = 0, NameWidth = 15;
constexpr std::size_t SymbolStart = 16, SymbolWidth = 2;
constexpr std::size_t Code3Start = 19, Code3Width = 3;
constexpr std::size_t WeightStart = 23, WeightWidth = 8;

constexpr char CtrlZ = 26;

// What the line holds of the columns [start, start + width); empty when the
// line ends before them.
std::string_view Columns(std::string_view line, std::size_t start, std::size_t width) {
  if (start >= line.size()) return {};
  return line.substr(start, width);
}

// Blanks and control characters only; bytes from 128 up belong to UTF-8 text.
bool IsCut(char c) { return static_cast<unsigned char>(c) < 33; }

std::string Field(std::string_view columns) { return std::string(Trimmed(columns, IsCut)); }

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ToLower(text[i]) != lowerWord[i]) return false;
  }
  return true;
}

std::size_t CountDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

// The nearest double of [-]0.<intDigits><fracDigits> scaled by the exponent,
// rounded once. from_chars is locale-independent; it reports overflow and
// underflow without a value, so those are settled here from the position of
// the first significant digit.
double ToDouble(bool negative, std::string_view intDigits, std::string_view fracDigits, bool expNegative,
                std::string_view expDigits) {
  std::string normal;
  normal.reserve(intDigits.size() + fracDigits.size() + expDigits.size() + 5);
  if (negative) normal += '-';
  normal += '0';
  normal += intDigits;
  normal += '.';
  normal += fracDigits;
  normal += '0';
  if (!expDigits.empty()) {
    normal += 'e';
    if (expNegative) normal += '-';
    normal += expDigits;
  }

  double value = 0.0;
  const char* begin = normal.data();
  const char* end = begin + normal.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec == std::errc() && ptr == end) return value;

  // Out of range: a value beyond the largest double or below the smallest.
  const std::string digits = std::string(intDigits) + std::string(fracDigits);
  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) return negative ? -0.0 : 0.0;
  long long exponent = 0;
  for (char c : expDigits) {
    if (exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
  }
  if (expNegative) exponent = -exponent;
  const long long leadingPower =
      static_cast<long long>(intDigits.size()) - 1 - static_cast<long long>(firstSignificant) + exponent;
  if (leadingPower > 0) {
    const double inf = std::numeric_limits<double>::infinity();
    return negative ? -inf : inf;
  }
  return negative ? -0.0 : 0.0;
}

}  // namespace

double ParseWeightText(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  const std::string_view rest = text.substr(pos);
  if (EqualsIgnoringCase(rest, "inf")) {
    const double inf = std::numeric_limits<double>::infinity();
    return negative ? -inf : inf;
  }
  if (EqualsIgnoringCase(rest, "nan")) return std::numeric_limits<double>::quiet_NaN();

  // A number starts with a digit, a point or the exponent letter.
  if (pos >= text.size()) return 0.0;
  const char start = text[pos];
  if (!IsDigit(start) && start != '.' && start != 'e' && start != 'E') return 0.0;

  const std::size_t intCount = CountDigits(text, pos);
  const std::string_view intDigits = text.substr(pos, intCount);
  pos += intCount;

  std::string_view fracDigits;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t fracCount = CountDigits(text, pos);
    fracDigits = text.substr(pos, fracCount);
    pos += fracCount;
  }

  bool expNegative = false;
  std::string_view expDigits;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos >= text.size()) return 0.0;  // "1e": the exponent is missing
    if (text[pos] == '+' || text[pos] == '-') {
      expNegative = text[pos] == '-';
      ++pos;  // "1e+" counts as exponent 0
    }
    const std::size_t expCount = CountDigits(text, pos);
    expDigits = text.substr(pos, expCount);
    pos += expCount;
  }

  if (pos != text.size()) return 0.0;  // anything after the number
  if (intDigits.empty() && fracDigits.empty()) return 0.0;
  return ToDouble(negative, intDigits, fracDigits, expNegative, expDigits);
}

TPonderon ParsePonderonLine(std::string_view line) {
  TPonderon row;
  row.Name = Field(Columns(line, NameStart, NameWidth));
  row.Symbol = Field(Columns(line, SymbolStart, SymbolWidth));
  row.Code3 = Field(Columns(line, Code3Start, Code3Width));
  row.Weight = ParseWeightText(Columns(line, WeightStart, WeightWidth));
  return row;
}

std::vector<TDataLine> SplitDataLines(std::string_view text) {
  const std::size_t ctrlZ = text.find(CtrlZ);
  if (ctrlZ != std::string_view::npos) text = text.substr(0, ctrlZ);

  std::vector<TDataLine> lines;
  std::size_t number = 1;
  std::size_t start = 0;
  while (start < text.size()) {
    // A data file ends its lines as text files do: CR LF, LF or CR.
    const std::size_t end = FindLineBreak(text, start, false);
    if (end > start) lines.push_back({number, text.substr(start, end - start)});
    ++number;
    if (end == text.size()) break;
    start = end + LineBreakAt(text, end, false);
  }
  return lines;
}

TPonderons ParsePonderonText(std::string_view text) {
  TPonderons rows;
  for (const TDataLine& line : SplitDataLines(text)) rows.push_back(ParsePonderonLine(line.text));
  return rows;
}

TPonderons ReadPonderonFile(const std::string& path) {
  // No plausibility check beyond the weight: a NUL byte is part of a field.
  return ParsePonderonText(ReadText(path, {.refuseBinary = false}));
}

std::string DataFilePath(const std::string& folder, const char* name) {
  return folder.empty() || folder == "." ? std::string(name) : folder + "/" + name;
}

std::string DataFileList() {
  std::string list;
  for (std::size_t i = 0; i < DataFileNames.size(); ++i) {
    if (i > 0) list += i + 1 == DataFileNames.size() ? " and " : ", ";
    list += DataFileNames[i];
  }
  return list;
}

void ReadDataFiles(TPonderons& ElementTable, TPonderons& DnaTable, TPonderons& RnaTable,
                   TPonderons& AminoAcidTable, const std::string& folder) {
  std::array<TPonderons*, DataFileNames.size()> tables = {&ElementTable, &DnaTable, &RnaTable,
                                                          &AminoAcidTable};
  for (TPonderons* table : tables) table->clear();
  for (std::size_t i = 0; i < DataFileNames.size(); ++i) {
    *tables[i] = ReadPonderonFile(DataFilePath(folder, DataFileNames[i]));
  }
}

TReferenceTables ReadDataFolder(const std::string& folder) {
  TReferenceTables tables;
  ReadDataFiles(tables.ElementTable, tables.DnaTable, tables.RnaTable, tables.AminoAcidTable, folder);
  return tables;
}

}  // namespace ponderon
