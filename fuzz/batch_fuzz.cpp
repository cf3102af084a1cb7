// A whole batch run on random inputs against its slow twin. The first bytes
// choose the kind, the strand type and code kind, the options, the threads,
// the chunk size, the read size, the places and records of a chunk and how the
// rows are written; the rest, cut at 0x1E, are up
// to forty inputs, each a flags byte and a text of FASTA, FASTQ, formula lines
// or one molecule (a few control bytes stand for line breaks of every kind,
// record starts, UTF-8 of every length, a byte-order mark, a long id and a
// run of the byte before). An input is a typed molecule or a file: plain,
// UTF-16, gzip, bzip2, xz or zstd (in one stream or member or two),
// truncated or not,
// missing, or a folder. Every row must be the twin's, field by field and
// message by message, in input order; the rows of an input that breaks off
// are the first rows of the whole input, then its error. Every writer's text
// of every row must read back, with a strict reader, as the twin's fields,
// and the run that writes text must write what the rows make.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/output_format.h"
#include "batch/row_composition.h"
#include "fuzz_check.h"
#include "fuzz_compare.h"
#include "fuzz_tables.h"
#include "oracle_batch.h"
#include "support/compressed.h"
#include "support/json_reader.h"
#include "support/test_files.h"

namespace {

using fuzz_tables::Tables;
using ponderon::MoleculeKind;
using ponderon::TBatchInput;
using ponderon::TBatchRow;
using ponderon::TOutputFormat;

const std::string& Folder() {
  static const std::string folder = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ponderon-batch-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "folder");
    return path.string();
  }();
  return folder;
}

// ---- Reading the fuzzer's bytes --------------------------------------------

constexpr char kInputSeparator = '\x1E';
constexpr std::size_t kMaxInputs = 40;
constexpr std::size_t kMaxText = std::size_t{1} << 17;

const std::string& LongId() {
  // An id of more than the cap, a four-byte character across the cap.
  static const std::string id = std::string(65534, 'i') + "\xF0\x9F\x98\x80" + "tail";
  return id;
}

// The text that the bytes of an input stand for, up to `cap` bytes.
std::string Expand(std::string_view bytes, std::size_t cap) {
  std::string text;
  bool longIdUsed = cap < LongId().size();
  for (const char b : bytes) {
    if (text.size() > cap) break;
    switch (b) {
      case '\x01':
        text += "\r\n";
        break;
      case '\x02':
        text += "\r";
        break;
      case '\x03':
        text += "\xE2\x80\xA8";
        break;
      case '\x04':
        text += "\xE2\x80\xA9";
        break;
      case '\x05':
        text += "\n>";
        break;
      case '\x06':
        text += "\n@";
        break;
      case '\x07':
        text += "\n+\n";
        break;
      case '\x08':
        text += "\xF0\x9F\x98\x80";
        break;
      case '\x0B':
        text += "\xE2\x82\xAC";
        break;
      case '\x0C':
        text += "\xC3\xA9";
        break;
      case '\x0E':
        text += "\xEF\xBB\xBF";
        break;
      case '\x0F':
        if (!longIdUsed) text += LongId();
        longIdUsed = true;
        break;
      case '\x10':
        text += "\xE2\x80";
        break;
      case '\x11':
        if (!text.empty()) text.append(64, text.back());
        break;
      case '\x12':
        text += "\xEF\xB7\x90";
        break;
      case '\x13':
        text += "\t";
        break;
      default:
        text += b;
    }
  }
  return text;
}

bool ValidUtf8(const std::string& text) { return oracle::JsonText(text) == text; }

std::string Utf16(const std::string& text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  const auto unit = [&](unsigned u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
    i += length;
  }
  return out;
}

enum class Shape { Text, Plain, Utf16, Gzip, OtherCompression, Missing, Folder };

struct Input {
  TBatchInput batch;
  Shape shape = Shape::Plain;
  std::string text;  // as the program must decode it
  bool truncated = false;
};

// Bytes that the input layer would take for a compression or a UTF-16
// byte-order mark: a plain file never begins with them here.
bool LooksEncoded(const std::string& text) {
  const auto starts = [&](std::string_view magic) { return text.compare(0, magic.size(), magic) == 0; };
  return starts("\x1F\x8B") || starts("BZh") ||
         starts(std::string_view("\xFD"
                                 "7zXZ\0",
                                 6)) ||
         starts("\x28\xB5\x2F\xFD") || starts("\xFF\xFE") || starts("\xFE\xFF");
}

Input MakeInput(std::size_t index, std::string_view part, std::size_t chunkSize) {
  Input input;
  const auto flags = static_cast<unsigned char>(part.empty() ? 0 : part[0]);
  std::string_view rest = part.empty() ? part : part.substr(1);
  // The byte after the flags places a cut or a second gzip member.
  const auto place = static_cast<unsigned char>(rest.empty() ? 0 : rest[0]);
  // A text of a few hundred chunks at most keeps a run fast.
  std::string plain = Expand(rest, std::min(kMaxText, std::max<std::size_t>(4096, chunkSize * 256)));
  const std::string path = Folder() + "/in" + std::to_string(index);
  switch (flags & 7) {
    case 0:
    case 1:
    case 2:
      input.shape = Shape::Plain;
      break;
    case 3:
      input.shape = Shape::Gzip;
      break;
    case 4:
      input.shape = Shape::OtherCompression;
      break;
    case 5:
      input.shape = ValidUtf8(plain) ? Shape::Utf16 : Shape::Plain;
      break;
    case 6:
      input.shape = Shape::Text;
      break;
    default:
      input.shape = (flags & 8) != 0 ? Shape::Folder : Shape::Missing;
  }
  if (input.shape == Shape::Text) {
    input.batch = {TBatchInput::Source::Text, plain};
    input.text = plain;
    return input;
  }
  input.batch = {TBatchInput::Source::File, path};
  if (input.shape == Shape::Missing) {
    input.batch.text = Folder() + "/missing";
    return input;
  }
  if (input.shape == Shape::Folder) {
    input.batch.text = Folder() + "/folder";
    return input;
  }

  if ((flags & 0x20) != 0) plain.insert(0, "\xEF\xBB\xBF");
  std::string bytes;
  if (input.shape == Shape::Utf16) {
    bytes = Utf16(plain, (flags & 8) != 0);
    input.text = plain;
  } else {
    if (LooksEncoded(plain)) plain.insert(0, "\n");
    bytes = plain;
    input.text = plain.compare(0, 3, "\xEF\xBB\xBF") == 0 ? plain.substr(3) : plain;
  }
  std::size_t firstMember = 0;  // the length of the first of two streams or members
  if (input.shape == Shape::Gzip || input.shape == Shape::OtherCompression) {
    const unsigned which = input.shape == Shape::Gzip ? 3 : (flags >> 3) & 3;
    const auto compress = [which](const std::string& text) {
      return which == 0   ? ponderon::test::Bzip2(text, 1)
             : which == 1 ? ponderon::test::Xz(text, 0)
             : which == 2 ? ponderon::test::Zstd(text)
                          : ponderon::test::Gzip(text);
    };
    const std::size_t split = (flags & 0x80) != 0 ? bytes.size() * place / 256 : bytes.size();
    const std::string first = compress(bytes.substr(0, split));
    if (split < bytes.size()) firstMember = first.size();
    bytes = first + (split < bytes.size() ? compress(bytes.substr(split)) : std::string());
  }
  // A compressed file cut after its magic bytes and before its end.
  if ((flags & 0x40) != 0 && (input.shape == Shape::Gzip || input.shape == Shape::OtherCompression) &&
      bytes.size() > 12) {
    std::size_t cut = 10 + (bytes.size() - 11) * place / 256;
    // Cut at the end of a stream, or within the bytes that would begin the
    // next (gzip's two, a whole header of the others), the file ends as the
    // compression's own tool lets it: not too early.
    const std::size_t settle = input.shape == Shape::Gzip ? 2 : 16;
    if (firstMember != 0 && cut >= firstMember && cut < firstMember + settle) cut = firstMember + settle;
    if (cut < bytes.size()) {
      bytes.resize(cut);
      input.truncated = true;
    }
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return input;
}

struct Scenario {
  oracle::BatchRequest request;
  ponderon::TBatchSettings settings;
  std::string kindName;
  bool runText = false;
  TOutputFormat textFormat = TOutputFormat::Tsv;
  bool textComposition = false, keepFailed = false;
  std::vector<Input> inputs;
};

Scenario Decode(const std::uint8_t* data, std::size_t size) {
  static const char* const kStrandTypes[] = {"ssDNA", "ssRNA",  "dsDNA", "dsRNA",
                                             "DNA",   "dsxRNA", "ds",    "ds\t\"x,y"};
  static const char* const kCodeKinds[] = {
      "1-letter code", "3-letters code", "1-letter code", "3-letters code",
      "1-letter code", "3-letters code", "3-letter code", "x"};
  Scenario s;
  oracle::BatchRequest& r = s.request;
  r.kind = static_cast<MoleculeKind>(data[0] % 3);
  r.strandType = kStrandTypes[(data[0] / 3) % 8];
  r.codeKind = kCodeKinds[(data[0] / 24) % 8];
  r.options = {(data[1] & 1) != 0, (data[1] & 2) != 0, (data[1] & 4) != 0, (data[1] & 8) != 0};
  r.keepRecords = (data[1] & 0x10) != 0;
  s.runText = (data[1] & 0x20) != 0;
  s.settings.kind = r.kind;
  s.settings.strandType = r.strandType;
  s.settings.codeKind = r.codeKind;
  s.settings.options = r.options;
  s.settings.keepRecords = r.keepRecords;
  s.settings.threads = 1 + (data[1] >> 6);
  // Mostly chunks of a few dozen bytes, where every record crosses several;
  // some of a few kilobytes; and the run's own size.
  s.settings.chunkSize = data[2] < 128 ? 16 + data[2] : data[2] < 255 ? 16 + (data[2] - 128) * 64 : 0;
  // Reads of a byte or a few, so that every read and every block of
  // compressed data ends inside the input, and the layer's own size.
  static constexpr std::size_t kReadSizes[16] = {0,  1,  2,  3,  5,   7,   9,    10,
                                                 11, 16, 31, 64, 100, 257, 4096, 70000};
  s.settings.readSize = kReadSizes[data[3] >> 4];
  // Down to one chunk under way and chunks of one record: the run's
  // smallest bounds.
  s.settings.places = data[4] & 3;
  s.settings.chunkRecords = std::array<std::size_t, 4>{0, 1, 2, 5}[(data[4] >> 2) & 3];
  s.textFormat = static_cast<TOutputFormat>(data[3] % 3);
  s.textComposition = r.keepRecords && (data[3] & 4) != 0;
  s.keepFailed = (data[3] & 8) != 0;
  s.kindName = r.kind == MoleculeKind::Formula   ? "formula"
               : r.kind == MoleculeKind::Protein ? "protein"
                                                 : r.strandType;

  std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
  while (s.inputs.size() < kMaxInputs) {
    const std::size_t end = std::min(rest.find(kInputSeparator), rest.size());
    s.inputs.push_back(MakeInput(s.inputs.size(), rest.substr(0, end),
                                 s.settings.chunkSize != 0 ? s.settings.chunkSize : kMaxText));
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  return s;
}

// ---- What the twin expects ---------------------------------------------------

struct Expected {
  std::vector<oracle::BatchRow> rows;
  // The input may break off: its rows are then the first of `rows`, then
  // its one error row, with one of these reasons.
  std::vector<std::string> breakReasons;
};

Expected Expect(const Input& input, const Scenario& s) {
  Expected e;
  const bool formula = s.request.kind == MoleculeKind::Formula;
  switch (input.shape) {
    case Shape::Text:
      e.rows.push_back(oracle::WeighRecord(oracle::TextRecord(input.text), s.request, fuzz_tables::Twin()));
      return e;
    case Shape::Missing:
      e.rows.push_back(oracle::UnreadableRow(input.batch.text, "No such file or directory"));
      return e;
    case Shape::Folder:
      e.rows.push_back(oracle::UnreadableRow(input.batch.text, "Is a directory"));
      return e;
    default:
      break;
  }
  std::string fault;
  for (const oracle::Record& record : oracle::FileRecords(input.text, input.batch.text, formula, fault))
    e.rows.push_back(oracle::WeighRecord(record, s.request, fuzz_tables::Twin()));
  if (!fault.empty()) e.breakReasons.push_back(fault);
  // A NUL among the first 64 KiB of text makes the file binary.
  if (input.text.find('\0') < (std::size_t{1} << 16))
    e.breakReasons.push_back("a binary file, not a text of molecules");
  if (input.truncated) e.breakReasons.push_back("the compressed data ends too early");
  return e;
}

// ---- Comparing ---------------------------------------------------------------

template <typename Record>
void CheckEntries(const Record* record, const std::vector<oracle::Entry>& entries) {
  FUZZ_CHECK(record != nullptr);
  if constexpr (std::is_same_v<Record, ponderon::TMolecule>) {
    FUZZ_CHECK_EQUAL(record->Count, static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      FUZZ_CHECK_EQUAL(record->Elements[i + 1].Symbol, entries[i].code);
      FUZZ_CHECK_EQUAL(static_cast<long long>(record->Elements[i + 1].Count), entries[i].count);
    }
  } else if constexpr (std::is_same_v<Record, ponderon::TNucleotide>) {
    CheckNucleotide(*record, entries);
  } else {
    CheckProtein(*record, entries);
  }
}

void CheckRow(const TBatchRow& row, const oracle::BatchRow& want, std::size_t input, MoleculeKind kind) {
  FUZZ_CHECK_EQUAL(row.id, want.id);
  FUZZ_CHECK_EQUAL(row.input, input);
  FUZZ_CHECK_EQUAL(row.failed, want.failed);
  FUZZ_CHECK_EQUAL(row.unreadable, want.unreadable);
  CheckMessages(row.messages, want.messages);
  if (!want.failed) {
    FUZZ_CHECK_EQUAL(row.length, want.length);
    FUZZ_CHECK_EQUAL(row.uncertain, want.uncertain);
  }
  FUZZ_CHECK_EQUAL(ponderon::WeightText(row.weight), want.weight);
  FUZZ_CHECK_EQUAL(ponderon::WeightText(row.minWeight), want.minWeight);
  FUZZ_CHECK_EQUAL(ponderon::WeightText(row.maxWeight), want.maxWeight);
  if (want.unreadable) return;
  FUZZ_CHECK_EQUAL(row.inputText, want.inputText);
  if (!want.hasRecord) {
    FUZZ_CHECK(std::holds_alternative<std::monostate>(row.record));
    return;
  }
  switch (kind) {
    case MoleculeKind::Formula:
      CheckEntries(std::get_if<ponderon::TMolecule>(&row.record), want.entries);
      break;
    case MoleculeKind::Nucleotide:
      CheckEntries(std::get_if<ponderon::TNucleotide>(&row.record), want.entries);
      break;
    case MoleculeKind::Protein:
      CheckEntries(std::get_if<ponderon::TProtein>(&row.record), want.entries);
      break;
  }
}

// The rows of one input against the twin's.
void CheckInput(const std::vector<TBatchRow>& rows, std::size_t& at, std::size_t input, const Expected& e,
                MoleculeKind kind) {
  std::size_t end = at;
  while (end < rows.size() && rows[end].input == input) ++end;
  const std::size_t count = end - at;
  if (e.breakReasons.empty()) {
    FUZZ_CHECK_EQUAL(count, e.rows.size());
    for (std::size_t k = 0; k < count; ++k) CheckRow(rows[at + k], e.rows[k], input, kind);
  } else {
    FUZZ_CHECK(count >= 1);
    // A binary file may also be cut short: either reason may come first.
    const TBatchRow& last = rows[end - 1];
    FUZZ_CHECK(last.unreadable);
    bool known = false;
    for (const std::string& reason : e.breakReasons) {
      if (last.messages.size() == 1 && last.messages[0].text == "Cannot read \"" + last.id + "\": " + reason)
        known = true;
    }
    if (!known) CheckRow(last, oracle::UnreadableRow(last.id, e.breakReasons[0]), input, kind);
    FUZZ_CHECK(count - 1 <= e.rows.size());
    for (std::size_t k = 0; k + 1 < count; ++k) CheckRow(rows[at + k], e.rows[k], input, kind);
  }
  at = end;
}

// ---- The writers --------------------------------------------------------------

struct Fields {
  std::vector<std::string> values;  // id, kind, length, weight, uncertain, min_weight, max_weight
  std::string message;
};

Fields FieldsOf(const TBatchRow& row, const std::string& kindName) {
  const auto count = [&](std::uint64_t n) { return row.failed ? std::string() : std::to_string(n); };
  Fields f;
  f.values = {row.id,
              kindName,
              count(row.length),
              ponderon::WeightText(row.weight),
              count(row.uncertain),
              ponderon::WeightText(row.minWeight),
              ponderon::WeightText(row.maxWeight)};
  for (const ponderon::Message& m : row.messages) f.message += (f.message.empty() ? "" : "; ") + m.text;
  return f;
}

// The lines a table writer gives a row: the molecule's own, or one for each
// composition row with its label, count and share after them.
std::vector<std::vector<std::string>> ExpectedLines(const Fields& f,
                                                    const ponderon::TComposition* composition, bool message) {
  std::vector<std::vector<std::string>> lines;
  const auto line = [&](std::vector<std::string> extra) {
    std::vector<std::string> fields = f.values;
    for (std::string& e : extra) fields.push_back(std::move(e));
    if (message) fields.push_back(f.message);
    lines.push_back(std::move(fields));
  };
  if (composition == nullptr) {
    line({});
    return lines;
  }
  for (const ponderon::TCompositionRow& r : composition->rows)
    line({r.label, std::to_string(r.count), ponderon::ShareText(r.count, composition->total, ".")});
  line({"Total", std::to_string(composition->total), ""});
  return lines;
}

std::vector<std::vector<std::string>> SplitTsv(const std::string& out) {
  std::vector<std::vector<std::string>> lines;
  FUZZ_CHECK(!out.empty() && out.back() == '\n');
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    std::vector<std::string> fields;
    std::size_t from = start;
    for (;;) {
      const std::size_t tab = out.find('\t', from);
      if (tab == std::string::npos || tab > end) {
        fields.push_back(out.substr(from, end - from));
        break;
      }
      fields.push_back(out.substr(from, tab - from));
      from = tab + 1;
    }
    lines.push_back(std::move(fields));
    start = end + 1;
  }
  return lines;
}

void CheckTable(const std::string& out, TOutputFormat format,
                std::vector<std::vector<std::string>> expected) {
  for (auto& line : expected)
    for (std::string& field : line)
      field = format == TOutputFormat::Csv ? oracle::WithoutNul(field) : oracle::TsvText(field);
  if (format == TOutputFormat::Tsv) {
    const auto lines = SplitTsv(out);
    FUZZ_CHECK_EQUAL(lines.size(), expected.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
      FUZZ_CHECK_EQUAL(lines[l].size(), expected[l].size());
      for (std::size_t f = 0; f < lines[l].size(); ++f) FUZZ_CHECK_EQUAL(lines[l][f], expected[l][f]);
    }
    return;
  }
  const auto records = ponderon::test::ParseCsv(out);
  FUZZ_CHECK(records.has_value());
  FUZZ_CHECK_EQUAL(records->size(), expected.size());
  for (std::size_t l = 0; l < records->size(); ++l) {
    FUZZ_CHECK_EQUAL((*records)[l].size(), expected[l].size());
    for (std::size_t f = 0; f < expected[l].size(); ++f) FUZZ_CHECK_EQUAL((*records)[l][f], expected[l][f]);
  }
}

void CheckJsonText(const ponderon::test::JsonValue* value, const std::string& raw) {
  FUZZ_CHECK(value != nullptr && value->type == ponderon::test::JsonValue::Type::String);
  FUZZ_CHECK_EQUAL(value->text, oracle::JsonText(raw));
}

void CheckJsonNumber(const ponderon::test::JsonValue* value, const std::string& text) {
  FUZZ_CHECK(value != nullptr);
  using Type = ponderon::test::JsonValue::Type;
  if (text.empty()) {
    FUZZ_CHECK(value->type == Type::Null);
  } else {
    FUZZ_CHECK(value->type == Type::Number);
    FUZZ_CHECK_EQUAL(value->text, text);
  }
}

void CheckJson(const std::string& out, const Fields& f, const ponderon::TComposition* composition,
               bool message) {
  FUZZ_CHECK(!out.empty() && out.back() == '\n' && out.find('\n') == out.size() - 1);
  const auto object = ponderon::test::ParseJson(std::string_view(out).substr(0, out.size() - 1));
  FUZZ_CHECK(object.has_value() && object->type == ponderon::test::JsonValue::Type::Object);
  const char* const kKeys[] = {ponderon::ColumnEntry(ponderon::TColumn::Id).name,
                               ponderon::ColumnEntry(ponderon::TColumn::Kind).name,
                               ponderon::ColumnEntry(ponderon::TColumn::Length).name,
                               ponderon::ColumnEntry(ponderon::TColumn::Weight).name,
                               ponderon::ColumnEntry(ponderon::TColumn::Uncertain).name,
                               ponderon::ColumnEntry(ponderon::TColumn::MinWeight).name,
                               ponderon::ColumnEntry(ponderon::TColumn::MaxWeight).name};
  std::size_t members = 7;
  CheckJsonText(object->Find("id"), f.values[0]);
  CheckJsonText(object->Find("kind"), f.values[1]);
  for (std::size_t k = 2; k < 7; ++k) CheckJsonNumber(object->Find(kKeys[k]), f.values[k]);
  for (std::size_t k = 0; k < 7; ++k) FUZZ_CHECK_EQUAL(object->keys[k], std::string(kKeys[k]));
  if (composition != nullptr) {
    ++members;
    const ponderon::test::JsonValue* table = object->Find("composition");
    FUZZ_CHECK(table != nullptr);
    CheckJsonText(table->Find("title"), composition->title);
    CheckJsonNumber(table->Find("total"), std::to_string(composition->total));
    const ponderon::test::JsonValue* rows = table->Find("rows");
    FUZZ_CHECK(rows != nullptr && rows->items.size() == composition->rows.size());
    for (std::size_t r = 0; r < rows->items.size(); ++r) {
      const ponderon::TCompositionRow& want = composition->rows[r];
      CheckJsonText(rows->items[r].Find("label"), want.label);
      CheckJsonNumber(rows->items[r].Find("count"), std::to_string(want.count));
      CheckJsonNumber(rows->items[r].Find("percentage"),
                      ponderon::ShareText(want.count, composition->total, "."));
    }
  }
  if (message) {
    ++members;
    CheckJsonText(object->Find("message"), f.message);
  }
  FUZZ_CHECK_EQUAL(object->keys.size(), members);
}

// Every writer's text of the row, in every form, read back.
void CheckWriters(const TBatchRow& row, const Scenario& s) {
  const Fields f = FieldsOf(row, s.kindName);
  ponderon::TComposition composition;
  // A long id is read back once in each format, not once for each row of
  // its composition.
  const bool longId = row.id.size() > 4096;
  const bool withComposition = s.request.keepRecords && !row.failed && !longId;
  if (withComposition) composition = ponderon::CompositionOf(row, s.settings, Tables());
  for (const TOutputFormat format : {TOutputFormat::Tsv, TOutputFormat::Csv, TOutputFormat::Json}) {
    for (const bool message : {false, true}) {
      for (const bool table : {false, true}) {
        if ((table && !withComposition) || (message && longId)) continue;
        const ponderon::TRowFormatter formatter(format, table, s.kindName, message);
        std::string out;
        formatter.Append(row, table ? &composition : nullptr, out);
        if (format == TOutputFormat::Json)
          CheckJson(out, f, table ? &composition : nullptr, message);
        else
          CheckTable(out, format, ExpectedLines(f, table ? &composition : nullptr, message));
      }
    }
  }
}

// What a command line would write of a row, on whichever thread.
void WriteRow(const TBatchRow& row, const Scenario& s, const ponderon::TRowFormatter& formatter,
              ponderon::TRowText& text) {
  ++text.rows;
  if (row.failed) ++text.failed;
  for (const ponderon::Message& m : row.messages) text.err += row.id + ": " + m.text + "\n";
  if (row.failed && !s.keepFailed) return;
  if (s.textComposition && !row.failed) {
    const ponderon::TComposition composition = ponderon::CompositionOf(row, s.settings, Tables());
    formatter.Append(row, &composition, text.out);
  } else {
    formatter.Append(row, nullptr, text.out);
  }
}

void CheckTextRun(const std::vector<TBatchRow>& rows, const Scenario& s) {
  const ponderon::TRowFormatter formatter(s.textFormat, s.textComposition, s.kindName, s.keepFailed);
  ponderon::TRowText expected;
  for (const TBatchRow& row : rows) WriteRow(row, s, formatter, expected);

  std::vector<TBatchInput> inputs;
  for (const Input& input : s.inputs) inputs.push_back(input.batch);
  ponderon::TBatchProgress progress;
  ponderon::TRowText written;
  const ponderon::TBatchSummary summary = ponderon::RunBatchText(
      inputs, s.settings, Tables(), progress,
      [&](TBatchRow&& row, ponderon::TRowText& text) { WriteRow(row, s, formatter, text); },
      [&](ponderon::TRowText&& text) {
        written.out += text.out;
        written.err += text.err;
        written.rows += text.rows;
        written.failed += text.failed;
        return true;
      });
  FUZZ_CHECK_EQUAL(written.out, expected.out);
  FUZZ_CHECK_EQUAL(written.err, expected.err);
  FUZZ_CHECK_EQUAL(summary.rows, expected.rows);
  FUZZ_CHECK_EQUAL(summary.failed, expected.failed);
  FUZZ_CHECK_EQUAL(written.rows, expected.rows);
  FUZZ_CHECK(!summary.cancelled);
}

// With BATCH_FUZZ_SHOW set, a finding tells what it ran.
void Show(const Scenario& s) {
  static const bool show = std::getenv("BATCH_FUZZ_SHOW") != nullptr;
  if (!show) return;
  static const char* const kShapes[] = {"text",          "plain",   "UTF-16", "gzip",
                                        "bzip2/xz/zstd", "missing", "folder"};
  std::fprintf(
      stderr,
      "kind %d, strand %s, code kind %s, options %d%d%d%d, keep %d, threads %u, chunk %zu, places %u, "
      "records %zu\n",
      static_cast<int>(s.request.kind), fuzz_check::Quoted(s.request.strandType).c_str(),
      s.request.codeKind.c_str(), s.request.options.BaseUC, s.request.options.Uracil,
      s.request.options.AminoAcidLC, s.request.options.Uncertain, s.request.keepRecords, s.settings.threads,
      s.settings.chunkSize, s.settings.places, s.settings.chunkRecords);
  for (const Input& input : s.inputs)
    std::fprintf(stderr, "  %s%s %s: %s\n", kShapes[static_cast<int>(input.shape)],
                 input.truncated ? " (truncated)" : "", input.batch.text.c_str(),
                 fuzz_check::Quoted(input.text).c_str());
}

}  // namespace

// Small inputs run fast; the bytes that stand for runs and long ids make
// longer texts where they matter.
constexpr std::size_t kMaxFuzzInput = 8192;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5 || size > kMaxFuzzInput) return 0;
  const Scenario s = Decode(data, size);
  Show(s);
  std::vector<TBatchInput> inputs;
  for (const Input& input : s.inputs) inputs.push_back(input.batch);

  ponderon::TBatchProgress progress;
  std::vector<TBatchRow> rows;
  const ponderon::TBatchSummary summary = ponderon::RunBatch(
      inputs, s.settings, Tables(), progress, [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
  FUZZ_CHECK_EQUAL(summary.rows, static_cast<std::uint64_t>(rows.size()));
  FUZZ_CHECK_EQUAL(summary.failed,
                   static_cast<std::uint64_t>(
                       std::count_if(rows.begin(), rows.end(), [](const TBatchRow& r) { return r.failed; })));
  FUZZ_CHECK(!summary.cancelled);

  if (std::getenv("BATCH_FUZZ_SHOW") != nullptr) {
    for (const TBatchRow& row : rows) {
      std::fprintf(stderr, "  row of input %zu: %s%s\n", row.input, fuzz_check::Quoted(row.id).c_str(),
                   row.failed ? " (failed)" : "");
      for (const ponderon::Message& m : row.messages)
        std::fprintf(stderr, "    %s\n", fuzz_check::Quoted(m.text).c_str());
    }
  }
  std::size_t at = 0;
  for (std::size_t i = 0; i < s.inputs.size(); ++i)
    CheckInput(rows, at, i, Expect(s.inputs[i], s), s.request.kind);
  FUZZ_CHECK_EQUAL(at, rows.size());

  for (const TBatchRow& row : rows) CheckWriters(row, s);
  if (s.runText) CheckTextRun(rows, s);
  return 0;
}
