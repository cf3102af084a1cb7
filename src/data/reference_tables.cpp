#include "data/reference_tables.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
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

// A weight text cut into its parts: a number, one of the two words, or no
// number at all (which weighs 0).
struct WeightParts {
  enum class Form { None, Number, Infinity, NotANumber };
  Form form = Form::None;
  bool negative = false;
  std::string_view intDigits, fracDigits;
  bool expNegative = false;
  std::string_view expDigits;
};

WeightParts ReadWeightParts(std::string_view text) {
  WeightParts parts;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;

  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    parts.negative = text[pos] == '-';
    ++pos;
  }

  const std::string_view rest = text.substr(pos);
  if (EqualsIgnoringCase(rest, "inf")) {
    parts.form = WeightParts::Form::Infinity;
    return parts;
  }
  if (EqualsIgnoringCase(rest, "nan")) {
    parts.form = WeightParts::Form::NotANumber;
    return parts;
  }

  // A number starts with a digit, a point or the exponent letter.
  if (pos >= text.size()) return {};
  const char start = text[pos];
  if (!IsDigit(start) && start != '.' && start != 'e' && start != 'E') return {};

  const std::size_t intCount = CountDigits(text, pos);
  parts.intDigits = text.substr(pos, intCount);
  pos += intCount;

  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t fracCount = CountDigits(text, pos);
    parts.fracDigits = text.substr(pos, fracCount);
    pos += fracCount;
  }

  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos >= text.size()) return {};  // "1e": the exponent is missing
    if (text[pos] == '+' || text[pos] == '-') {
      parts.expNegative = text[pos] == '-';
      ++pos;  // "1e+" counts as exponent 0
    }
    const std::size_t expCount = CountDigits(text, pos);
    parts.expDigits = text.substr(pos, expCount);
    pos += expCount;
  }

  if (pos != text.size()) return {};  // anything after the number
  if (parts.intDigits.empty() && parts.fracDigits.empty()) return {};
  parts.form = WeightParts::Form::Number;
  return parts;
}

// The exponent's value, held at about 10^10 at most: far beyond any double.
long long ExponentOf(const WeightParts& parts) {
  long long exponent = 0;
  for (char c : parts.expDigits) {
    if (exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
  }
  return parts.expNegative ? -exponent : exponent;
}

// The nearest double of [-]0.<intDigits><fracDigits> scaled by the exponent,
// rounded once. from_chars is locale-independent; it reports overflow and
// underflow without a value, so those are settled here from the position of
// the first significant digit.
double ToDouble(const WeightParts& parts) {
  std::string normal;
  normal.reserve(parts.intDigits.size() + parts.fracDigits.size() + parts.expDigits.size() + 5);
  if (parts.negative) normal += '-';
  normal += '0';
  normal += parts.intDigits;
  normal += '.';
  normal += parts.fracDigits;
  normal += '0';
  if (!parts.expDigits.empty()) {
    normal += 'e';
    if (parts.expNegative) normal += '-';
    normal += parts.expDigits;
  }

  double value = 0.0;
  const char* begin = normal.data();
  const char* end = begin + normal.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec == std::errc() && ptr == end) return value;

  // Out of range: a value beyond the largest double or below the smallest.
  const std::string digits = std::string(parts.intDigits) + std::string(parts.fracDigits);
  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) return parts.negative ? -0.0 : 0.0;
  const long long leadingPower = static_cast<long long>(parts.intDigits.size()) - 1 -
                                 static_cast<long long>(firstSignificant) + ExponentOf(parts);
  if (leadingPower > 0) {
    const double inf = std::numeric_limits<double>::infinity();
    return parts.negative ? -inf : inf;
  }
  return parts.negative ? -0.0 : 0.0;
}

// The number as a whole number of units, when it is one within 64 bits.
std::optional<std::int64_t> ToUnits(const WeightParts& parts) {
  std::string digits = std::string(parts.intDigits) + std::string(parts.fracDigits);
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;  // 0, whatever the exponent
  digits.erase(0, first);
  // The digits times 10^exponent units.
  long long exponent = ExponentOf(parts) - static_cast<long long>(parts.fracDigits.size()) + kExactPlaces;
  while (exponent < 0 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  constexpr long long kMaxDigits = 19;  // of a 64-bit number
  if (exponent < 0 || exponent > kMaxDigits || static_cast<long long>(digits.size()) + exponent > kMaxDigits)
    return std::nullopt;
  digits.append(static_cast<std::size_t>(exponent), '0');
  std::int64_t units = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), units);
  if (ec != std::errc()) return std::nullopt;
  return parts.negative ? -units : units;
}

}  // namespace

double ParseWeightText(std::string_view text) {
  const WeightParts parts = ReadWeightParts(text);
  const double inf = std::numeric_limits<double>::infinity();
  switch (parts.form) {
    case WeightParts::Form::None:
      return 0.0;
    case WeightParts::Form::Infinity:
      return parts.negative ? -inf : inf;
    case WeightParts::Form::NotANumber:
      return std::numeric_limits<double>::quiet_NaN();
    case WeightParts::Form::Number:
      break;
  }
  return ToDouble(parts);
}

TExactWeight ExactWeightText(std::string_view text) {
  const WeightParts parts = ReadWeightParts(text);
  TExactWeight exact;
  exact.weight = ParseWeightText(text);
  switch (parts.form) {
    case WeightParts::Form::None:
      // A text that does not parse weighs 0.
      exact.known = true;
      return exact;
    case WeightParts::Form::Infinity:
    case WeightParts::Form::NotANumber:
      return exact;
    case WeightParts::Form::Number:
      break;
  }
  const std::optional<std::int64_t> units = ToUnits(parts);
  exact.units = units.value_or(0);
  exact.known = units.has_value();
  return exact;
}

TPonderon ParsePonderonLine(std::string_view line) {
  TPonderon row;
  row.Name = Field(Columns(line, NameStart, NameWidth));
  row.Symbol = Field(Columns(line, SymbolStart, SymbolWidth));
  row.Code3 = Field(Columns(line, Code3Start, Code3Width));
  const std::string_view weight = Columns(line, WeightStart, WeightWidth);
  row.ExactWeight = ExactWeightText(weight);
  row.Weight = row.ExactWeight.weight;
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

std::string ReadDataFileText(const std::string& path) {
  // A device or a pipe is no table: refused before it is opened, so that a
  // FIFO cannot keep the start-up waiting (a folder is told by its opening).
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) throw FileError(path, kNotADataFileReason);
    if (static_cast<std::uint64_t>(info.st_size) > kDataFileCap)
      throw FileError(path, kDataFileTooLargeReason);
  }
  // Read in pieces up to the cap: a file that grows while it is read, or
  // compressed data that unpacks to far more, stops there too.
  TTextInput input(path, {.refuseBinary = false});
  std::string text;
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  while (input.Fill(text, kPiece) > 0)
    if (text.size() > kDataFileCap) throw FileError(path, kDataFileTooLargeReason);
  return text;
}

TPonderons ReadPonderonFile(const std::string& path) {
  // No plausibility check beyond the weight: a NUL byte is part of a field.
  return ParsePonderonText(ReadDataFileText(path));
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
