// Proteins in one-letter or three-letter codes: folding, cutting, counting,
// weight, and the protein branch of Calculate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/branch.h"
#include "common/messages.h"
#include "common/options.h"
#include "data/reference_tables.h"
#include "protein/protein_counter.h"

namespace ponderon {

inline constexpr std::string_view kOneLetterCode = "1-letter code";
inline constexpr std::string_view kThreeLetterCode = "3-letters code";

// Shown by the frame, followed by "!", for "3-letters code" and a length
// that is not a multiple of 3.
inline constexpr const char* kInvalidThreeLetterFormatMessage = "Invalid 3-letter code format";

struct TAminoAcid {
  std::string Code;
  int Count = 0;
};

// Entries 1..Count in AminoAcids; AminoAcids[0] carries nothing. A parsed
// record always has Count + 1 elements, so an empty one holds just element 0.
struct TProtein {
  int Count = 0;
  std::vector<TAminoAcid> AminoAcids;
};

// Turns tallies into the record's entries. Returns false, with the record
// reset to no entries, when a count would not fit 32 bits.
bool FillProtein(const TCodeTallies& tallies, TProtein& protein);

// Resets `protein`, folds `sequence` in place and counts its codes into
// `protein`. Returns false, with the record empty, when the sequence is too
// long to be counted.
bool ParseProtein(std::string_view codeKind, std::string& sequence, TProtein& protein,
                  const TOptions& options);

double ProteinWeight(std::string_view codeKind, const TProtein& protein, const TPonderons& table,
                     const TOptions& options, MessageSink& sink);

// The branch after the box has been read: `joinedText` is what ReadSequenceBox
// returned.
TBranchResult ProteinBranch(std::string_view codeKind, std::string joinedText, const TOptions& options,
                            const TPonderons& AminoAcidTable, std::string& InputText, TProtein& Protein,
                            double& ResultWeight, MessageSink& sink);

// The length check of "3-letters code": the frame message for a length that
// is not a multiple of 3; nothing for any other length or kind.
std::optional<TBranchResult> CheckThreeLetterLength(std::string_view codeKind, std::uint64_t length);

// The branch for a sequence that was scanned and counted piece by piece (a
// record streamed from a file): the outcome, record and weight that
// ProteinBranch gives for the whole text.
TBranchResult CountedProteinBranch(std::string_view codeKind, const TLetterScan& scan,
                                   const TProteinCounter& counter, const TOptions& options,
                                   const TPonderons& AminoAcidTable, TProtein& Protein, double& ResultWeight,
                                   MessageSink& sink);

}  // namespace ponderon
