// ponderon-cli's command line from random words against the rules of its
// manual: a kind (in any case) first, then flags, options with their values
// (apart or after "="), molecules of any bytes and "--", after which every
// word is a molecule. Each flag is accepted exactly on the kinds where it
// means something and refused with exit status 2 on the others, as is an
// unknown kind, a bad value, --quiet with --verbose, and no input at all on a
// terminal. An accepted line must give the request the rules give, and every
// molecule must reach the weighing byte for byte: as its row's id and as
// the text weighed, which the batch twin weighs as typed.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "cli/arguments.h"
#include "fuzz_check.h"
#include "fuzz_compare.h"
#include "fuzz_tables.h"
#include "oracle_batch.h"

namespace {

using ponderon::MoleculeKind;
using ponderon::TBatchInput;

struct Kind {
  const char* name;
  MoleculeKind kind;
};

constexpr Kind kKinds[] = {{"formula", MoleculeKind::Formula},  {"ssDNA", MoleculeKind::Nucleotide},
                           {"ssRNA", MoleculeKind::Nucleotide}, {"dsDNA", MoleculeKind::Nucleotide},
                           {"dsRNA", MoleculeKind::Nucleotide}, {"protein", MoleculeKind::Protein}};

// The flags without a value, and the kinds each means something for.
enum Flag {
  kNoUpperCaseBases,
  kTForU,
  kThreeLetter,
  kLowerCase,
  kUncertain,
  kComposition,
  kNoHeader,
  kNoProgress,
  kKeepFailed,
  kVerbose,
  kQuiet,
  kFormula,
  kMonoisotopic,
  kMassFractions,
  kPi,
  kExtinction,
  kGravy,
  kGc,
  kTm,
  kFlagCount
};
constexpr const char* kFlagNames[kFlagCount] = {"--no-upper-case-bases",
                                                "--t-for-u",
                                                "--three-letter",
                                                "--lower-case",
                                                "--uncertain",
                                                "--composition",
                                                "--no-header",
                                                "--no-progress",
                                                "--keep-failed",
                                                "--verbose",
                                                "--quiet",
                                                "--formula",
                                                "--monoisotopic",
                                                "--mass-fractions",
                                                "--pi",
                                                "--extinction",
                                                "--gravy",
                                                "--gc",
                                                "--tm"};

bool Means(Flag flag, const Kind& kind) {
  const std::string_view name = kind.name;
  switch (flag) {
    case kNoUpperCaseBases:
      return kind.kind == MoleculeKind::Nucleotide;
    case kTForU:
      return name == "ssRNA" || name == "dsRNA";
    case kThreeLetter:
    case kLowerCase:
    case kPi:
    case kGravy:
      return kind.kind == MoleculeKind::Protein;
    case kGc:
    case kTm:
      return kind.kind == MoleculeKind::Nucleotide;
    case kUncertain:
    case kExtinction:
      return kind.kind != MoleculeKind::Formula;
    default:
      return true;
  }
}

// Values of the options, each with whether the rules accept it.
struct Value {
  const char* text;
  bool valid;
};
constexpr Value kFormats[] = {{"tsv", true},  {"CSV", true}, {"Json", true},
                              {"xml", false}, {"", false},   {"csv,json", false}};
constexpr Value kThreads[] = {{"0", true},    {"1", true},   {"3", true},  {"256", true},
                              {"257", false}, {"-1", false}, {"x", false}, {"4.5", false}};
// --isotopes with its count apart or after "=", or alone (then a word after
// it that is no count is not its value but a molecule).
constexpr Value kIsotopeCounts[] = {{"1", true},   {"5", true},      {"10000", true},        {"007", true},
                                    {"0", false},  {"10001", false}, {"99999999999", false}, {"", false},
                                    {"-3", false}, {"x", false}};
constexpr const char* kFolders[] = {"/nonexistent/data", "share", ""};
constexpr const char* kFiles[] = {"a.fa", "[a,b].fa", "x y.fa", "-", "b.fq.gz"};
// Molecules that could be mistaken for something else.
constexpr const char* kTrickyMolecules[] = {"-",        "formula",   "dsDNA", "PROTEIN", "[a,b]",
                                            "{x}",      "a=b",       "\"q\"", "'",       " ",
                                            "H2O\nCO2", "[Co][Cl]2", "MKV*",  "",        "++"};

// What the rules make of the words.
struct Expected {
  bool accepted = false;
  const Kind* kind = nullptr;
  bool flags[kFlagCount] = {};
  std::string format = "tsv";
  std::string threads;  // as given last; empty when not given
  std::string data;
  int isotopes = 0;  // the last count given; 0 when none
  std::vector<TBatchInput> inputs;
};

struct Words {
  std::vector<std::string> words;  // after the program's name
  Expected expected;
};

class Bytes {
public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string InCase(const char* name, std::uint8_t pattern) {
  std::string typed = name;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if ((pattern >> (i % 8) & 1) == 0) continue;
    typed[i] = c >= 'a' && c <= 'z'   ? static_cast<char>(c - 32)
               : c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32)
                                      : c;
  }
  return typed;
}

constexpr int kDefaultIsotopes = 5;

// The count a word of digits stands for, or nullopt when it is no count the
// rules accept (1 to 10000).
std::optional<int> IsotopeCount(const std::string& word) {
  if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::size_t first = std::min(word.find_first_not_of('0'), word.size());
  if (word.size() - first > 5) return std::nullopt;
  const int count = first == word.size() ? 0 : std::stoi(word.substr(first));
  if (count < 1 || count > 10000) return std::nullopt;
  return count;
}

bool AllDigits(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An option with its value, apart or after "=".
void AddOption(Words& w, const std::string& name, const std::string& value, bool joined) {
  if (joined) {
    w.words.push_back(name + "=" + value);
  } else {
    w.words.push_back(name);
    w.words.push_back(value);
  }
}

Words Generate(Bytes& bytes) {
  Words w;
  Expected& e = w.expected;
  bool valid = true;
  const std::uint8_t first = bytes.Next();
  if (first % 8 < 6) {
    e.kind = &kKinds[first % 8];
    w.words.push_back(InCase(e.kind->name, bytes.Next()));
  } else if (first % 8 == 6) {
    w.words.push_back("rna");
    valid = false;
  } else {
    w.words.push_back(kFlagNames[bytes.Next() % kFlagCount]);  // a flag where the kind belongs
    valid = false;
  }
  bool afterDashes = false;
  bool bareIsotopes = false;  // the last word is "--isotopes" alone
  std::vector<TBatchInput> molecules, files;
  // Up to 48 words: room for some forty molecules and files, more inputs
  // than a run has places.
  while (bytes.More() && w.words.size() < 48) {
    const std::uint8_t token = bytes.Next();
    const std::uint8_t pick = bytes.Next();
    if (afterDashes && token % 16 < 11) continue;  // only molecules after "--"
    const bool isotopesBefore = std::exchange(bareIsotopes, false);
    switch (token % 16) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: {
        const Flag flag = static_cast<Flag>(pick % kFlagCount);
        w.words.push_back(kFlagNames[flag]);
        if (e.kind == nullptr || !Means(flag, *e.kind)) valid = false;
        e.flags[flag] = true;
        break;
      }
      case 5: {
        const Value& v = kFormats[pick % std::size(kFormats)];
        AddOption(w, "--format", v.text, pick & 0x80);
        valid = valid && v.valid;
        std::string lower = v.text;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        e.format = lower;
        break;
      }
      case 6: {
        const Value& v = kThreads[pick % std::size(kThreads)];
        AddOption(w, "--threads", v.text, pick & 0x80);
        valid = valid && v.valid;
        e.threads = v.text;
        break;
      }
      case 7:
        AddOption(w, "--data", kFolders[pick % std::size(kFolders)], pick & 0x80);
        e.data = kFolders[pick % std::size(kFolders)];
        break;
      case 8: {
        const char* file = kFiles[pick % std::size(kFiles)];
        AddOption(w, pick & 0x40 ? "--file" : "-f", file, (pick & 0x80) && (pick & 0x40));
        files.push_back({TBatchInput::Source::File, file});
        break;
      }
      case 9:
        w.words.push_back("--");
        afterDashes = true;
        break;
      case 10: {
        if ((pick & 0xC0) == 0) {
          w.words.emplace_back("--isotopes");
          e.isotopes = kDefaultIsotopes;
          bareIsotopes = true;
          break;
        }
        const Value& v = kIsotopeCounts[pick % std::size(kIsotopeCounts)];
        const bool joined = (pick & 0x80) != 0;
        AddOption(w, "--isotopes", v.text, joined);
        if (!joined && !AllDigits(v.text)) {
          // Apart, a word that is no count is a molecule after "--isotopes".
          e.isotopes = kDefaultIsotopes;
          std::string molecule = v.text;
          if (molecule.size() > 1 && molecule[0] == '-') {
            // Before "--" a word that begins with "-" is an option.
            w.words.back().insert(0, "x");
            molecule.insert(0, "x");
          }
          molecules.push_back({TBatchInput::Source::Text, molecule});
          break;
        }
        valid = valid && v.valid;
        if (v.valid) e.isotopes = *IsotopeCount(v.text);
        break;
      }
      default: {
        std::string molecule;
        if (pick < 32) {
          molecule = kTrickyMolecules[pick % std::size(kTrickyMolecules)];
        } else {
          for (std::size_t k = pick % 10; k > 0 && bytes.More(); --k) {
            const char c = static_cast<char>(bytes.Next());
            molecule += c == '\0' ? '\x01' : c;
          }
        }
        // Before "--" a word that begins with "-" is an option.
        if (!afterDashes && molecule.size() > 1 && molecule[0] == '-') molecule.insert(0, "x");
        w.words.push_back(molecule);
        if (isotopesBefore && AllDigits(molecule)) {
          // A count after "--isotopes" alone is its value.
          const std::optional<int> count = IsotopeCount(molecule);
          valid = valid && count.has_value();
          if (count) e.isotopes = *count;
          break;
        }
        molecules.push_back(
            {molecule == "-" ? TBatchInput::Source::File : TBatchInput::Source::Text, molecule});
      }
    }
  }
  if (e.flags[kQuiet] && e.flags[kVerbose]) valid = false;
  e.inputs = molecules;
  e.inputs.insert(e.inputs.end(), files.begin(), files.end());
  e.accepted = valid && e.kind != nullptr;
  return w;
}

void CheckRequest(const ponderon::TCliRequest& request, const Expected& e, bool stdinIsTerminal) {
  const Kind& kind = *e.kind;
  FUZZ_CHECK_EQUAL(request.kindName, std::string(kind.name));
  const ponderon::TBatchSettings& s = request.settings;
  FUZZ_CHECK_EQUAL(s.kind, kind.kind);
  FUZZ_CHECK_EQUAL(s.strandType,
                   kind.kind == MoleculeKind::Nucleotide ? std::string(kind.name) : std::string("ssDNA"));
  FUZZ_CHECK_EQUAL(s.codeKind, std::string(e.flags[kThreeLetter] ? "3-letters code" : "1-letter code"));
  FUZZ_CHECK_EQUAL(s.options.BaseUC, !e.flags[kNoUpperCaseBases]);
  FUZZ_CHECK_EQUAL(s.options.Uracil, e.flags[kTForU]);
  FUZZ_CHECK_EQUAL(s.options.AminoAcidLC, e.flags[kLowerCase]);
  FUZZ_CHECK_EQUAL(s.options.Uncertain, e.flags[kUncertain]);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = e.threads.empty()  ? 0
                           : e.threads == "0" ? cores
                                              : static_cast<unsigned>(std::stoul(e.threads));
  FUZZ_CHECK_EQUAL(s.threads, threads);
  FUZZ_CHECK_EQUAL(s.keepRecords, e.flags[kComposition]);
  FUZZ_CHECK_EQUAL(request.composition, e.flags[kComposition]);
  FUZZ_CHECK_EQUAL(request.header, !e.flags[kNoHeader]);
  FUZZ_CHECK_EQUAL(request.progress, !e.flags[kNoProgress]);
  FUZZ_CHECK_EQUAL(request.keepFailed, e.flags[kKeepFailed]);
  const ponderon::TOutputColumns& columns = request.columns;
  const bool exact = e.flags[kMonoisotopic];
  using ponderon::TColumn;
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::Composition), e.flags[kComposition]);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::Formula), e.flags[kFormula] || exact);
  FUZZ_CHECK(columns.Has(TColumn::Monoisotopic) == exact && columns.Has(TColumn::AverageMass) == exact &&
             columns.Has(TColumn::MostAbundant) == exact);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::Fractions), e.flags[kMassFractions]);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::Isotopes), e.isotopes > 0);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::Message), e.flags[kKeepFailed]);
  FUZZ_CHECK_EQUAL(s.masses.formula, e.flags[kFormula] || exact);
  FUZZ_CHECK_EQUAL(s.masses.exact, exact);
  FUZZ_CHECK_EQUAL(s.masses.fractions, e.flags[kMassFractions]);
  FUZZ_CHECK_EQUAL(s.masses.isotopes, static_cast<std::size_t>(e.isotopes));
  // The lab figures, each kind with its own extinction columns.
  const bool protein = kind.kind == MoleculeKind::Protein;
  FUZZ_CHECK_EQUAL(s.figures.isoelectricPoint, e.flags[kPi]);
  FUZZ_CHECK_EQUAL(s.figures.extinction, e.flags[kExtinction]);
  FUZZ_CHECK_EQUAL(s.figures.gravy, e.flags[kGravy]);
  FUZZ_CHECK_EQUAL(s.figures.gc, e.flags[kGc]);
  FUZZ_CHECK_EQUAL(s.figures.meltingTemperature, e.flags[kTm]);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::IsoelectricPoint), e.flags[kPi]);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::Extinction280), e.flags[kExtinction] && protein);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::UgPerA260), e.flags[kExtinction] && !protein);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::Gravy), e.flags[kGravy]);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::GcPercent), e.flags[kGc]);
  FUZZ_CHECK_EQUAL(columns.Has(TColumn::MeltingTemperature), e.flags[kTm]);
  const ponderon::TVerbosity verbosity = e.flags[kQuiet]     ? ponderon::TVerbosity::Quiet
                                         : e.flags[kVerbose] ? ponderon::TVerbosity::Verbose
                                                             : ponderon::TVerbosity::Normal;
  FUZZ_CHECK_EQUAL(request.verbosity, verbosity);
  const ponderon::TOutputFormat format = e.format == "csv"    ? ponderon::TOutputFormat::Csv
                                         : e.format == "json" ? ponderon::TOutputFormat::Json
                                                              : ponderon::TOutputFormat::Tsv;
  FUZZ_CHECK_EQUAL(request.format, format);
  FUZZ_CHECK_EQUAL(request.dataFolder.has_value(), !e.data.empty());
  if (request.dataFolder) FUZZ_CHECK_EQUAL(*request.dataFolder, e.data);

  std::vector<TBatchInput> inputs = e.inputs;
  if (inputs.empty() && !stdinIsTerminal) inputs.push_back({TBatchInput::Source::File, "-"});
  FUZZ_CHECK_EQUAL(request.inputs.size(), inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    FUZZ_CHECK_EQUAL(request.inputs[i].source, inputs[i].source);
    FUZZ_CHECK_EQUAL(request.inputs[i].text, inputs[i].text);
  }
}

// How the weighing of the molecules cuts its file: the read and chunk sizes.
struct Cuts {
  std::size_t readSize = 0, chunkSize = 0;
};

// The rows of a run against the twin's weighing of `records`.
void CheckRows(const std::vector<ponderon::TBatchRow>& rows, const std::vector<oracle::Record>& records,
               const oracle::BatchRequest& twin) {
  FUZZ_CHECK_EQUAL(rows.size(), records.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const oracle::BatchRow want = oracle::WeighRecord(records[i], twin, fuzz_tables::Twin());
    FUZZ_CHECK_EQUAL(rows[i].id, want.id);
    FUZZ_CHECK_EQUAL(rows[i].failed, want.failed);
    CheckMessages(rows[i].messages, want.messages);
    FUZZ_CHECK_EQUAL(ponderon::WeightText(rows[i].weight), want.weight);
    FUZZ_CHECK_EQUAL(ponderon::WeightText(rows[i].minWeight), want.minWeight);
    FUZZ_CHECK_EQUAL(ponderon::WeightText(rows[i].maxWeight), want.maxWeight);
    if (!want.failed) FUZZ_CHECK_EQUAL(rows[i].length, want.length);
  }
}

std::vector<ponderon::TBatchRow> Run(const std::vector<TBatchInput>& inputs,
                                     const ponderon::TBatchSettings& settings) {
  ponderon::TBatchProgress progress;
  std::vector<ponderon::TBatchRow> rows;
  ponderon::RunBatch(inputs, settings, fuzz_tables::Tables(), progress,
                     [&](ponderon::TBatchRow&& row) { rows.push_back(std::move(row)); });
  return rows;
}

// The molecules typed as arguments, weighed: each row's id is the molecule
// as typed, and its weighing is the twin's of the same bytes under the
// options the rules give the flags. The same molecules as the records of a
// file (formula lines or FASTA), read and cut at the drawn sizes, are the
// twin's records of that text.
void CheckWeighing(const ponderon::TCliRequest& request, const Expected& e, Cuts cuts) {
  std::vector<TBatchInput> typed;
  for (const TBatchInput& input : request.inputs)
    if (input.source == TBatchInput::Source::Text) typed.push_back(input);
  if (typed.empty()) return;
  ponderon::TBatchSettings settings = request.settings;
  settings.threads = 1;  // the batch target tries thread counts
  // The smallest bounds: one chunk under way, one record a chunk.
  settings.places = 1;
  settings.chunkRecords = 1;
  // The masses are their own units' to check: the weighing is compared
  // without them.
  settings.masses = {};

  oracle::BatchRequest twin;
  twin.kind = e.kind->kind;
  twin.strandType = e.kind->kind == MoleculeKind::Nucleotide ? e.kind->name : "ssDNA";
  twin.codeKind = e.flags[kThreeLetter] ? "3-letters code" : "1-letter code";
  twin.options = {!e.flags[kNoUpperCaseBases], e.flags[kTForU], e.flags[kLowerCase], e.flags[kUncertain]};
  twin.keepRecords = e.flags[kComposition];
  std::vector<oracle::Record> typedRecords;
  for (const TBatchInput& input : typed) typedRecords.push_back(oracle::TextRecord(input.text));
  CheckRows(Run(typed, settings), typedRecords, twin);

  const bool formula = e.kind->kind == MoleculeKind::Formula;
  std::string text;
  for (std::size_t i = 0; i < typed.size(); ++i)
    text += (formula ? "" : ">m" + std::to_string(i) + "\n") + typed[i].text + "\n";
  // A formula file that began with the bytes of a compression or a
  // byte-order mark would be read as one.
  if (formula) text.insert(0, "\n");
  static const std::string path =
      std::filesystem::temp_directory_path() / ("ponderon-cli-fuzz-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  settings.readSize = cuts.readSize;
  settings.chunkSize = cuts.chunkSize;
  // FASTA and formula lines have no faults that break a file off; the twin
  // would say so.
  std::string fault;
  const std::vector<oracle::Record> records = oracle::FileRecords(text, path, formula, fault);
  FUZZ_CHECK(fault.empty());
  CheckRows(Run({{TBatchInput::Source::File, path}}, settings), records, twin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 512) return 0;
  Bytes bytes(data + 1, size - 1);
  const bool stdinIsTerminal = (data[0] & 1) != 0;
  const Words w = Generate(bytes);
  // With CLI_FUZZ_SHOW set, a finding tells the words it ran.
  static const bool show = std::getenv("CLI_FUZZ_SHOW") != nullptr;
  for (std::size_t i = 0; show && i < w.words.size(); ++i)
    std::fprintf(stderr, "%s%s", fuzz_check::Quoted(w.words[i]).c_str(), i + 1 < w.words.size() ? " " : "\n");
  std::vector<const char*> argv = {"ponderon-cli"};
  for (const std::string& word : w.words) argv.push_back(word.c_str());
  const ponderon::TParsedArguments parsed = ponderon::ParseArguments(
      static_cast<int>(argv.size()), argv.data(), stdinIsTerminal, "/usr/share/ponderon");
  const Expected& e = w.expected;
  const bool nothing = e.accepted && e.inputs.empty() && stdinIsTerminal;
  if (!e.accepted || nothing) {
    FUZZ_CHECK(!parsed.request.has_value());
    FUZZ_CHECK_EQUAL(parsed.exitCode, ponderon::kUsageExit);
    FUZZ_CHECK(parsed.out.empty());
    FUZZ_CHECK(parsed.err.rfind("ponderon-cli: ", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(parsed.request.has_value());
  FUZZ_CHECK_EQUAL(parsed.exitCode, 0);
  FUZZ_CHECK(parsed.err.empty());
  CheckRequest(*parsed.request, e, stdinIsTerminal);
  // The bits of the first byte after the terminal's choose the sizes.
  static constexpr std::size_t kReadSizes[8] = {0, 1, 2, 3, 7, 16, 100, 4096};
  static constexpr std::size_t kChunkSizes[8] = {0, 16, 17, 19, 24, 40, 100, 1000};
  CheckWeighing(*parsed.request, e, {kReadSizes[(data[0] >> 1) & 7], kChunkSizes[(data[0] >> 4) & 7]});
  return 0;
}
