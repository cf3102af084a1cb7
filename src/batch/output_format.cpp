#include "batch/output_format.h"

#include <cmath>
#include <cstdio>

#include "common/line_breaks.h"
#include "common/number_format.h"

namespace ponderon {
namespace {

constexpr const char* kColumns[] = {"id",        "kind",       "length",    "weight",
                                    "uncertain", "min_weight", "max_weight"};
constexpr const char* kCompositionColumns[] = {"component", "count", "percentage"};

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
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
  }
  return out + "\"";
}

std::string JsonNumber(const std::string& text) { return text.empty() ? "null" : text; }

}  // namespace

std::string TsvField(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The same line breaks that end a line of text end a row here.
    const std::size_t length = LineBreakAt(text, i);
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
  if (!std::isfinite(weight)) return {};
  return FormatWeight(weight, {".", ""});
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

void TRowFormatter::Append(const TBatchRow& row, const TComposition* composition, std::string& out) const {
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
