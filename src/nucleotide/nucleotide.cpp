#include "nucleotide/nucleotide.h"

#include <algorithm>
#include <cstring>

#include "common/ascii.h"
#include "data/table_weighing.h"

namespace ponderon {

namespace {

using ByteMap = std::array<unsigned char, 256>;

ByteMap IdentityMap() {
  ByteMap map{};
  for (std::size_t b = 0; b < map.size(); ++b) map[b] = static_cast<unsigned char>(b);
  return map;
}

// Complement of each byte; 0 marks a byte that has none and is dropped.
ByteMap ComplementMap(std::string_view kind) {
  ByteMap map{};
  const bool rna = kind == "RNA";
  for (std::size_t k = 0; k < BaseCodes.size(); ++k) {
    char complement = BaseComplements[k];
    if (rna && complement == 't') complement = 'u';
    map[static_cast<unsigned char>(BaseCodes[k])] = static_cast<unsigned char>(complement);
  }
  return map;
}

// Writes the complement of in[0..n) to out and returns how many bytes it wrote.
// `out` may not overlap the input.
std::size_t WriteComplement(const ByteMap& map, const char* in, std::size_t n, char* out) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = map[static_cast<unsigned char>(in[i])];
    out[written] = static_cast<char>(c);
    written += c != 0;
  }
  return written;
}

void ResetNucleotide(TNucleotide& nucleotide) {
  nucleotide.Count = 0;
  nucleotide.Bases.assign(1, TBase{});
}

}  // namespace

bool IsDnaType(std::string_view typeText) { return StrandKind(typeText) == "DNA"; }
bool IsRnaType(std::string_view typeText) { return StrandKind(typeText) == "RNA"; }
bool IsDoubleStrand(std::string_view typeText) { return typeText.substr(0, 2) == "ds"; }

std::string_view StrandKind(std::string_view typeText) {
  return typeText.size() <= 3 ? typeText : typeText.substr(typeText.size() - 3);
}

std::string ComplementSequence(std::string_view kind, std::string_view sequence) {
  std::string result(sequence.size(), '\0');
  result.resize(WriteComplement(ComplementMap(kind), sequence.data(), sequence.size(), result.data()));
  return result;
}

TByteCounts CountBytes(std::string_view sequence) {
  TByteCounts totals{};
  AddByteCounts(reinterpret_cast<const unsigned char*>(sequence.data()), sequence.size(), totals);
  return totals;
}

bool FillNucleotide(std::string_view sequence, const TByteCounts& counts, TNucleotide& nucleotide) {
  ResetNucleotide(nucleotide);
  std::array<bool, 256> pending{};
  int distinct = 0;
  for (std::size_t b = 0; b < counts.size(); ++b) {
    if (counts[b] == 0) continue;
    if (counts[b] > kMaxCount) return false;
    pending[b] = true;
    ++distinct;
  }
  // First occurrences: the scan ends as soon as every byte present is found,
  // which for a real sequence is within its first few characters.
  nucleotide.Bases.reserve(static_cast<std::size_t>(distinct) + 1);
  for (std::size_t i = 0; distinct > 0 && i < sequence.size(); ++i) {
    const auto b = static_cast<unsigned char>(sequence[i]);
    if (!pending[b]) continue;
    pending[b] = false;
    --distinct;
    nucleotide.Bases.push_back({sequence[i], static_cast<int>(counts[b])});
  }
  nucleotide.Count = static_cast<int>(nucleotide.Bases.size()) - 1;
  return true;
}

bool ParseNucleotide(std::string_view typeText, std::string& sequence, TNucleotide& nucleotide,
                     const TOptions& options) {
  ResetNucleotide(nucleotide);

  // Lower-casing and the t-to-u rule folded into one table and one pass.
  ByteMap map = IdentityMap();
  bool changes = false;
  if (options.BaseUC) {
    for (char c = 'A'; c <= 'Z'; ++c)
      map[static_cast<unsigned char>(c)] = static_cast<unsigned char>(ToLower(c));
    changes = true;
  }
  if (options.Uracil && IsRnaType(typeText)) {
    for (auto& to : map)
      if (to == 't') to = 'u';
    changes = true;
  }
  if (changes) {
    auto* p = reinterpret_cast<unsigned char*>(sequence.data());
    const std::size_t n = sequence.size();
    for (std::size_t i = 0; i < n; ++i) p[i] = map[p[i]];
  }

  TByteCounts counts = CountBytes(sequence);
  if (IsDoubleStrand(typeText)) {
    // The second strand is a byte-for-byte image of the first, so its counts
    // follow from the first strand's without reading it again.
    const ByteMap complement = ComplementMap(StrandKind(typeText));
    const std::size_t n = sequence.size();
    sequence.resize(2 * n);
    sequence.resize(n + WriteComplement(complement, sequence.data(), n, sequence.data() + n));
    const TByteCounts strand = counts;
    for (std::size_t b = 0; b < strand.size(); ++b)
      if (complement[b] != 0) counts[complement[b]] += strand[b];
  }

  return FillNucleotide(sequence, counts, nucleotide);
}

double NucleotideWeight(std::string_view typeText, const TNucleotide& nucleotide, const TPonderons& table,
                        const TOptions& options, MessageSink& sink) {
  std::vector<TCodeCount> entries;
  entries.reserve(nucleotide.Bases.size());
  for (int e = 1; e <= nucleotide.Count; ++e) {
    const TBase& base = nucleotide.Bases[static_cast<std::size_t>(e)];
    entries.push_back({std::string_view(&base.Base, 1), base.Count});
  }
  double sum = WeighEntries(table, TableKey::Symbol, entries, options.Uncertain,
                            {"Nucleotide contains invalid base ", "base(s)"}, sink);
  if (sum != 0.0) {
    const double correction = IsDnaType(typeText) ? -61.96 : 159.0;
    sum += correction;
    if (IsDoubleStrand(typeText)) sum += correction;
  }
  return sum;
}

TBranchResult NucleotideBranch(std::string_view typeText, std::string joinedText, const TOptions& options,
                               const TPonderons& DnaTable, const TPonderons& RnaTable, std::string& InputText,
                               TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink) {
  InputText = std::move(joinedText);
  RemoveAll(InputText, ' ');

  if (auto invalid = CheckLettersOnly(InputText)) return *invalid;

  if (!ParseNucleotide(typeText, InputText, Nucleotide, options))
    return TBranchResult::Frame(kSequenceTooLongMessage);

  const TPonderons& table = IsDnaType(typeText) ? DnaTable : RnaTable;
  ResultWeight = NucleotideWeight(typeText, Nucleotide, table, options, sink);
  return TBranchResult::Finished(ResultWeight != 0.0);
}

}  // namespace ponderon
