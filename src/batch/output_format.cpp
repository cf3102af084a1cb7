#include "batch/output_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/line_breaks.h"
#include "common/number_format.h"

namespace ponderon {
namespace {

constexpr const char* kColumns[] = {"id",        "kind",       "length",    "weight",
                                    "uncertain", "min_weight", "max_weight"};
constexpr const char* kCompositionColumns[] = {"component", "count", "percentage"};

// A NUL never goes into a table raw: many readers end a field there.
std::string WithoutNul(const std::string& text) {
  if (text.find('\0') == std::string::npos) return text;
  std::string out;
  for (const char c : text) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  return out;
}

std::string CsvField(const std::string& raw) {
  std::string text = WithoutNul(raw);
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The length of the valid UTF-8 character at text[i], or 0 when the bytes
// there are none (a stray continuation byte, a cut or overlong sequence, a
// surrogate, a code point past U+10FFFF).
std::size_t ValidCharacterAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  if (length <= 1) return length;
  if (i + length > text.size()) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  return length;
}

// A JSON string holds valid UTF-8 only: each byte that begins no valid
// character becomes U+FFFD, as a decoder that replaces errors reads it.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      const std::size_t length = ValidCharacterAt(text, i);
      if (length == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
    ++i;
  }
  return out + "\"";
}

std::string JsonNumber(const std::string& text) { return text.empty() ? "null" : text; }

// A weight as FormatWeight writes it with "." and no grouping, without a
// string of its own on the way: the exact shortest digits of the value,
// rounded half away from zero to three decimals.
void AppendWeight(double weight, std::string& out) {
  if (!std::isfinite(weight)) return;
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(weight), std::chars_format::fixed);
  const std::string_view text =
      error == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "0";
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view fraction = point < text.size() ? text.substr(point + 1) : std::string_view();
  constexpr std::size_t kPlaces = 3;
  char digits[420];
  digits[0] = '0';  // room for a carry out of the first digit
  std::memcpy(digits + 1, text.data(), point);
  std::size_t count = point + 1;
  for (std::size_t k = 0; k < kPlaces; ++k) digits[count++] = k < fraction.size() ? fraction[k] : '0';
  if (fraction.size() > kPlaces && fraction[kPlaces] >= '5') {
    std::size_t k = count;
    while (k-- > 0) {
      if (digits[k] != '9') {
        ++digits[k];
        break;
      }
      digits[k] = '0';
    }
  }
  std::size_t first = digits[0] == '0' ? 1 : 0;
  const bool zero = std::all_of(digits, digits + count, [](char c) { return c == '0'; });
  if (std::signbit(weight) && !zero) out += '-';
  out.append(digits + first, count - kPlaces - first);
  out += '.';
  out.append(digits + count - kPlaces, kPlaces);
}

// Whether a field goes into TSV as it is: no tab, line break or NUL.
bool PlainTsv(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\t' || b == '\n' || b == '\r' || b == '\0' || b == kSeparatorLead) return false;
  }
  return true;
}

void AppendCount(std::uint64_t n, std::string& out) {
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n);
  (void)error;
  out.append(buffer, end);
}

}  // namespace

std::string TsvField(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The same line breaks that end a line of text end a row here.
    const std::size_t length = LineBreakAt(text, i);
    if (text[i] == '\0')
      out += "\\0";
    else
      out += length != 0 || text[i] == '\t' ? ' ' : text[i];
    i += length != 0 ? length : 1;
  }
  return out;
}

std::string MessagesText(const TBatchRow& row) {
  std::string text;
  for (const Message& message : row.messages) {
    if (!text.empty()) text += "; ";
    text += message.text;
  }
  return text;
}

std::string WeightText(double weight) {
  std::string text;
  AppendWeight(weight, text);
  return text;
}

TRowFormatter::TRowFormatter(TOutputFormat format, bool composition, std::string kindName, bool messageColumn)
    : format_(format),
      composition_(composition),
      kindName_(std::move(kindName)),
      messageColumn_(messageColumn) {}

std::string TRowFormatter::Header() const {
  if (format_ == TOutputFormat::Json) return {};
  const char separator = format_ == TOutputFormat::Csv ? ',' : '\t';
  std::string line = kColumns[0];
  for (std::size_t c = 1; c < std::size(kColumns); ++c) line += separator + std::string(kColumns[c]);
  if (composition_)
    for (const char* column : kCompositionColumns) line += separator + std::string(column);
  if (messageColumn_) line += separator + std::string("message");
  return line + "\n";
}

void TRowFormatter::AppendTsv(const TBatchRow& row, std::string& out) const {
  if (PlainTsv(row.id))
    out += row.id;
  else
    out += TsvField(row.id);
  out += '\t';
  if (PlainTsv(kindName_))
    out += kindName_;
  else
    out += TsvField(kindName_);
  out += '\t';
  if (!row.failed) AppendCount(row.length, out);
  out += '\t';
  const std::size_t weightStart = out.size();
  AppendWeight(row.weight, out);
  const std::size_t weightEnd = out.size();
  out += '\t';
  if (!row.failed) AppendCount(row.uncertain, out);
  // Most rows have no range: their bounds are the weight, written once.
  char weight[64];
  const std::size_t length = weightEnd - weightStart;
  if (length <= sizeof weight) std::memcpy(weight, out.data() + weightStart, length);
  for (const double bound : {row.minWeight, row.maxWeight}) {
    out += '\t';
    const bool same = bound == row.weight || (std::isnan(bound) && std::isnan(row.weight));
    if (length <= sizeof weight && same)
      out.append(weight, length);
    else
      AppendWeight(bound, out);
  }
  if (messageColumn_) {
    out += '\t';
    out += TsvField(MessagesText(row));
  }
  out += '\n';
}

void TRowFormatter::Append(const TBatchRow& row, const TComposition* composition, std::string& out) const {
  if (format_ == TOutputFormat::Tsv && (!composition_ || composition == nullptr)) {
    AppendTsv(row, out);
    return;
  }
  // A failed row has no numbers worth reading, only its message.
  const auto count = [&row](std::uint64_t n) { return row.failed ? std::string() : std::to_string(n); };
  const std::string fields[] = {row.id,
                                kindName_,
                                count(row.length),
                                WeightText(row.weight),
                                count(row.uncertain),
                                WeightText(row.minWeight),
                                WeightText(row.maxWeight)};
  if (format_ == TOutputFormat::Json) {
    out += "{\"id\":" + JsonString(row.id) + ",\"kind\":" + JsonString(kindName_) +
           ",\"length\":" + JsonNumber(fields[2]) + ",\"weight\":" + JsonNumber(fields[3]) +
           ",\"uncertain\":" + JsonNumber(fields[4]) + ",\"min_weight\":" + JsonNumber(fields[5]) +
           ",\"max_weight\":" + JsonNumber(fields[6]);
    if (composition_ && composition != nullptr) {
      out += ",\"composition\":{\"title\":" + JsonString(composition->title) + ",\"rows\":[";
      bool first = true;
      for (const TCompositionRow& entry : composition->rows) {
        out += std::string(first ? "" : ",") + "{\"label\":" + JsonString(entry.label) +
               ",\"count\":" + std::to_string(entry.count) +
               ",\"percentage\":" + JsonNumber(ShareText(entry.count, composition->total, ".")) + "}";
        first = false;
      }
      out += "],\"total\":" + std::to_string(composition->total) + "}";
    }
    if (messageColumn_) out += ",\"message\":" + JsonString(MessagesText(row));
    out += "}\n";
    return;
  }

  const bool csv = format_ == TOutputFormat::Csv;
  const char separator = csv ? ',' : '\t';
  std::string line;
  for (std::size_t f = 0; f < std::size(fields); ++f) {
    if (f > 0) line += separator;
    line += csv ? CsvField(fields[f]) : TsvField(fields[f]);
  }
  const std::string message = messageColumn_ ? std::string(1, separator) + (csv ? CsvField(MessagesText(row))
                                                                                : TsvField(MessagesText(row)))
                                             : std::string();
  if (!composition_ || composition == nullptr) {
    out += line + message + "\n";
    return;
  }
  // One line per row of the table: the labelled rows, the uncertain row and
  // the total, each after the molecule's own columns.
  const auto append = [&](const std::string& label, std::int64_t number, const std::string& share) {
    const std::string extra[] = {label, std::to_string(number), share};
    out += line;
    for (const std::string& field : extra)
      out += std::string(1, separator) + (csv ? CsvField(field) : TsvField(field));
    out += message + "\n";
  };
  for (const TCompositionRow& entry : composition->rows)
    append(entry.label, entry.count, ShareText(entry.count, composition->total, "."));
  append("Total", composition->total, "");
}

}  // namespace ponderon
