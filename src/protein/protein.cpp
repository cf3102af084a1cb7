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

TCodeKind ParseCodeKind(std::string_view codeKind) {
  return {codeKind == kOneLetterCode, codeKind == kThreeLetterCode};
}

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

bool ParseProtein(const TCodeKind& codeKind, std::string& sequence, TProtein& protein,
                  const TOptions& options) {
  ResetProtein(protein);
  TProteinCounter counter(codeKind, options);
  counter.Add(sequence.data(), sequence.size());
  return FillProtein(counter.Tallies(), protein);
}

TWeightSum ProteinWeight(const TCodeKind& codeKind, const TProtein& protein, const TPonderons& table,
                         const TOptions& options, MessageSink& sink) {
  std::vector<TCodeCount> entries;
  entries.reserve(protein.AminoAcids.size());
  for (int e = 1; e <= protein.Count; ++e) {
    const TAminoAcid& acid = protein.AminoAcids[static_cast<std::size_t>(e)];
    entries.push_back({acid.Code, acid.Count});
  }
  return WeighEntries(table, codeKind.Key(), entries, options.Uncertain,
                      {"Protein contains invalid amino acid ", "amino acid(s)"}, sink);
}

std::optional<TBranchResult> CheckThreeLetterLength(const TCodeKind& codeKind, std::uint64_t length) {
  if (codeKind.threeLetters && length % 3 != 0) return TBranchResult::Frame(kInvalidThreeLetterFormatMessage);
  return std::nullopt;
}

namespace {

// After the letters-only check: the length check, the record, the weight.
template <typename Fill>
TBranchResult AfterScan(const TCodeKind& codeKind, const TLetterScan& scan, const TOptions& options,
                        const TPonderons& AminoAcidTable, TProtein& Protein, double& ResultWeight,
                        MessageSink& sink, Fill fill) {
  TBranchResult result = Scanned(scan);
  if (result.outcome == TBranchResult::Outcome::Done) {
    if (auto badLength = CheckThreeLetterLength(codeKind, scan.Length())) {
      result = *badLength;
    } else if (!fill()) {
      result = TBranchResult::Frame(kSequenceTooLongMessage);
    } else {
      const TWeightSum sum = ProteinWeight(codeKind, Protein, AminoAcidTable, options, sink);
      ResultWeight = sum.weight;
      result = TBranchResult::Weighed(sum.weight, sum.exact, sum.uncertain);
    }
  }
  result.scanned = scan.Length();
  return result;
}

}  // namespace

TBranchResult ProteinBranch(const TCodeKind& codeKind, std::string joinedText, const TOptions& options,
                            const TPonderons& AminoAcidTable, std::string& InputText, TProtein& Protein,
                            double& ResultWeight, MessageSink& sink) {
  InputText = std::move(joinedText);
  TLetterScan scan;
  InputText.resize(scan.Add(InputText.data(), InputText.size()));
  return AfterScan(codeKind, scan, options, AminoAcidTable, Protein, ResultWeight, sink,
                   [&] { return ParseProtein(codeKind, InputText, Protein, options); });
}

TBranchResult CountedProteinBranch(const TCodeKind& codeKind, const TLetterScan& scan,
                                   const TProteinCounter& counter, const TOptions& options,
                                   const TPonderons& AminoAcidTable, TProtein& Protein, double& ResultWeight,
                                   MessageSink& sink) {
  return AfterScan(codeKind, scan, options, AminoAcidTable, Protein, ResultWeight, sink,
                   [&] { return FillProtein(counter.Tallies(), Protein); });
}

}  // namespace ponderon
