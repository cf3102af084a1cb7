#include "nucleotide/nucleotide.h"

#include <cstring>

#include "data/table_weighing.h"
#include "nucleotide/nucleotide_counter.h"

namespace ponderon {

namespace {

// Writes the complement of in[0..n) to out and returns how many bytes it wrote.
// `out` may not overlap the input.
std::size_t WriteComplement(const TByteMap& map, const char* in, std::size_t n, char* out) {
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
  TNucleotideCounter counter(typeText, options);
  counter.Add(sequence.data(), sequence.size());
  if (counter.DoubleStrand()) {
    const std::size_t n = sequence.size();
    sequence.resize(2 * n);
    sequence.resize(n + WriteComplement(counter.Complement(), sequence.data(), n, sequence.data() + n));
  }
  return counter.Fill(nucleotide);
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

namespace {

// The last steps of both forms of the branch: the table of the type, the
// weight.
TBranchResult WeighBranch(std::string_view typeText, const TNucleotide& Nucleotide, const TOptions& options,
                          const TPonderons& DnaTable, const TPonderons& RnaTable, double& ResultWeight,
                          MessageSink& sink) {
  const TPonderons& table = IsDnaType(typeText) ? DnaTable : RnaTable;
  ResultWeight = NucleotideWeight(typeText, Nucleotide, table, options, sink);
  return TBranchResult::Finished(ResultWeight != 0.0);
}

}  // namespace

TBranchResult NucleotideBranch(std::string_view typeText, std::string joinedText, const TOptions& options,
                               const TPonderons& DnaTable, const TPonderons& RnaTable, std::string& InputText,
                               TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink) {
  InputText = std::move(joinedText);
  TLetterScan scan;
  InputText.resize(scan.Add(InputText.data(), InputText.size()));
  if (auto invalid = scan.Result()) return *invalid;

  if (!ParseNucleotide(typeText, InputText, Nucleotide, options))
    return TBranchResult::Frame(kSequenceTooLongMessage);
  return WeighBranch(typeText, Nucleotide, options, DnaTable, RnaTable, ResultWeight, sink);
}

TBranchResult CountedNucleotideBranch(std::string_view typeText, const TLetterScan& scan,
                                      const TNucleotideCounter& counter, const TOptions& options,
                                      const TPonderons& DnaTable, const TPonderons& RnaTable,
                                      TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink) {
  if (auto invalid = scan.Result()) return *invalid;
  if (!counter.Fill(Nucleotide)) return TBranchResult::Frame(kSequenceTooLongMessage);
  return WeighBranch(typeText, Nucleotide, options, DnaTable, RnaTable, ResultWeight, sink);
}

}  // namespace ponderon
