#include "oracle_sequence.h"

#include <array>
#include <climits>
#include <functional>
#include <map>

#include "oracle_decimal.h"

namespace oracle {

namespace {

// Counts codes in the order they come: a new code gets the next entry, a
// known one adds 1 to its entry. A map finds the entry of a longer code; a
// one-byte code, the most of them by far, finds its entry in a table by its
// byte. Plain arrays and pointers keep the per-character work free of
// library calls, which the fuzzer's instrumentation would slow down.
class CodeCounter {
public:
  CodeCounter() {
    for (std::size_t b = 0; b < 256; ++b) byteEntry_[b] = kNone;
  }

  void Add(const char* code, std::size_t length) {
    if (length == 1) {
      std::size_t& entry = byteEntry_[static_cast<unsigned char>(code[0])];
      if (entry == kNone) entry = NewEntry(std::string(code, 1));
      ++byteCount_[static_cast<unsigned char>(code[0])];
      return;
    }
    const std::string_view key(code, length);
    auto it = byCode_.find(key);
    if (it == byCode_.end()) it = byCode_.emplace(std::string(key), NewEntry(std::string(key))).first;
    ++entries_[it->second].count;
  }

  std::vector<Entry> Take() {
    for (std::size_t b = 0; b < 256; ++b)
      if (byteEntry_[b] != kNone) entries_[byteEntry_[b]].count = byteCount_[b];
    return std::move(entries_);
  }

private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t NewEntry(std::string code) {
    entries_.push_back({std::move(code), 0});
    return entries_.size() - 1;
  }

  std::vector<Entry> entries_;
  std::size_t byteEntry_[256];
  long long byteCount_[256] = {};
  std::map<std::string, std::size_t, std::less<>> byCode_;
};

bool AnyTooLarge(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries)
    if (entry.count > INT_MAX) return true;
  return false;
}

// The letters-only check both branches start with, after the blanks are
// gone: the first byte outside A-Z and a-z.
bool StopsAtNonLetter(SequenceOutcome& out) {
  for (std::size_t i = 0; i < out.inputText.size(); ++i) {
    if (IsLetter(out.inputText[i])) continue;
    out.end = SequenceOutcome::End::InvalidCharacter;
    out.character = ReportedCharacter(out.inputText, i);
    out.position = static_cast<int>(i + 1);
    return true;
  }
  return false;
}

// The table scan both weighings share: the weight text of the first row
// with the key and a weight other than 0 (and -1, the not-found mark), or
// with the key and weight 0 while uncertain codes are allowed; nothing when
// no row is accepted.
template <typename Key>
const std::string* LookUp(const Table& table, Key keyOf, const std::string& code, bool uncertainAllowed) {
  for (const TextRow& row : table.texts) {
    if (keyOf(row) != code) continue;
    const double w = WeightField(row.weight);
    if (w == -1.0) continue;
    if (w != 0.0 || uncertainAllowed) return &row.weight;
  }
  return nullptr;
}

bool IsDna(std::string_view type) { return LastThree(type) == "DNA"; }
bool IsRna(std::string_view type) { return LastThree(type) == "RNA"; }
bool IsDouble(std::string_view type) { return type.substr(0, 2) == "ds"; }

std::string Complement(std::string_view kind, std::string_view sequence) {
  static const char* const kPairs[16] = {"at", "ta", "ua", "cg", "gc", "mk", "ry", "ww",
                                         "ss", "yr", "km", "vb", "hd", "dh", "bv", "nn"};
  std::string result;
  for (char c : sequence) {
    for (const char* pair : kPairs) {
      if (c == pair[0]) {
        result += pair[1];
        break;
      }
    }
  }
  if (kind == "RNA")
    for (char& c : result)
      if (c == 't') c = 'u';
  return result;
}

WeightSums NucleotideWeight(std::string_view type, const std::vector<Entry>& entries, const Table& table,
                            const ponderon::TOptions& options, Messages& messages) {
  WeightSums sums;
  long long uncertain = 0;
  for (const Entry& entry : entries) {
    const std::string* weight = LookUp(
        table, [](const TextRow& row) { return row.symbol; }, entry.code, options.Uncertain);
    if (weight == nullptr) {
      messages.push_back(ErrorMessage("Nucleotide contains invalid base " + entry.code + "!"));
      return {};
    }
    if (WeightField(*weight) == 0.0)
      uncertain += entry.count;
    else
      sums.Add(entry.count, *weight);
  }
  if (uncertain > 0)
    messages.push_back(WarningMessage("Calculation doesn't include molecular weight of " +
                                      std::to_string(uncertain) + " uncertain base(s)!"));
  // The correction of each strand, written as a data file would hold it.
  if (sums.Weight() != 0.0) {
    const char* correction = IsDna(type) ? "-61.96" : "159";
    sums.Add(1, correction);
    if (IsDouble(type)) sums.Add(1, correction);
  }
  return sums;
}

WeightSums ProteinWeight(std::string_view kind, const std::vector<Entry>& entries, const Table& table,
                         const ponderon::TOptions& options, Messages& messages) {
  const bool bySymbol = kind == "1-letter code";
  WeightSums sums;
  long long uncertain = 0;
  for (const Entry& entry : entries) {
    const std::string* weight = LookUp(
        table, [&](const TextRow& row) { return bySymbol ? row.symbol : row.code3; }, entry.code,
        options.Uncertain);
    if (weight == nullptr) {
      messages.push_back(ErrorMessage("Protein contains invalid amino acid " + entry.code + "!"));
      return {};
    }
    if (WeightField(*weight) == 0.0)
      uncertain += entry.count;
    else
      sums.Add(entry.count, *weight);
  }
  if (uncertain > 0)
    messages.push_back(WarningMessage("Calculation doesn't include molecular weight of " +
                                      std::to_string(uncertain) + " uncertain amino acid(s)!"));
  return sums;
}

}  // namespace

Parsed ParseNucleotide(std::string_view type, std::string sequence, const ponderon::TOptions& options) {
  char* s = sequence.data();
  const std::size_t n = sequence.size();
  if (options.BaseUC)
    for (std::size_t i = 0; i < n; ++i) s[i] = Lower(s[i]);
  if (options.Uracil && IsRna(type))
    for (std::size_t i = 0; i < n; ++i)
      if (s[i] == 't') s[i] = 'u';
  if (IsDouble(type)) sequence += Complement(LastThree(type), sequence);

  CodeCounter counter;
  const char* final = sequence.data();
  for (std::size_t i = 0, length = sequence.size(); i < length; ++i) counter.Add(final + i, 1);
  Parsed parsed;
  parsed.entries = counter.Take();
  parsed.sequence = std::move(sequence);
  if (AnyTooLarge(parsed.entries)) {
    parsed.entries.clear();
    parsed.tooLong = true;
  }
  return parsed;
}

SequenceOutcome NucleotideBranch(std::string_view type, std::string_view joined,
                                 const ponderon::TOptions& options, const Table& dna, const Table& rna) {
  SequenceOutcome out;
  out.inputText = Without(joined, ' ');
  if (StopsAtNonLetter(out)) return out;
  out.parsed = true;
  out.record = ParseNucleotide(type, out.inputText, options);
  out.inputText = out.record.sequence;
  if (out.record.tooLong) {
    out.end = SequenceOutcome::End::FrameMessage;
    out.frameMessage = "Sequence is too long to be counted";
    return out;
  }
  out.weighed = true;
  const WeightSums sums =
      NucleotideWeight(type, out.record.entries, IsDna(type) ? dna : rna, options, out.messages);
  out.weight = sums.Weight();
  out.shown = sums.Text(".", ",");
  return out;
}

Parsed ParseProtein(std::string_view kind, std::string sequence, const ponderon::TOptions& options) {
  char* s = sequence.data();
  const std::size_t n = sequence.size();
  if (kind != "1-letter code") {
    for (std::size_t i = 0; i < n; ++i) s[i] = Lower(s[i]);
    // Positions 1, 4, 7, ... (from 1) where a whole group of three starts.
    for (std::size_t p = 1; p + 2 <= n; p += 3) s[p - 1] = Upper(s[p - 1]);
  } else if (options.AminoAcidLC) {
    for (std::size_t i = 0; i < n; ++i) s[i] = Upper(s[i]);
  }

  // Three characters a code (fewer at the end) for "3-letters code", one
  // otherwise.
  CodeCounter counter;
  const std::size_t step = kind == "3-letters code" ? 3 : 1;
  for (std::size_t p = 0; p < n; p += step) counter.Add(s + p, p + step <= n ? step : n - p);
  Parsed parsed;
  parsed.entries = counter.Take();
  parsed.sequence = std::move(sequence);
  if (AnyTooLarge(parsed.entries)) {
    parsed.entries.clear();
    parsed.tooLong = true;
  }
  return parsed;
}

SequenceOutcome ProteinBranch(std::string_view kind, std::string_view joined,
                              const ponderon::TOptions& options, const Table& table) {
  SequenceOutcome out;
  out.inputText = Without(joined, ' ');
  if (StopsAtNonLetter(out)) return out;
  if (kind == "3-letters code" && out.inputText.size() % 3 != 0) {
    out.end = SequenceOutcome::End::FrameMessage;
    out.frameMessage = "Invalid 3-letter code format";
    return out;
  }
  out.parsed = true;
  out.record = ParseProtein(kind, out.inputText, options);
  out.inputText = out.record.sequence;
  if (out.record.tooLong) {
    out.end = SequenceOutcome::End::FrameMessage;
    out.frameMessage = "Sequence is too long to be counted";
    return out;
  }
  out.weighed = true;
  const WeightSums sums = ProteinWeight(kind, out.record.entries, table, options, out.messages);
  out.weight = sums.Weight();
  out.shown = sums.Text(".", ",");
  return out;
}

}  // namespace oracle
