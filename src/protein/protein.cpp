#include "protein/protein.h"

#include <algorithm>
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
  const bool fits =
      std::all_of(tallies.begin(), tallies.end(), [](const TCodeTally& t) { return t.Count <= kMaxCount; });
  // One allocation for the whole record.
  protein.Count = 0;
  protein.AminoAcids.clear();
  protein.AminoAcids.reserve(fits ? tallies.size() + 1 : 1);
  protein.AminoAcids.emplace_back();
  if (!fits) return false;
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

TWeightSum ProteinWeight(const TProtein& protein, const TRowIndex& rows, const TOptions& options,
                         MessageSink& sink) {
  return WeighEntries(
      rows, static_cast<std::size_t>(std::max(protein.Count, 0)),
      [&](std::size_t i) {
        const TAminoAcid& acid = protein.AminoAcids[i + 1];
        return TCodeCount{acid.Code, acid.Count};
      },
      options.Uncertain, {"Protein contains invalid amino acid ", "amino acid(s)"}, sink);
}

TWeightSum ProteinWeight(const TCodeKind& codeKind, const TProtein& protein, const TPonderons& table,
                         const TOptions& options, MessageSink& sink) {
  return ProteinWeight(protein, TRowIndex(table, codeKind.Key()), options, sink);
}

std::optional<TBranchResult> CheckThreeLetterLength(const TCodeKind& codeKind, std::uint64_t length) {
  if (codeKind.threeLetters && length % 3 != 0) return TBranchResult::Frame(kInvalidThreeLetterFormatMessage);
  return std::nullopt;
}

namespace {

// After the letters-only check: the length check, the record, the weight.
template <typename Fill, typename WeighRecord>
TBranchResult AfterScan(const TCodeKind& codeKind, const TLetterScan& scan, double& ResultWeight, Fill fill,
                        WeighRecord weigh) {
  TBranchResult result = Scanned(scan);
  if (result.outcome == TBranchResult::Outcome::Done) {
    if (auto badLength = CheckThreeLetterLength(codeKind, scan.Length())) {
      result = *badLength;
    } else if (!fill()) {
      result = TBranchResult::Frame(kSequenceTooLongMessage);
    } else {
      const TWeightSum sum = weigh();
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
  return AfterScan(
      codeKind, scan, ResultWeight, [&] { return ParseProtein(codeKind, InputText, Protein, options); },
      [&] { return ProteinWeight(codeKind, Protein, AminoAcidTable, options, sink); });
}

TBranchResult CountedProteinBranch(const TCodeKind& codeKind, const TLetterScan& scan,
                                   const TProteinCounter& counter, const TOptions& options,
                                   const TRowIndex& rows, TProtein& Protein, double& ResultWeight,
                                   MessageSink& sink) {
  return AfterScan(
      codeKind, scan, ResultWeight, [&] { return FillProtein(counter.Tallies(), Protein); },
      [&] { return ProteinWeight(Protein, rows, options, sink); });
}

TBranchResult CountedProteinBranch(const TCodeKind& codeKind, const TLetterScan& scan,
                                   const TProteinCounter& counter, const TOptions& options,
                                   const TPonderons& AminoAcidTable, TProtein& Protein, double& ResultWeight,
                                   MessageSink& sink) {
  return CountedProteinBranch(codeKind, scan, counter, options, TRowIndex(AminoAcidTable, codeKind.Key()),
                              Protein, ResultWeight, sink);
}

}  // namespace ponderon
