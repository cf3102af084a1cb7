#include "batch/output_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "common/line_breaks.h"

namespace ponderon {
namespace {

// The cells a row's line holds before it goes out: as many of the largest
// numbers, each after a separator. A row of more cells goes out in pieces.
constexpr std::size_t kCellsAtOnce = 16;
constexpr std::size_t kRowRoom = kCellsAtOnce * (kNumberRoom + 1);

// Copies bytes into a row's line without a call for the few bytes most
// cells are.
char* PutBytes(const char* from, std::size_t size, char* at) {
  if (size > 16) {
    std::memcpy(at, from, size);
  } else if (size >= 8) {
    std::memcpy(at, from, 8);
    std::memcpy(at + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(at, from, 4);
    std::memcpy(at + size - 4, from + size - 4, 4);
  } else {
    for (std::size_t i = 0; i < size; ++i) at[i] = from[i];
  }
  return at + size;
}

}  // namespace

TRowFormatter::TRowFormatter(TOutputFormat format, TOutputColumns columns, std::string kindName,
                             char separator, char decimal)
    : format_(format),
      kindName_(std::move(kindName)),
      separator_(format == TOutputFormat::Csv ? separator : '\t'),
      decimal_(format == TOutputFormat::Json ? '.' : decimal) {
  // The bytes that keep a text from going into a field as it is.
  for (const char c : {'\r', '\n', '\0', separator_}) special_[static_cast<unsigned char>(c)] = true;
  if (format_ == TOutputFormat::Csv)
    special_[static_cast<unsigned char>('"')] = true;
  else
    special_[kSeparatorLead] = true;
  kindPlain_ = kindName_.size() <= kNumberRoom && Plain(kindName_);
  for (const TColumnEntry& entry : AllColumns()) {
    if (!columns.Has(entry.column)) continue;
    all_.push_back(&entry);
    if (entry.value == TValue::Lines)
      lines_.push_back(&entry);
    else
      (lines_.empty() ? before_ : after_).push_back(&entry);
    if (entry.column == TColumn::Message) messages_ = true;
  }
  constexpr TColumn kEveryRow[] = {TColumn::Id,        TColumn::Kind,      TColumn::Length,   TColumn::Weight,
                                   TColumn::Uncertain, TColumn::MinWeight, TColumn::MaxWeight};
  everyRowLine_ =
      format_ != TOutputFormat::Json && lines_.empty() && decimal_ == '.' && kindPlain_ &&
      std::equal(before_.begin(), before_.end(), std::begin(kEveryRow), std::end(kEveryRow),
                 [](const TColumnEntry* entry, TColumn column) { return entry->column == column; });
}

TRowFormatter::TRowFormatter(TOutputFormat format, bool composition, std::string kindName, bool messageColumn)
    : TRowFormatter(
          format,
          [&] {
            TOutputColumns columns;
            if (composition) columns.Add(TColumn::Composition);
            if (messageColumn) columns.Add(TColumn::Message);
            return columns;
          }(),
          std::move(kindName)) {}

std::string TRowFormatter::Header() const {
  if (format_ == TOutputFormat::Json) return {};
  std::string line;
  const auto add = [&](const char* name) {
    if (!line.empty()) line += separator_;
    line += name;
  };
  for (const TColumnEntry* entry : all_) {
    if (entry->value != TValue::Lines) {
      add(entry->name);
      continue;
    }
    for (const TLineColumn& cell : entry->lineColumns) add(cell.name);
  }
  return line + "\n";
}

void TRowFormatter::AppendText(std::string_view text, std::string& out) const {
  if (format_ == TOutputFormat::Csv)
    AppendCsvField(text, separator_, out);
  else if (PlainTsv(text))
    out += text;
  else
    out += TsvField(text);
}

bool TRowFormatter::Plain(std::string_view text) const {
  for (const char c : text)
    if (special_[static_cast<unsigned char>(c)]) return false;
  return true;
}

void TRowFormatter::AppendCells(const TRowView& row, const std::vector<const TColumnEntry*>& columns,
                                bool first, bool endLine, std::string& out) const {
  // The cells of a row go out in one piece with the separators between
  // them; only a long text, or one to quote or clean, goes out on its own.
  char line[kRowRoom + 1];  // and the line's end
  char* at = line;
  const bool pieces = columns.size() > kCellsAtOnce;
  // The last number written: bounds equal to the weight are most rows'
  // lot, and copied.
  const char* last = nullptr;
  std::size_t lastSize = 0;
  double lastNumber = 0.0;
  int lastPlaces = 0;
  // Every cell is written after a separator; the first of a row drops its.
  char* begin = first ? line + 1 : line;
  const auto flush = [&] {
    if (at > begin) out.append(begin, static_cast<std::size_t>(at - begin));
    at = line;
    begin = line;
    last = nullptr;
  };
  for (const TColumnEntry* entry : columns) {
    if (pieces && static_cast<std::size_t>(at - line) + kNumberRoom + 1 > kRowRoom) flush();
    *at++ = separator_;
    switch (entry->value) {
      case TValue::Text: {
        const std::string_view text = row.*entry->text;
        // The kind is the same in every row, and was looked at once.
        const bool plain = text.data() == kindName_.data() && text.size() == kindName_.size()
                               ? kindPlain_
                               : text.size() <= kNumberRoom && Plain(text);
        if (plain) {
          at = PutBytes(text.data(), text.size(), at);
        } else {
          flush();
          AppendText(text, out);
        }
        continue;
      }
      case TValue::Count:
        if (!row.failed) at = PutCount(row.*entry->count, at);
        continue;
      case TValue::Weight:
      case TValue::Decimal: {
        const double number = row.*entry->number;
        if (!std::isfinite(number)) continue;
        const int places = entry->value == TValue::Weight ? -1 : entry->places;
        if (last != nullptr && places == lastPlaces && number == lastNumber) {
          const char* copied = last;
          last = at;
          at = PutBytes(copied, lastSize, at);
          continue;
        }
        char* start = at;
        at = places < 0 ? PutWeight(number, at) : PutFixed(number, places, at);
        if (decimal_ != '.') std::replace(start, at, '.', decimal_);
        last = start;
        lastSize = static_cast<std::size_t>(at - start);
        lastNumber = number;
        lastPlaces = places;
        continue;
      }
      case TValue::Lines:
        continue;
    }
  }
  if (endLine) {
    at = std::max(at, begin);  // a row of no cell is a line too
    *at++ = '\n';
  }
  flush();
}

bool TRowFormatter::AppendEveryRowLine(const TBatchRow& row, std::string& out) const {
  if (row.failed || row.id.size() > kNumberRoom || !Plain(row.id)) return false;
  char line[kRowRoom];
  char* at = PutBytes(row.id.data(), row.id.size(), line);
  *at++ = separator_;
  at = PutBytes(kindName_.data(), kindName_.size(), at);
  *at++ = separator_;
  at = PutCount(row.length, at);
  *at++ = separator_;
  char* weight = at;
  at = PutWeight(row.weight, at);
  const auto weightSize = static_cast<std::size_t>(at - weight);
  *at++ = separator_;
  at = PutCount(row.uncertain, at);
  // Bounds equal to the weight, most rows' lot, are copied from it.
  for (const double bound : {row.minWeight, row.maxWeight}) {
    *at++ = separator_;
    at = bound == row.weight ? PutBytes(weight, weightSize, at) : PutWeight(bound, at);
  }
  *at++ = '\n';
  out.append(line, static_cast<std::size_t>(at - line));
  return true;
}

void TRowFormatter::AppendLines(const TRowView& row, std::string& out) const {
  std::string head, tail;
  AppendCells(row, before_, true, false, head);
  AppendCells(row, after_, false, false, tail);
  const auto empty = [&](std::size_t group) { out.append(lines_[group]->lineColumns.size(), separator_); };
  bool any = false;
  for (std::size_t g = 0; g < lines_.size(); ++g) {
    const std::span<const TLineColumn> cells = lines_[g]->lineColumns;
    for (const std::vector<std::string>& fields : lines_[g]->lines(row)) {
      any = true;
      out += head;
      for (std::size_t before = 0; before < g; ++before) empty(before);
      for (std::size_t c = 0; c < fields.size(); ++c) {
        out += separator_;
        std::string field = fields[c];
        if (cells[c].number && decimal_ != '.') std::replace(field.begin(), field.end(), '.', decimal_);
        AppendText(field, out);
      }
      for (std::size_t after = g + 1; after < lines_.size(); ++after) empty(after);
      out += tail;
      out += '\n';
    }
  }
  if (any) return;
  // A molecule without any such line still has its own, the cells empty.
  out += head;
  for (std::size_t g = 0; g < lines_.size(); ++g) empty(g);
  out += tail;
  out += '\n';
}

void TRowFormatter::AppendJson(const TRowView& row, std::string& out) const {
  char number[kNumberRoom];
  bool first = true;
  for (const TColumnEntry* entry : all_) {
    if (entry->value == TValue::Lines) {
      entry->json(row, out);
      continue;
    }
    out += first ? "{\"" : ",\"";
    first = false;
    out += entry->name;
    out += "\":";
    const TCell cell = ReadCell(*entry, row);
    if (cell.empty) {
      out += "null";
      continue;
    }
    switch (entry->value) {
      case TValue::Text:
        AppendJsonString(cell.text, out);
        break;
      case TValue::Count:
        out.append(number, PutCount(cell.count, number));
        break;
      case TValue::Weight:
        out.append(number, PutWeight(cell.number, number));
        break;
      case TValue::Decimal:
        out.append(number, PutFixed(cell.number, entry->places, number));
        break;
      case TValue::Lines:
        break;
    }
  }
  out += first ? "{}\n" : "}\n";
}

void TRowFormatter::Append(const TRowView& row, std::string& out) const {
  if (format_ == TOutputFormat::Json) {
    AppendJson(row, out);
    return;
  }
  if (!lines_.empty()) {
    AppendLines(row, out);
    return;
  }
  AppendCells(row, before_, true, true, out);
}

void TRowFormatter::Append(const TBatchRow& row, const TComposition* composition, std::string& out) const {
  if (everyRowLine_ && AppendEveryRowLine(row, out)) return;
  std::string messages;
  if (messages_ && (!row.messages.empty() || !row.Masses().message.empty() || !row.Figures().message.empty()))
    messages = MessagesText(row);
  const TRowView view = ViewOf(row, kindName_, composition, messages);
  if (format_ != TOutputFormat::Json && lines_.empty()) {
    // The plain row of most runs, without a call between.
    AppendCells(view, before_, true, true, out);
    return;
  }
  Append(view, out);
}

}  // namespace ponderon
