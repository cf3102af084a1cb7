#include "ui/batch_table_rules.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/ascii.h"
#include "common/compressions.h"
#include "common/utf8.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"
#include "ui/masses_rules.h"
#include "ui/table_text.h"

namespace ponderon {
namespace {

constexpr const char* kHeaders[kBatchColumnCount] = {"Id",
                                                     "Length",
                                                     "Weight",
                                                     "Uncertain",
                                                     "Min. weight",
                                                     "Max. weight",
                                                     "Formula",
                                                     "Monoisotopic mass",
                                                     "Average mass (formula)",
                                                     "Most abundant mass",
                                                     "Message"};
// A strand type or code kind is typed text: only its start goes into a title.
constexpr std::size_t kSettingShown = 40;
constexpr const char* kEllipsis = "\xE2\x80\xA6";
constexpr const char* kDash = " \xE2\x80\x93 ";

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
bool NumberOf(const TTableRow& row, TBatchColumn column, const TMassesCell* masses, double& value) {
  switch (column) {
    case TBatchColumn::Length:
      value = static_cast<double>(row.length);
      return !row.failed;
    case TBatchColumn::Uncertain:
      value = static_cast<double>(row.uncertain);
      return !row.failed;
    case TBatchColumn::Weight:
      value = row.weight;
      break;
    case TBatchColumn::MinWeight:
      value = row.minWeight;
      break;
    case TBatchColumn::MaxWeight:
      value = row.maxWeight;
      break;
    case TBatchColumn::Monoisotopic:
      value = masses != nullptr ? masses->monoisotopic : kNoMass;
      break;
    case TBatchColumn::AverageMass:
      value = masses != nullptr ? masses->average : kNoMass;
      break;
    case TBatchColumn::MostAbundant:
      value = masses != nullptr ? masses->mostAbundant : kNoMass;
      break;
    default:
      return false;
  }
  return std::isfinite(value);
}

// Texts that may be empty: an empty one goes below every other.
bool TextLess(std::string_view x, std::string_view y, bool ascending, bool natural) {
  if (x.empty() || y.empty()) return x.empty() == y.empty() ? false : (ascending ? y.empty() : x.empty());
  return natural ? NaturalCompare(x, y) < 0 : x < y;
}

std::string MassText(double value, int places, const TSeparators& separators) {
  return std::isfinite(value) ? FormatDecimal(value, places, separators) : std::string();
}

std::string Shortened(const std::string& text) {
  if (text.size() <= kSettingShown) return text;
  return std::string(Utf8PrefixBytes(text, kSettingShown)) + kEllipsis;
}

std::string Plural(std::uint64_t count, const char* word, const TSeparators& separators) {
  return FormatCount(count, separators.thousands) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

const char* BatchColumnHeader(TBatchColumn column, MoleculeKind kind) {
  if (column == TBatchColumn::Length && kind == MoleculeKind::Formula) return "Atoms";
  return kHeaders[static_cast<int>(column)];
}

bool IsNumberColumn(TBatchColumn column) {
  return column != TBatchColumn::Id && column != TBatchColumn::Message && column != TBatchColumn::Formula;
}

bool IsMassesColumn(TBatchColumn column) {
  return std::find(std::begin(kMassesColumns), std::end(kMassesColumns), column) != std::end(kMassesColumns);
}

std::string BatchCellText(const TTableRow& row, TBatchColumn column, const TSeparators& separators,
                          const TRowMassesView* masses) {
  const auto weight = [&separators](double value) {
    return std::isfinite(value) ? FormatWeight(value, separators) : std::string();
  };
  switch (column) {
    case TBatchColumn::Id:
      return std::string(row.Id());
    case TBatchColumn::Length:
      return row.failed ? std::string() : FormatCount(row.length, separators.thousands);
    case TBatchColumn::Weight:
      return weight(row.weight);
    case TBatchColumn::Uncertain:
      return row.failed ? std::string() : FormatCount(row.uncertain, separators.thousands);
    case TBatchColumn::MinWeight:
      return weight(row.minWeight);
    case TBatchColumn::MaxWeight:
      return weight(row.maxWeight);
    case TBatchColumn::Formula:
      return masses != nullptr ? std::string(masses->cell.Formula()) : std::string();
    case TBatchColumn::Monoisotopic:
      return masses != nullptr ? MassText(masses->cell.monoisotopic, kExactMassPlaces, separators) : "";
    case TBatchColumn::AverageMass:
      return masses != nullptr ? MassText(masses->cell.average, kAverageMassPlaces, separators) : "";
    case TBatchColumn::MostAbundant:
      return masses != nullptr ? MassText(masses->cell.mostAbundant, kExactMassPlaces, separators) : "";
    case TBatchColumn::Message: {
      std::string text = RowMessagesText(row);
      if (masses != nullptr && !masses->message.empty())
        text += (text.empty() ? "" : "; ") + std::string(masses->message);
      return text;
    }
  }
  return {};
}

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

void TBatchTally::Add(const TTableRow& row) {
  ++records;
  if (row.failed) ++failed;
  if (std::isfinite(row.weight)) totalWeight += row.weight;
  if (!row.failed && row.uncertain > 0) ++incomplete;
}

void TBatchWidest::Add(const TTableRow& row) {
  if (row.idSize > id_.size()) id_ = std::string(row.Id());
  if (row.messages != nullptr && row.messages != lastMessages_) {
    lastMessages_ = row.messages;
    std::string text = RowMessagesText(row);
    if (text.size() > message_.size()) message_ = std::move(text);
  }
  if (row.failed) return;
  length_ = std::max(length_, row.length);
  uncertain_ = std::max(uncertain_, row.uncertain);
  for (const double weight : {row.weight, row.minWeight, row.maxWeight})
    if (std::isfinite(weight)) weight_ = std::max(weight_, std::fabs(weight));
}

std::vector<std::string> TBatchWidest::Texts(const TSeparators& separators) const {
  const std::string weight = FormatWeight(weight_, separators);
  // The masses columns are sized from the rows in view when they are shown.
  return {id_,     FormatCount(length_, separators.thousands),
          weight,  FormatCount(uncertain_, separators.thousands),
          weight,  weight,
          {},      {},
          {},      {},
          message_};
}

std::string BatchStatusText(const TBatchTally& all, const TBatchTally& shown, TBatchState state,
                            const TSeparators& separators, const std::string& why) {
  std::string text;
  switch (state) {
    case TBatchState::Running:
      text = "Weighing\xE2\x80\xA6 ";
      break;
    case TBatchState::Done:
      break;
    case TBatchState::Cancelled:
      text = "Cancelled: ";
      break;
    case TBatchState::Stopped:
      text = "Stopped: " + why + "; ";
      break;
  }
  text += Plural(all.records, "record", separators);
  const bool filtered = shown.records != all.records;
  if (filtered) text += " (" + FormatCount(shown.records, separators.thousands) + " shown)";
  text += filtered ? ", total weight of those shown " : ", total weight ";
  text += FormatWeight(shown.totalWeight, separators);
  if (shown.incomplete > 0) text += " (uncertain codes left out)";
  text += ", " + FormatCount(all.failed, separators.thousands) + " failed";
  return text;
}

std::string BatchWindowTitle(const std::string& fileName, const TBatchSettings& settings) {
  std::string what;
  std::vector<const char*> allowed;
  const TOptions& options = settings.options;
  switch (settings.kind) {
    case MoleculeKind::Formula:
      what = "chemical formulas";
      break;
    case MoleculeKind::Nucleotide:
      what = Shortened(settings.strandType);
      if (options.BaseUC) allowed.push_back("uppercase base codes");
      if (options.Uracil && ParseStrandType(settings.strandType).rna) allowed.push_back("'t' for 'u'");
      if (options.Uncertain) allowed.push_back("uncertain codes");
      break;
    case MoleculeKind::Protein:
      what = "protein, " + Shortened(settings.codeKind);
      // Only one-letter codes are upper-cased by the option.
      if (options.AminoAcidLC && ParseCodeKind(settings.codeKind).oneLetter)
        allowed.push_back("lowercase amino acid codes");
      if (options.Uncertain) allowed.push_back("uncertain codes");
      break;
  }
  for (std::size_t i = 0; i < allowed.size(); ++i)
    what += (i == 0 ? "; allowed: " : ", ") + std::string(allowed[i]);
  return fileName + kDash + what + kDash + "Molecular Weight Calculator";
}

std::string BatchKindName(const TBatchSettings& settings) {
  switch (settings.kind) {
    case MoleculeKind::Formula:
      return "formula";
    case MoleculeKind::Nucleotide:
      return settings.strandType;
    case MoleculeKind::Protein:
      return "protein";
  }
  return {};
}

std::string BatchCopyText(const std::vector<TShownRow>& rows, const std::vector<TBatchColumn>& columns,
                          MoleculeKind kind, const TSeparators& separators) {
  const TSeparators plain{separators.decimal, ""};
  const bool masses = std::any_of(columns.begin(), columns.end(), IsMassesColumn);
  std::vector<std::string> cells;
  cells.reserve(columns.size());
  for (const TBatchColumn column : columns) cells.emplace_back(BatchColumnHeader(column, kind));
  std::string text;
  AppendTabSeparatedLine(cells, text);
  for (const TShownRow& shown : rows) {
    for (std::size_t c = 0; c < columns.size(); ++c)
      cells[c] = BatchCellText(*shown.row, columns[c], plain, masses ? &shown.masses : nullptr);
    AppendTabSeparatedLine(cells, text);
  }
  return text;
}

std::string BatchCopyText(const std::vector<const TTableRow*>& rows, MoleculeKind kind,
                          const TSeparators& separators) {
  std::vector<TBatchColumn> columns;
  for (int c = 0; c < kBatchColumnCount; ++c)
    if (!IsMassesColumn(static_cast<TBatchColumn>(c))) columns.push_back(static_cast<TBatchColumn>(c));
  std::vector<TShownRow> shown;
  shown.reserve(rows.size());
  for (const TTableRow* row : rows) shown.push_back({row, {}});
  return BatchCopyText(shown, columns, kind, separators);
}

TOutputColumns ExportColumns(const std::vector<TBatchColumn>& shown) {
  const auto has = [&shown](TBatchColumn column) {
    return std::find(shown.begin(), shown.end(), column) != shown.end();
  };
  TOutputColumns columns;
  columns.formula = has(TBatchColumn::Formula);
  columns.monoisotopic = has(TBatchColumn::Monoisotopic);
  columns.average = has(TBatchColumn::AverageMass);
  columns.mostAbundant = has(TBatchColumn::MostAbundant);
  columns.message = true;
  return columns;
}

std::string MassesProgressText(std::size_t made, std::size_t rows, const TSeparators& separators) {
  if (made >= rows) return {};
  return "; masses of " + FormatCount(made, separators.thousands) + " of " +
         FormatCount(rows, separators.thousands) + " rows";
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

std::string SpreadsheetCsvHeader(const TOutputColumns& masses) {
  std::string header = "id;kind;length;weight;uncertain;min_weight;max_weight";
  if (masses.formula) header += ";formula";
  if (masses.monoisotopic) header += ";monoisotopic_mass";
  if (masses.average) header += ";average_mass";
  if (masses.mostAbundant) header += ";most_abundant_mass";
  return header + ";message\n";
}

void AppendSpreadsheetCsv(const TTableRow& row, const std::string& kindName, const std::string& decimal,
                          std::string& out, const TOutputColumns& masses, const TRowMassesView* rowMasses) {
  const auto count = [&row](std::uint64_t n) { return row.failed ? std::string() : std::to_string(n); };
  const auto withDecimal = [&decimal](std::string text) {
    if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimal);
    return text;
  };
  const auto weight = [&withDecimal](double value) { return withDecimal(WeightText(value)); };
  std::vector<std::string> fields = {std::string(row.Id()), kindName,
                                     count(row.length),     weight(row.weight),
                                     count(row.uncertain),  weight(row.minWeight),
                                     weight(row.maxWeight)};
  const TMassesCell none;
  const TMassesCell& cell = rowMasses != nullptr ? rowMasses->cell : none;
  if (masses.formula) fields.emplace_back(cell.Formula());
  if (masses.monoisotopic) fields.push_back(withDecimal(DecimalText(cell.monoisotopic, kExactMassPlaces)));
  if (masses.average) fields.push_back(withDecimal(DecimalText(cell.average, kAverageMassPlaces)));
  if (masses.mostAbundant) fields.push_back(withDecimal(DecimalText(cell.mostAbundant, kExactMassPlaces)));
  std::string message = RowMessagesText(row);
  if (rowMasses != nullptr && !rowMasses->message.empty())
    message += (message.empty() ? "" : "; ") + std::string(rowMasses->message);
  fields.push_back(std::move(message));
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out += ';';
    first = false;
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
      out += field;
      continue;
    }
    out += '"';
    for (const char c : field) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += '\n';
}

bool HasComposition(const TTableRow& row) {
  return !row.failed && std::isfinite(row.weight) && row.HasRecord();
}

std::string BatchCompositionTitle(const std::string& title, std::string_view id, MoleculeKind kind) {
  if (kind == MoleculeKind::Formula) return title;
  // The title has room for a few words: the record's id stands for the word
  // "sequence".
  constexpr std::string_view kSequence = " sequence";
  const std::string_view kept = std::string_view(title).ends_with(kSequence)
                                    ? std::string_view(title).substr(0, title.size() - kSequence.size())
                                    : std::string_view(title);
  return std::string(kept) + " " + std::string(id);
}

}  // namespace ponderon
