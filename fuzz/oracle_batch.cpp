#include "oracle_batch.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "oracle_decimal.h"
#include "oracle_formula.h"

namespace oracle {

namespace {

using ponderon::MoleculeKind;

constexpr std::size_t kIdCap = 65536;

// ---- Lines and records -----------------------------------------------------

struct Line {
  std::string_view text;  // without its line break
};

// The length of the line break at text[i]: CR LF, LF, CR, U+2028, U+2029.
// Bytes are compared one by one: the twin runs on every byte of every text.
std::size_t BreakAt(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (c == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  if (c == '\n') return 1;
  if (c != '\xE2' || i + 2 >= text.size() || text[i + 1] != '\x80') return 0;
  return text[i + 2] == '\xA8' || text[i + 2] == '\xA9' ? 3 : 0;
}

std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = BreakAt(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    lines.push_back({text.substr(start, i - start)});
    i += length;
    start = i;
  }
  if (start < text.size()) lines.push_back({text.substr(start)});
  return lines;
}

std::string Joined(std::string_view text) {
  std::string joined;
  for (const Line& line : LinesOf(text)) joined += line.text;
  return joined;
}

bool Blank(std::string_view line) {
  for (const char c : line)
    if (c != ' ') return false;
  return true;
}

bool BlankOrTab(char c) { return c == ' ' || c == '\t'; }

// How many bytes the character that `lead` begins takes: 1 for a byte that
// begins no character of several.
std::size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// The first word of a header line (after its ">" or "@"): blanks and tabs
// before it skipped, up to the next blank or tab. A word longer than the cap
// keeps the cap's bytes, less a character that the cut would split.
Record HeaderRecord(std::string_view header) {
  std::size_t start = 0;
  while (start < header.size() && BlankOrTab(header[start])) ++start;
  std::size_t end = start;
  while (end < header.size() && !BlankOrTab(header[end])) ++end;
  Record record;
  record.id = std::string(header.substr(start, end - start));
  if (record.id.size() > kIdCap) {
    record.idCut = true;
    record.id.resize(kIdCap);
    std::size_t back = 1;
    while (back <= 3 && (static_cast<unsigned char>(record.id[kIdCap - back]) & 0xC0) == 0x80) ++back;
    if (back <= 3 && CharacterLength(static_cast<unsigned char>(record.id[kIdCap - back])) > back)
      record.id.resize(kIdCap - back);
  }
  return record;
}

std::vector<Record> FastaRecords(const std::vector<Line>& lines, std::size_t first) {
  std::vector<Record> records;
  for (std::size_t l = first; l < lines.size(); ++l) {
    const std::string_view line = lines[l].text;
    if (!line.empty() && line[0] == '>')
      records.push_back(HeaderRecord(line.substr(1)));
    else
      records.back().text += line;
  }
  return records;
}

// An "@" line starts a record; its sequence lines run to a line that begins
// with "+"; then quality lines follow until they are exactly as long as the
// sequence, whatever they begin with. Only blank lines may stand between
// records. A record that breaks this, or that the file ends inside, is the
// file's fault: the records before it stand, `fault` says why.
std::vector<Record> FastqRecords(const std::vector<Line>& lines, std::string& fault) {
  enum class Part { Between, Sequence, Quality };
  std::vector<Record> records;
  Part part = Part::Between;
  std::size_t sequenceLength = 0, qualityLength = 0;
  const auto place = [&](std::size_t line) {
    std::string text = "record " + std::to_string(records.size());
    if (!records.back().id.empty()) text += " (\"" + records.back().id + "\")";
    return text + ", line " + std::to_string(line) + ": ";
  };
  const auto quality = [&] {
    return "the quality has " + std::to_string(qualityLength) +
           (qualityLength == 1 ? " character" : " characters") + ", the sequence " +
           std::to_string(sequenceLength);
  };
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::string_view text = lines[l].text;
    switch (part) {
      case Part::Between:
        if (!text.empty() && text[0] == '@') {
          records.push_back(HeaderRecord(text.substr(1)));
          sequenceLength = 0;
          part = Part::Sequence;
          break;
        }
        for (const char c : text) {
          if (!BlankOrTab(c)) {
            fault =
                "line " + std::to_string(l + 1) + ": a line outside any record (a record begins with \"@\")";
            return records;
          }
        }
        break;
      case Part::Sequence:
        if (!text.empty() && text[0] == '@') {
          fault = place(l + 1) + "the next record begins before this one's \"+\" line";
          records.pop_back();
          return records;
        }
        if (!text.empty() && text[0] == '+') {
          qualityLength = 0;
          part = sequenceLength == 0 ? Part::Between : Part::Quality;
        } else {
          records.back().text += text;
          sequenceLength += text.size();
        }
        break;
      case Part::Quality:
        qualityLength += text.size();
        if (qualityLength > sequenceLength) {
          fault = place(l + 1) + quality();
          records.pop_back();
          return records;
        }
        if (qualityLength == sequenceLength) part = Part::Between;
        break;
    }
  }
  if (part == Part::Between) return records;
  fault = place(lines.size()) +
          (part == Part::Sequence ? "the file ends before the record's \"+\" line" : quality());
  records.pop_back();
  return records;
}

std::vector<Record> FormulaLines(const std::vector<Line>& lines) {
  std::vector<Record> records;
  for (const Line& line : lines) {
    std::string_view text = line.text;
    while (!text.empty() && BlankOrTab(text.front())) text.remove_prefix(1);
    while (!text.empty() && BlankOrTab(text.back())) text.remove_suffix(1);
    if (!text.empty()) records.push_back({std::string(text), false, std::string(text)});
  }
  return records;
}

// ---- Weights in exact decimals ----------------------------------------------

// Millionths: every finite weight of the fuzzers' tables is a decimal with
// at most six places, so the nearest double times a million rounds back to
// it. A weight and its range are these exact sums, rounded to three places a
// half away from zero.
using Micro = __int128;

Micro ToMicro(double weight) { return static_cast<Micro>(std::llround(weight * 1e6)); }

// Three decimals, a half away from zero; "-" only before a value that is not
// zero once rounded.
std::string ExactText(Micro value) {
  const bool negative = value < 0;
  Micro magnitude = negative ? -value : value;
  Micro thousandths = magnitude / 1000;
  if (magnitude % 1000 >= 500) ++thousandths;
  std::string digits;
  for (Micro rest = thousandths / 1000; rest > 0; rest /= 10)
    digits.insert(digits.begin(), char('0' + int(rest % 10)));
  if (digits.empty()) digits = "0";
  std::string fraction = std::to_string(static_cast<int>(thousandths % 1000));
  fraction.insert(0, 3 - fraction.size(), '0');
  return (negative && thousandths != 0 ? "-" : "") + digits + "." + fraction;
}

// The weight of the first row whose key is `code` and whose weight is
// neither -1 nor, unless accepted, 0; -1 when there is none.
double RowWeight(const Table& table, bool bySymbol, std::string_view code, bool zeroAccepted) {
  for (const TextRow& row : table.texts) {
    if ((bySymbol ? row.symbol : row.code3) != code) continue;
    const double weight = WeightField(row.weight);
    if (weight == -1.0 || (weight == 0.0 && !zeroAccepted)) continue;
    return weight;
  }
  return -1.0;
}

bool IsUncertain(const Table& table, bool bySymbol, std::string_view code, const ponderon::TOptions& o) {
  return o.Uncertain && RowWeight(table, bySymbol, code, true) == 0.0;
}

// The weight a meaning of an uncertain code stands for: the table must give
// it a weight other than 0.
std::optional<double> MeaningWeight(const Table& table, bool bySymbol, std::string_view meaning) {
  const double w = RowWeight(table, bySymbol, meaning, true);
  if (w == -1.0 || w == 0.0) return std::nullopt;
  return w;
}

// ---- Sequences ----------------------------------------------------------------

bool DnaType(std::string_view type) { return LastThree(type) == "DNA"; }
bool RnaType(std::string_view type) { return LastThree(type) == "RNA"; }
bool DoubleType(std::string_view type) { return type.substr(0, 2) == "ds"; }

// The partner of one base code in the other strand; empty when it has none.
std::string PartnerOf(std::string_view type, char code) {
  static constexpr std::string_view kCodes = "atucgmrwsykvhdbn", kPartners = "taagckywsrmbdhvn";
  const std::size_t k = kCodes.find(code);
  if (k == std::string_view::npos) return {};
  char partner = kPartners[k];
  if (LastThree(type) == "RNA" && partner == 't') partner = 'u';
  return std::string(1, partner);
}

// IUPAC: the bases an uncertain base code may stand for, u for t in an RNA
// strand.
std::vector<std::string> BaseMeanings(char code, bool rna) {
  static const std::pair<char, std::string_view> kMeanings[] = {
      {'m', "ac"},  {'r', "ag"},  {'w', "at"},  {'s', "cg"},  {'y', "ct"},   {'k', "gt"},
      {'v', "acg"}, {'h', "act"}, {'d', "agt"}, {'b', "cgt"}, {'n', "acgt"},
  };
  std::vector<std::string> meanings;
  for (const auto& [ambiguous, bases] : kMeanings) {
    if (ambiguous != code) continue;
    for (const char base : bases) meanings.emplace_back(1, base == 't' && rna ? 'u' : base);
  }
  return meanings;
}

std::vector<std::string> ResidueMeanings(std::string_view code) {
  static const std::vector<std::string> kOne = {"A", "C", "D", "E", "F", "G", "H", "I", "K", "L",
                                                "M", "N", "P", "Q", "R", "S", "T", "V", "W", "Y"};
  static const std::vector<std::string> kThree = {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu",
                                                  "Gly", "His", "Ile", "Leu", "Lys", "Met", "Phe",
                                                  "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"};
  if (code == "B") return {"D", "N"};
  if (code == "Z") return {"E", "Q"};
  if (code == "J") return {"I", "L"};
  if (code == "X") return kOne;
  if (code == "Asx") return {"Asp", "Asn"};
  if (code == "Glx") return {"Glu", "Gln"};
  if (code == "Xle") return {"Ile", "Leu"};
  if (code == "Xaa") return kThree;
  return {};
}

// The lightest and heaviest weight of a piece of the molecule, in millionths.
struct Bounds {
  Micro low = 0, high = 0;
  bool known = true;
  void Add(const Bounds& b) {
    low += b.low;
    high += b.high;
    known = known && b.known;
  }
};

// The lightest and heaviest of some weights, each a sum of table weights.
template <typename WeightOf>
Bounds Extremes(const std::vector<std::string>& meanings, WeightOf weightOf) {
  Bounds bounds;
  bounds.known = false;
  for (const std::string& meaning : meanings) {
    const std::optional<Micro> w = weightOf(meaning);
    if (!w) continue;
    if (!bounds.known || *w < bounds.low) bounds.low = *w;
    if (!bounds.known || *w > bounds.high) bounds.high = *w;
    bounds.known = true;
  }
  return bounds;
}

struct NucleotideContext {
  const std::string& type;
  const Table& table;
  const ponderon::TOptions& options;

  bool Uncertain(std::string_view code) const { return IsUncertain(table, true, code, options); }
  std::optional<Micro> Meaning(std::string_view base) const {
    const std::optional<double> w = MeaningWeight(table, true, base);
    return w ? std::optional<Micro>(ToMicro(*w)) : std::nullopt;
  }
  // One base on its own: its weight, or its meanings' when it is uncertain.
  Bounds Alone(std::string_view code) const {
    if (!Uncertain(code)) {
      const Micro w = ToMicro(RowWeight(table, true, code, options.Uncertain));
      return {w, w, true};
    }
    return Extremes(BaseMeanings(code[0], RnaType(type)), [&](const std::string& m) { return Meaning(m); });
  }
  // A base and the base across from it, both uncertain: one base pair.
  Bounds Pair(char code) const {
    return Extremes(BaseMeanings(code, RnaType(type)), [&](const std::string& m) -> std::optional<Micro> {
      const std::string partner = PartnerOf(type, m[0]);
      const std::optional<Micro> own = Meaning(m);
      const std::optional<Micro> other = partner.empty() ? std::nullopt : Meaning(partner);
      if (!own || !other) return std::nullopt;
      return *own + *other;
    });
  }
};

// Each base of the given strand and, in a double strand, the base across
// from it.
Bounds NucleotideBounds(const NucleotideContext& context, std::string_view strand) {
  Bounds total;
  for (const char c : strand) {
    const std::string code(1, c);
    const std::string partner = DoubleType(context.type) ? PartnerOf(context.type, c) : std::string();
    if (partner.empty()) {
      total.Add(context.Alone(code));
    } else if (context.Uncertain(code) && context.Uncertain(partner)) {
      total.Add(context.Pair(c));
    } else {
      total.Add(context.Alone(code));
      total.Add(context.Alone(partner));
    }
  }
  return total;
}

// The end correction of a weight sum that is not zero, per strand.
Micro Corrected(Micro sum, std::string_view type) {
  if (sum == 0) return 0;
  const Micro perStrand = DnaType(type) ? Micro(-61960000) : Micro(159000000);
  return sum + perStrand * (DoubleType(type) ? 2 : 1);
}

// The exact weight of counted entries: uncertain ones left out.
Micro ExactSum(const std::vector<Entry>& entries, const Table& table, bool bySymbol,
               const ponderon::TOptions& options) {
  Micro sum = 0;
  for (const Entry& entry : entries) {
    const double w = RowWeight(table, bySymbol, entry.code, options.Uncertain);
    if (w != 0.0) sum += Micro(entry.count) * ToMicro(w);
  }
  return sum;
}

std::uint64_t UncertainCount(const std::vector<Entry>& entries, const Table& table, bool bySymbol,
                             const ponderon::TOptions& options) {
  std::uint64_t count = 0;
  for (const Entry& entry : entries)
    if (IsUncertain(table, bySymbol, entry.code, options)) count += static_cast<std::uint64_t>(entry.count);
  return count;
}

std::string FrameError(const SequenceOutcome& out) {
  switch (out.end) {
    case SequenceOutcome::End::InvalidCharacter:
      return "Invalid character \"" + out.character + "\" at position " + std::to_string(out.position) + "!";
    case SequenceOutcome::End::FrameMessage:
      return out.frameMessage + "!";
    case SequenceOutcome::End::Done:
      break;
  }
  if (out.weighed && out.weight != 0.0 && !std::isfinite(out.weight))
    return "The molecular weight cannot be computed: a weight in the data files is not a finite number!";
  return {};
}

bool AnyError(const Messages& messages) {
  for (const ponderon::Message& m : messages)
    if (m.kind == ponderon::MessageKind::Error) return true;
  return false;
}

// What rows of every kind share once the branch has run: the frame's error,
// the failure, the shown weight and the bounds of a row without uncertain
// codes.
void Conclude(BatchRow& row, Messages analyser, const std::string& frameError, bool shown,
              const std::string& weightText) {
  for (ponderon::Message& m : analyser) row.messages.push_back(std::move(m));
  if (!frameError.empty()) row.messages.push_back(ErrorMessage(frameError));
  row.failed = AnyError(row.messages);
  row.weight = shown && !row.failed ? weightText : std::string();
  row.minWeight = row.maxWeight = row.failed ? std::string() : row.weight;
}

void WeighSequence(const std::string& text, const BatchRequest& request, const ReferenceTables& tables,
                   BatchRow& row) {
  const bool nucleotide = request.kind == MoleculeKind::Nucleotide;
  std::string joined = Joined(text);
  if (!nucleotide) {
    // A "*" that ends the record is its stop, not part of it.
    const std::size_t last = joined.find_last_not_of(' ');
    if (last != std::string::npos && joined[last] == '*') joined[last] = ' ';
  }
  const std::string strand = Without(joined, ' ');
  const SequenceOutcome out =
      nucleotide ? NucleotideBranch(request.strandType, joined, request.options, tables.dna, tables.rna)
                 : ProteinBranch(request.codeKind, joined, request.options, tables.aminoAcids);
  const Table& table = !nucleotide                   ? tables.aminoAcids
                       : DnaType(request.strandType) ? tables.dna
                                                     : tables.rna;
  const bool bySymbol = nucleotide || request.codeKind == "1-letter code";

  Micro exact = 0;
  if (out.weighed && std::isfinite(out.weight)) {
    exact = ExactSum(out.record.entries, table, bySymbol, request.options);
    if (nucleotide) exact = Corrected(exact, request.strandType);
  }
  const bool shown = out.weighed && out.weight != 0.0 && std::isfinite(out.weight);
  Conclude(row, out.messages, FrameError(out), shown, shown ? ExactText(exact) : std::string());

  row.length = !nucleotide && request.codeKind == "3-letters code" ? strand.size() / 3 : strand.size();
  if (row.failed) return;
  if (row.length == 0) row.messages.push_back(WarningMessage("Nothing to weigh: the record is empty"));
  row.uncertain = UncertainCount(out.record.entries, table, bySymbol, request.options);
  if (request.keepRecords) {
    row.hasRecord = true;
    row.entries = out.record.entries;
  }
  if (row.uncertain == 0) return;

  Bounds bounds;
  if (nucleotide) {
    const NucleotideContext context{request.strandType, table, request.options};
    bounds = NucleotideBounds(context, std::string_view(out.inputText).substr(0, strand.size()));
    bounds.low = Corrected(bounds.low, request.strandType);
    bounds.high = Corrected(bounds.high, request.strandType);
  } else {
    for (const Entry& entry : out.record.entries) {
      Bounds piece;
      if (IsUncertain(table, bySymbol, entry.code, request.options)) {
        piece = Extremes(ResidueMeanings(entry.code), [&](const std::string& m) -> std::optional<Micro> {
          const std::optional<double> w = MeaningWeight(table, bySymbol, m);
          return w ? std::optional<Micro>(ToMicro(*w)) : std::nullopt;
        });
      } else {
        const Micro w = ToMicro(RowWeight(table, bySymbol, entry.code, request.options.Uncertain));
        piece = {w, w, true};
      }
      bounds.Add({piece.low * entry.count, piece.high * entry.count, piece.known});
    }
  }
  // Weights and ranges are exact decimal sums, rounded a half away from
  // zero: the order in which the program adds its terms changes nothing.
  row.minWeight = bounds.known ? ExactText(bounds.low) : std::string();
  row.maxWeight = bounds.known ? ExactText(bounds.high) : std::string();
}

void WeighFormula(const std::string& text, const BatchRequest& request, const ReferenceTables& tables,
                  BatchRow& row) {
  const FormulaOutcome out = FormulaBranch(text, tables.elements);
  Micro exact = 0;
  for (const Element& element : out.elements) {
    const double w = RowWeight(tables.elements, true, element.symbol, true);
    if (w == -1.0 || !std::isfinite(w)) break;
    exact += Micro(element.count) * ToMicro(w);
  }
  std::string frameError;
  if (out.invalidCharacter)
    frameError =
        "Invalid character \"" + out.character + "\" at position " + std::to_string(out.position) + "!";
  else if (out.weighed && out.weight != 0.0 && !std::isfinite(out.weight))
    frameError =
        "The molecular weight cannot be computed: a weight in the data files is not a finite number!";
  const bool shown = out.weighed && out.weight != 0.0 && std::isfinite(out.weight);
  Conclude(row, out.messages, frameError, shown, shown ? ExactText(exact) : std::string());
  row.inputText = out.inputText;
  for (const Element& element : out.elements) row.length += static_cast<std::uint64_t>(element.count);
  if (!row.failed && out.parsed && !out.weighed) {
    row.messages.push_back(ErrorMessage("Nothing to weigh: the formula holds no element symbol"));
    row.failed = true;
    row.weight = row.minWeight = row.maxWeight = "";
  }
  if (row.failed || !request.keepRecords) return;
  row.hasRecord = true;
  for (const Element& element : out.elements) row.entries.push_back({element.symbol, element.count});
}

}  // namespace

std::vector<Record> FileRecords(const std::string& text, const std::string& name, bool formulaLines,
                                std::string& fault) {
  const std::vector<Line> lines = LinesOf(text);
  if (formulaLines) return FormulaLines(lines);
  std::size_t first = 0;
  while (first < lines.size() && Blank(lines[first].text)) ++first;
  if (first == lines.size()) return {};
  const char start = lines[first].text[0];
  std::vector<Record> records;
  if (start == '>') {
    records = FastaRecords(lines, first);
  } else if (start == '@') {
    records = FastqRecords(lines, fault);
  } else {
    Record one{name, false, {}};
    for (std::size_t l = first; l < lines.size(); ++l) one.text += lines[l].text;
    records.push_back(std::move(one));
  }
  for (std::size_t r = 0; r < records.size(); ++r)
    if (records[r].id.empty()) records[r].id = name + "#" + std::to_string(r + 1);
  return records;
}

Record TextRecord(const std::string& text) { return {text, false, text}; }

BatchRow WeighRecord(const Record& record, const BatchRequest& request, const ReferenceTables& tables) {
  BatchRow row;
  row.id = record.id;
  if (record.idCut) row.messages.push_back(WarningMessage("Id cut to its first 65,536 bytes"));
  if (request.kind == MoleculeKind::Formula)
    WeighFormula(record.text, request, tables, row);
  else
    WeighSequence(record.text, request, tables, row);
  return row;
}

BatchRow UnreadableRow(const std::string& path, const std::string& reason) {
  BatchRow row;
  row.id = path;
  row.failed = row.unreadable = true;
  row.messages.push_back({ponderon::MessageKind::Error, "Error", "Cannot read \"" + path + "\": " + reason});
  return row;
}

std::string TsvText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = BreakAt(text, i);
    if (length != 0) {
      out += ' ';
      i += length;
      continue;
    }
    if (text[i] == '\0') {
      out += '\\';
      out += '0';
    } else {
      out += text[i] == '\t' ? ' ' : text[i];
    }
    ++i;
  }
  return out;
}

std::string WithoutNul(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\0') {
      out += '\\';
      out += '0';
    } else {
      out += c;
    }
  }
  return out;
}

std::string JsonText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : CharacterLength(lead);
    bool valid = lead < 0x80 || length > 1;
    if (valid && length > 1) {
      valid = i + length <= text.size();
      for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        unsigned char low = 0x80, high = 0xBF;
        if (k == 1 && lead == 0xE0) low = 0xA0;
        if (k == 1 && lead == 0xED) high = 0x9F;
        if (k == 1 && lead == 0xF0) low = 0x90;
        if (k == 1 && lead == 0xF4) high = 0x8F;
        valid = next >= low && next <= high;
      }
    }
    if (!valid) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

}  // namespace oracle
