#include "protein/protein.h"

#include <cstring>

#include "data/table_weighing.h"

namespace ponderon {

namespace {

void ResetProtein(TProtein& protein) {
  protein.Count = 0;
  protein.AminoAcids.assign(1, TAminoAcid{});
}

}  // namespace

bool FillProtein(const TCodeTallies& tallies, TProtein& protein) {
  ResetProtein(protein);
  for (const TCodeTally& tally : tallies)
    if (tally.Count > kMaxCount) return false;
  protein.AminoAcids.reserve(tallies.size() + 1);
  for (const TCodeTally& tally : tallies)
    protein.AminoAcids.push_back({tally.Code, static_cast<int>(tally.Count)});
  protein.Count = static_cast<int>(tallies.size());
  return true;
}

bool ParseProtein(std::string_view codeKind, std::string& sequence, TProtein& protein,
                  const TOptions& options) {
  ResetProtein(protein);
  TProteinCounter counter(codeKind, options);
  counter.Add(sequence.data(), sequence.size());
  return FillProtein(counter.Tallies(), protein);
}

double ProteinWeight(std::string_view codeKind, const TProtein& protein, const TPonderons& table,
                     const TOptions& options, MessageSink& sink) {
  std::vector<TCodeCount> entries;
  entries.reserve(protein.AminoAcids.size());
  for (int e = 1; e <= protein.Count; ++e) {
    const TAminoAcid& acid = protein.AminoAcids[static_cast<std::size_t>(e)];
    entries.push_back({acid.Code, acid.Count});
  }
  const TableKey key = codeKind == kOneLetterCode ? TableKey::Symbol : TableKey::Code3;
  return WeighEntries(table, key, entries, options.Uncertain,
                      {"Protein contains invalid amino acid ", "amino acid(s)"}, sink);
}

std::optional<TBranchResult> CheckThreeLetterLength(std::string_view codeKind, std::uint64_t length) {
  if (codeKind == kThreeLetterCode && length % 3 != 0)
    return TBranchResult::Frame(kInvalidThreeLetterFormatMessage);
  return std::nullopt;
}

TBranchResult ProteinBranch(std::string_view codeKind, std::string joinedText, const TOptions& options,
                            const TPonderons& AminoAcidTable, std::string& InputText, TProtein& Protein,
                            double& ResultWeight, MessageSink& sink) {
  InputText = std::move(joinedText);
  TLetterScan scan;
  InputText.resize(scan.Add(InputText.data(), InputText.size()));
  if (auto invalid = scan.Result()) return *invalid;
  if (auto badLength = CheckThreeLetterLength(codeKind, InputText.size())) return *badLength;

  if (!ParseProtein(codeKind, InputText, Protein, options))
    return TBranchResult::Frame(kSequenceTooLongMessage);
  ResultWeight = ProteinWeight(codeKind, Protein, AminoAcidTable, options, sink);
  return TBranchResult::Finished(ResultWeight != 0.0);
}

TBranchResult CountedProteinBranch(std::string_view codeKind, const TLetterScan& scan,
                                   const TProteinCounter& counter, const TOptions& options,
                                   const TPonderons& AminoAcidTable, TProtein& Protein, double& ResultWeight,
                                   MessageSink& sink) {
  if (auto invalid = scan.Result()) return *invalid;
  if (auto badLength = CheckThreeLetterLength(codeKind, scan.Length())) return *badLength;
  if (!FillProtein(counter.Tallies(), Protein)) return TBranchResult::Frame(kSequenceTooLongMessage);
  ResultWeight = ProteinWeight(codeKind, Protein, AminoAcidTable, options, sink);
  return TBranchResult::Finished(ResultWeight != 0.0);
}

}  // namespace ponderon
