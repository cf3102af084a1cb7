#include "batch/output_format.h"

#include <cmath>
#include <cstdio>

#include "common/number_format.h"

namespace ponderon {
namespace {

constexpr const char* kColumns[] = {"id",        "kind",       "length",    "weight",
                                    "uncertain", "min_weight", "max_weight"};
constexpr const char* kCompositionColumns[] = {"component", "count", "percentage"};

std::string Trimmed(const std::string& cell) {
  std::size_t start = 0, end = cell.size();
  while (start < end && cell[start] == ' ') ++start;
  while (end > start && cell[end - 1] == ' ') --end;
  return cell.substr(start, end - start);
}

// "12.50 %" as 12.50: the share without its blank and sign.
std::string ShareNumber(const std::string& cell) {
  std::string text = Trimmed(cell);
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, " %") == 0) text.resize(text.size() - 2);
  return text;
}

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
  std::string out = text;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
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

void TRowFormatter::Append(const TBatchRow& row, const TCompositionRows* rows, std::string& out) const {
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
    if (composition_ && rows != nullptr) {
      out += ",\"composition\":{\"title\":" + JsonString(rows->title) + ",\"rows\":[";
      std::string total = "0";
      bool first = true;
      for (std::size_t r = 1; r < rows->cells.size(); ++r) {
        const auto& cells = rows->cells[r];
        if (cells[0].empty()) continue;
        if (cells[0] == "Total") {
          total = Trimmed(cells[1]);
          continue;
        }
        out += std::string(first ? "" : ",") + "{\"label\":" + JsonString(cells[0]) +
               ",\"count\":" + Trimmed(cells[1]) + ",\"percentage\":" + JsonNumber(ShareNumber(cells[2])) +
               "}";
        first = false;
      }
      out += "],\"total\":" + total + "}";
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
  if (!composition_ || rows == nullptr) {
    out += line + message + "\n";
    return;
  }
  // One line per row of the table: the labelled rows, the uncertain row and
  // the total, each after the molecule's own columns.
  for (std::size_t r = 1; r < rows->cells.size(); ++r) {
    const auto& cells = rows->cells[r];
    if (cells[0].empty()) continue;
    const std::string extra[] = {cells[0], Trimmed(cells[1]), ShareNumber(cells[2])};
    out += line;
    for (const std::string& field : extra)
      out += std::string(1, separator) + (csv ? CsvField(field) : TsvField(field));
    out += message + "\n";
  }
}

TCompositionRows CompositionOf(const TBatchRow& row, const TBatchSettings& settings,
                               const TReferenceTables& tables, const std::string& decimalSeparator) {
  TCompositionInput input;
  input.kind = settings.kind;
  input.molecule = std::get_if<TMolecule>(&row.record);
  input.nucleotide = std::get_if<TNucleotide>(&row.record);
  input.protein = std::get_if<TProtein>(&row.record);
  input.elementTable = &tables.ElementTable;
  input.dnaTable = &tables.DnaTable;
  input.rnaTable = &tables.RnaTable;
  input.aminoAcidTable = &tables.AminoAcidTable;
  input.strandType = settings.strandType;
  input.codeKind = settings.codeKind;
  input.inputText = row.inputText;
  input.decimalSeparator = decimalSeparator;
  return BuildCompositionRows(input);
}

}  // namespace ponderon
