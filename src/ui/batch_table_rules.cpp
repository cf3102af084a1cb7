#include "ui/batch_table_rules.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/ascii.h"
#include "common/compressions.h"

namespace ponderon {
namespace {

// Ids with numbers in them in the order people count: digit runs compare by
// value, everything else byte by byte; ties fall back to the bytes.
int NaturalCompare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      std::size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
      if (const int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj)); c != 0) return c;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return a.compare(b);
}

// A number of a column, or nothing for an empty cell.
bool NumberOf(const TTableRow& row, TBatchColumn column, const TRowMassesView* made, double& value) {
  const TColumnEntry& entry = ColumnEntry(column);
  const TCell cell = ReadCell(entry, TableRowView(row, made, {}, nullptr));
  value = entry.value == TValue::Count ? static_cast<double>(cell.count) : cell.number;
  return !cell.empty;
}

bool NumberOf(const TTableRow& row, TBatchColumn column, const TMassesCell* masses, double& value) {
  TRowMassesView shown;
  if (masses != nullptr) shown.cell = *masses;
  return NumberOf(row, column, masses != nullptr ? &shown : nullptr, value);
}

// Texts that may be empty: an empty one goes below every other.
bool TextLess(std::string_view x, std::string_view y, bool ascending, bool natural) {
  if (x.empty() || y.empty()) return x.empty() == y.empty() ? false : (ascending ? y.empty() : x.empty());
  return natural ? NaturalCompare(x, y) < 0 : x < y;
}

}  // namespace

bool RowLess(const TTableRow& a, const TTableRow& b, TBatchColumn column, bool ascending,
             const TMassesCell* massesA, const TMassesCell* massesB) {
  if (IsNumberColumn(column)) {
    double x = 0.0, y = 0.0;
    const bool hasX = NumberOf(a, column, massesA, x), hasY = NumberOf(b, column, massesB, y);
    if (!hasX || !hasY) return hasX == hasY ? false : (ascending ? hasX : hasY);
    return x < y;
  }
  if (column == TBatchColumn::Id) return NaturalCompare(a.Id(), b.Id()) < 0;
  if (column == TBatchColumn::Formula)
    return TextLess(massesA != nullptr ? massesA->Formula() : std::string_view(),
                    massesB != nullptr ? massesB->Formula() : std::string_view(), ascending, true);
  // Rows that fail alike share their messages.
  if (a.messages == b.messages) return false;
  return TextLess(RowMessagesText(a), RowMessagesText(b), ascending, false);
}

bool CellNumber(const TTableRow& row, TBatchColumn column, const TMassesCell* masses, double& value) {
  return NumberOf(row, column, masses, value);
}

bool MadeCellNumber(const TTableRow& row, TBatchColumn column, const TRowMassesView* made, double& value) {
  return NumberOf(row, column, made, value);
}

int NaturalOrder(std::string_view a, std::string_view b) { return NaturalCompare(a, b); }

bool IdMatches(std::string_view id, const std::string& filter) {
  const std::size_t start = filter.find_first_not_of(' ');
  if (start == std::string::npos) return true;
  const std::string_view wanted =
      std::string_view(filter).substr(start, filter.find_last_not_of(' ') - start + 1);
  if (wanted.size() > id.size()) return false;
  for (std::size_t at = 0; at + wanted.size() <= id.size(); ++at) {
    std::size_t k = 0;
    while (k < wanted.size() && ToLower(id[at + k]) == ToLower(wanted[k])) ++k;
    if (k == wanted.size()) return true;
  }
  return false;
}

TOutputFormat ExportFormatFor(const std::string& fileName, TOutputFormat chosen) {
  const std::size_t dot = fileName.find_last_of("./");
  if (dot == std::string::npos || fileName[dot] != '.') return chosen;
  std::string extension = fileName.substr(dot + 1);
  for (char& c : extension) c = ToLower(c);
  if (extension == "csv") return TOutputFormat::Csv;
  if (extension == "tsv" || extension == "tab" || extension == "txt") return TOutputFormat::Tsv;
  return chosen;
}

std::string DefaultExportName(const std::string& fileName, TOutputFormat format) {
  std::string stem = fileName.substr(fileName.find_last_of('/') + 1);
  stem = WithoutCompressionSuffix(stem);
  if (const std::size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  if (stem.empty()) stem = "records";
  return stem + "-weights" + (format == TOutputFormat::Csv ? ".csv" : ".tsv");
}

std::string CannotWriteMessage(const std::string& name, const std::string& reason) {
  return "Cannot write \"" + name + "\": " + reason;
}

bool OffersSpreadsheetCsv(const TSeparators& separators) { return separators.decimal == ","; }

}  // namespace ponderon
