#include "batch/output_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "common/line_breaks.h"
#include "common/number_format.h"
#include "common/utf8.h"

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

// A JSON string holds valid UTF-8 only: each byte that begins no valid
// character becomes U+FFFD, as a decoder that replaces errors reads it.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      const std::size_t length = ValidUtf8At(text, i);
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

// The most a weight takes as text: the digits of the largest double, a sign,
// the point and three decimals.
constexpr std::size_t kWeightRoom = 432;

// A weight that is the double nearest to a number of thousandths, as every
// weight a row shows is: its shortest digits are those thousandths as long as
// the doubles near it lie closer together than a thousandth (below 2^42), so
// they are written without the search for the shortest digits. Null for any
// other weight.
char* PutThousandths(double weight, char* at) {
  const double magnitude = std::fabs(weight);
  if (!(magnitude < 1e12)) return nullptr;
  const double scaled = magnitude * 1000.0;
  auto thousandths = static_cast<std::uint64_t>(scaled);
  // The fraction left is exact: only the nearest candidate can be the one.
  if (scaled - static_cast<double>(thousandths) >= 0.5) ++thousandths;
  if (static_cast<double>(thousandths) / 1000.0 != magnitude) return nullptr;
  if (std::signbit(weight) && thousandths != 0) *at++ = '-';
  at = std::to_chars(at, at + 24, thousandths / 1000).ptr;
  const auto fraction = static_cast<unsigned>(thousandths % 1000);
  *at++ = '.';
  *at++ = static_cast<char>('0' + fraction / 100);
  *at++ = static_cast<char>('0' + fraction / 10 % 10);
  *at++ = static_cast<char>('0' + fraction % 10);
  return at;
}

// `value` with `places` decimals (at most 16), "." and no grouping, into `at`
// (room for kWeightRoom + 13 bytes): the exact shortest digits of the value,
// rounded half away from zero. Returns the end; nothing for a value that is
// not finite.
char* PutFixed(double value, std::size_t places, char* at) {
  if (!std::isfinite(value)) return at;
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  const std::string_view text =
      error == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "0";
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view fraction = point < text.size() ? text.substr(point + 1) : std::string_view();
  const std::size_t wanted = std::min<std::size_t>(places, 16);
  char digits[420];
  digits[0] = '0';  // room for a carry out of the first digit
  std::memcpy(digits + 1, text.data(), point);
  std::size_t count = point + 1;
  for (std::size_t k = 0; k < wanted; ++k) digits[count++] = k < fraction.size() ? fraction[k] : '0';
  if (fraction.size() > wanted && fraction[wanted] >= '5') {
    std::size_t k = count;
    while (k-- > 0) {
      if (digits[k] != '9') {
        ++digits[k];
        break;
      }
      digits[k] = '0';
    }
  }
  const std::size_t first = digits[0] == '0' ? 1 : 0;
  const bool zero = std::all_of(digits, digits + count, [](char c) { return c == '0'; });
  if (std::signbit(value) && !zero) *at++ = '-';
  at = std::copy(digits + first, digits + count - wanted, at);
  if (wanted == 0) return at;
  *at++ = '.';
  return std::copy(digits + count - wanted, digits + count, at);
}

// A weight as FormatWeight writes it with "." and no grouping, into `at`
// (room for kWeightRoom bytes), rounded half away from zero to three
// decimals. Returns the end.
char* PutWeight(double weight, char* at) {
  if (!std::isfinite(weight)) return at;
  if (char* end = PutThousandths(weight, at)) return end;
  return PutFixed(weight, 3, at);
}

void AppendWeight(double weight, std::string& out) {
  char text[kWeightRoom];
  out.append(text, PutWeight(weight, text));
}

// A value with `places` decimals, as AppendWeight writes a weight with three.
void AppendFixed(double value, int places, std::string& out) {
  char text[kWeightRoom + 13];
  out.append(text, PutFixed(value, static_cast<std::size_t>(std::clamp(places, 0, 16)), text));
}

// Whether a field goes into TSV as it is: no tab, line break or NUL.
bool PlainTsv(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\t' || b == '\n' || b == '\r' || b == '\0' || b == kSeparatorLead) return false;
  }
  return true;
}

char* PutCount(std::uint64_t n, char* at) { return std::to_chars(at, at + 24, n).ptr; }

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
  if (!row.Masses().message.empty()) {
    if (!text.empty()) text += "; ";
    text += row.Masses().message;
  }
  return text;
}

std::string WeightText(double weight) {
  std::string text;
  AppendWeight(weight, text);
  return text;
}

std::string DecimalText(double value, int places) {
  std::string text;
  AppendFixed(value, places, text);
  return text;
}

namespace {

constexpr const char* kMassColumns[] = {"formula", "monoisotopic_mass", "average_mass", "most_abundant_mass"};
constexpr const char* kFractionColumns[] = {"element", "mass_percentage"};
constexpr const char* kPeakColumns[] = {"peak_mass", "peak_nominal_mass", "peak_abundance"};

// The kinds of lines a molecule may have after its columns, in their order.
enum class TLines { Composition, Fractions, Isotopes };

std::size_t LineCells(TLines lines) {
  switch (lines) {
    case TLines::Composition:
      return std::size(kCompositionColumns);
    case TLines::Fractions:
      return std::size(kFractionColumns);
    case TLines::Isotopes:
      return std::size(kPeakColumns);
  }
  return 0;
}

std::vector<TLines> LinesOf(const TOutputColumns& columns) {
  std::vector<TLines> lines;
  if (columns.composition) lines.push_back(TLines::Composition);
  if (columns.fractions) lines.push_back(TLines::Fractions);
  if (columns.isotopes) lines.push_back(TLines::Isotopes);
  return lines;
}

// The cells of each line of one kind, for a row.
std::vector<std::vector<std::string>> LineFields(TLines lines, const TBatchRow& row,
                                                 const TComposition* composition) {
  std::vector<std::vector<std::string>> fields;
  switch (lines) {
    case TLines::Composition:
      if (composition == nullptr) break;
      for (const TCompositionRow& entry : composition->rows)
        fields.push_back(
            {entry.label, std::to_string(entry.count), ShareText(entry.count, composition->total, ".")});
      fields.push_back({"Total", std::to_string(composition->total), ""});
      break;
    case TLines::Fractions:
      for (const TMassFraction& f : row.Masses().fractions)
        fields.push_back({f.Symbol, DecimalText(100.0 * f.Fraction, kPercentPlaces)});
      break;
    case TLines::Isotopes:
      for (const TIsotopePeak& peak : row.Masses().peaks)
        fields.push_back({DecimalText(peak.Mass, kExactMassPlaces), std::to_string(peak.Nucleons),
                          DecimalText(peak.Abundance, kPercentPlaces)});
      break;
  }
  return fields;
}

}  // namespace

TRowFormatter::TRowFormatter(TOutputFormat format, TOutputColumns columns, std::string kindName)
    : format_(format),
      columns_(columns),
      kindName_(std::move(kindName)),
      separator_(format == TOutputFormat::Csv ? ',' : '\t') {}

TRowFormatter::TRowFormatter(TOutputFormat format, bool composition, std::string kindName, bool messageColumn)
    : TRowFormatter(format, TOutputColumns{.composition = composition, .message = messageColumn},
                    std::move(kindName)) {}

std::string TRowFormatter::Header() const {
  if (format_ == TOutputFormat::Json) return {};
  std::string line = kColumns[0];
  const auto add = [&](const char* column) {
    line += separator_;
    line += column;
  };
  for (std::size_t c = 1; c < std::size(kColumns); ++c) add(kColumns[c]);
  const bool masses[] = {columns_.formula, columns_.monoisotopic, columns_.average, columns_.mostAbundant};
  for (std::size_t c = 0; c < std::size(kMassColumns); ++c)
    if (masses[c]) add(kMassColumns[c]);
  for (const TLines lines : LinesOf(columns_)) {
    switch (lines) {
      case TLines::Composition:
        for (const char* column : kCompositionColumns) add(column);
        break;
      case TLines::Fractions:
        for (const char* column : kFractionColumns) add(column);
        break;
      case TLines::Isotopes:
        for (const char* column : kPeakColumns) add(column);
        break;
    }
  }
  if (columns_.message) add("message");
  return line + "\n";
}

void TRowFormatter::AppendFields(const TBatchRow& row, std::string& out) const {
  // The numbers go out in one piece, the id and kind with them when they
  // are short and need no quoting.
  constexpr std::size_t kShortField = 256;
  char line[4 * kWeightRoom + 2 * kShortField + 8];
  char* at = line;
  const bool csv = format_ == TOutputFormat::Csv;
  if (!csv && row.id.size() <= kShortField && kindName_.size() <= kShortField && PlainTsv(row.id) &&
      PlainTsv(kindName_)) {
    at = std::copy(row.id.begin(), row.id.end(), at);
    *at++ = separator_;
    at = std::copy(kindName_.begin(), kindName_.end(), at);
  } else {
    const auto text = [&](const std::string& field) {
      if (csv)
        out += CsvField(field);
      else if (PlainTsv(field))
        out += field;
      else
        out += TsvField(field);
    };
    text(row.id);
    out += separator_;
    text(kindName_);
  }
  *at++ = separator_;
  if (!row.failed) at = PutCount(row.length, at);
  *at++ = separator_;
  const char* weightStart = at;
  at = PutWeight(row.weight, at);
  const auto weightLength = static_cast<std::size_t>(at - weightStart);
  *at++ = separator_;
  if (!row.failed) at = PutCount(row.uncertain, at);
  // Most rows have no range: their bounds are the weight, written once.
  for (const double bound : {row.minWeight, row.maxWeight}) {
    *at++ = separator_;
    const bool same = bound == row.weight || (std::isnan(bound) && std::isnan(row.weight));
    if (same) {
      std::memmove(at, weightStart, weightLength);
      at += weightLength;
    } else {
      at = PutWeight(bound, at);
    }
  }
  out.append(line, at);
  const TRowMasses& m = row.Masses();
  if (columns_.formula) {
    out += separator_;
    out += m.formula;  // element symbols and digits only
  }
  const std::pair<bool, double> masses[] = {{columns_.monoisotopic, m.monoisotopic},
                                            {columns_.average, m.average},
                                            {columns_.mostAbundant, m.mostAbundant}};
  for (std::size_t c = 0; c < std::size(masses); ++c) {
    if (!masses[c].first) continue;
    out += separator_;
    AppendFixed(masses[c].second, c == 1 ? kAverageMassPlaces : kExactMassPlaces, out);
  }
}

void TRowFormatter::AppendMessage(const TBatchRow& row, std::string& out) const {
  if (!columns_.message) return;
  out += separator_;
  if (row.messages.empty() && row.Masses().message.empty()) return;
  const std::string text = MessagesText(row);
  out += format_ == TOutputFormat::Csv ? CsvField(text) : TsvField(text);
}

void TRowFormatter::AppendLines(const TBatchRow& row, const TComposition* composition,
                                const std::string& line, std::string& out) const {
  const std::vector<TLines> kinds = LinesOf(columns_);
  std::string message;
  AppendMessage(row, message);
  const bool csv = format_ == TOutputFormat::Csv;
  bool any = false;
  for (std::size_t g = 0; g < kinds.size(); ++g) {
    for (const std::vector<std::string>& fields : LineFields(kinds[g], row, composition)) {
      any = true;
      out += line;
      for (std::size_t before = 0; before < g; ++before) out.append(LineCells(kinds[before]), separator_);
      for (const std::string& field : fields) {
        out += separator_;
        out += csv ? CsvField(field) : TsvField(field);
      }
      for (std::size_t after = g + 1; after < kinds.size(); ++after)
        out.append(LineCells(kinds[after]), separator_);
      out += message;
      out += '\n';
    }
  }
  if (any) return;
  // A molecule without any such line still has its own, the cells empty.
  out += line;
  for (const TLines kind : kinds) out.append(LineCells(kind), separator_);
  out += message;
  out += '\n';
}

void TRowFormatter::AppendJson(const TBatchRow& row, const TComposition* composition,
                               std::string& out) const {
  // A failed row has no numbers worth reading, only its message.
  const auto count = [&row](std::uint64_t n) { return row.failed ? std::string() : std::to_string(n); };
  out += "{\"id\":" + JsonString(row.id) + ",\"kind\":" + JsonString(kindName_) +
         ",\"length\":" + JsonNumber(count(row.length)) +
         ",\"weight\":" + JsonNumber(WeightText(row.weight)) +
         ",\"uncertain\":" + JsonNumber(count(row.uncertain)) +
         ",\"min_weight\":" + JsonNumber(WeightText(row.minWeight)) +
         ",\"max_weight\":" + JsonNumber(WeightText(row.maxWeight));
  const TRowMasses& m = row.Masses();
  if (columns_.formula)
    out += ",\"formula\":" + (m.formula.empty() ? std::string("null") : JsonString(m.formula));
  if (columns_.monoisotopic)
    out += ",\"monoisotopic_mass\":" + JsonNumber(DecimalText(m.monoisotopic, kExactMassPlaces));
  if (columns_.average) out += ",\"average_mass\":" + JsonNumber(DecimalText(m.average, kAverageMassPlaces));
  if (columns_.mostAbundant)
    out += ",\"most_abundant_mass\":" + JsonNumber(DecimalText(m.mostAbundant, kExactMassPlaces));
  if (columns_.composition && composition != nullptr) {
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
  if (columns_.fractions) {
    out += ",\"mass_percentages\":";
    if (m.fractions.empty()) out += "null";
    for (std::size_t i = 0; i < m.fractions.size(); ++i) {
      out += i == 0 ? '{' : ',';
      out += JsonString(m.fractions[i].Symbol);
      out += ':';
      out += JsonNumber(DecimalText(100.0 * m.fractions[i].Fraction, kPercentPlaces));
      if (i + 1 == m.fractions.size()) out += '}';
    }
  }
  if (columns_.isotopes) {
    out += ",\"isotopes\":";
    if (m.peaks.empty()) out += "null";
    for (std::size_t i = 0; i < m.peaks.size(); ++i) {
      out += i == 0 ? "[{\"mass\":" : ",{\"mass\":";
      out += JsonNumber(DecimalText(m.peaks[i].Mass, kExactMassPlaces));
      out += ",\"nominal_mass\":";
      out += std::to_string(m.peaks[i].Nucleons);
      out += ",\"abundance\":";
      out += JsonNumber(DecimalText(m.peaks[i].Abundance, kPercentPlaces));
      out += i + 1 == m.peaks.size() ? "}]" : "}";
    }
  }
  if (columns_.message) out += ",\"message\":" + JsonString(MessagesText(row));
  out += "}\n";
}

void TRowFormatter::Append(const TBatchRow& row, const TComposition* composition, std::string& out) const {
  if (format_ == TOutputFormat::Json) {
    AppendJson(row, composition, out);
    return;
  }
  if (!columns_.composition && !columns_.fractions && !columns_.isotopes) {
    AppendFields(row, out);
    AppendMessage(row, out);
    out += '\n';
    return;
  }
  std::string line;
  AppendFields(row, line);
  AppendLines(row, composition, line, out);
}

}  // namespace ponderon
