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
#include "data/table_weighing.h"
#include "protein/protein_counter.h"

namespace ponderon {

inline constexpr std::string_view kOneLetterCode = "1-letter code";
inline constexpr std::string_view kThreeLetterCode = "3-letters code";

// The code kind as typed, read once. Only the two items are compared with;
// a text that is neither folds like three-letter codes, is cut one character
// a code and is looked up in the Code3 column.
struct TCodeKind {
  bool oneLetter = true;      // equals "1-letter code"
  bool threeLetters = false;  // equals "3-letters code": cut in threes, length checked
  // Capital, small, small per group of three.
  bool ThreeLetterFolding() const { return !oneLetter; }
  // The column a code is looked up in.
  TableKey Key() const { return oneLetter ? TableKey::Symbol : TableKey::Code3; }
};

TCodeKind ParseCodeKind(std::string_view codeKind);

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
bool ParseProtein(const TCodeKind& codeKind, std::string& sequence, TProtein& protein,
                  const TOptions& options);

// The weight; 0 after an invalid code (with its message) or when nothing
// could be weighed.
TWeightSum ProteinWeight(const TCodeKind& codeKind, const TProtein& protein, const TPonderons& table,
                         const TOptions& options, MessageSink& sink);
// The same against the amino-acid table indexed by the code kind's key.
TWeightSum ProteinWeight(const TProtein& protein, const TRowIndex& rows, const TOptions& options,
                         MessageSink& sink);

// The branch after the box has been read: `joinedText` is what ReadSequenceBox
// returned.
TBranchResult ProteinBranch(const TCodeKind& codeKind, std::string joinedText, const TOptions& options,
                            const TPonderons& AminoAcidTable, std::string& InputText, TProtein& Protein,
                            double& ResultWeight, MessageSink& sink);

// The length check of "3-letters code": the frame message for a length that
// is not a multiple of 3; nothing for any other length or kind.
std::optional<TBranchResult> CheckThreeLetterLength(const TCodeKind& codeKind, std::uint64_t length);

// The branch for a sequence that was scanned and counted piece by piece (a
// record streamed from a file): the outcome, record and weight that
// ProteinBranch gives for the whole text.
TBranchResult CountedProteinBranch(const TCodeKind& codeKind, const TLetterScan& scan,
                                   const TProteinCounter& counter, const TOptions& options,
                                   const TPonderons& AminoAcidTable, TProtein& Protein, double& ResultWeight,
                                   MessageSink& sink);
// The same against the amino-acid table indexed by the code kind's key, for
// many records weighed against one table.
TBranchResult CountedProteinBranch(const TCodeKind& codeKind, const TLetterScan& scan,
                                   const TProteinCounter& counter, const TOptions& options,
                                   const TRowIndex& rows, TProtein& Protein, double& ResultWeight,
                                   MessageSink& sink);

}  // namespace ponderon
