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

std::string Shortened(const std::string& text) {
  if (text.size() <= kSettingShown) return text;
  return std::string(Utf8PrefixBytes(text, kSettingShown)) + kEllipsis;
}

std::string Plural(std::uint64_t count, const char* word, const TSeparators& separators) {
  return FormatCount(count, separators.thousands) + " " + word + (count == 1 ? "" : "s");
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
  // The masses columns are sized from the rows in view when they are shown.
  std::vector<std::string> texts(kColumnCount);
  const std::string weight = FormatWeight(weight_, separators);
  const auto text = [&texts](TBatchColumn column) -> std::string& {
    return texts[static_cast<std::size_t>(column)];
  };
  text(TBatchColumn::Id) = id_;
  text(TBatchColumn::Length) = FormatCount(length_, separators.thousands);
  text(TBatchColumn::Uncertain) = FormatCount(uncertain_, separators.thousands);
  text(TBatchColumn::Weight) = text(TBatchColumn::MinWeight) = text(TBatchColumn::MaxWeight) = weight;
  text(TBatchColumn::Message) = message_;
  return texts;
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
