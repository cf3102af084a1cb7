// Proteins in one-letter or three-letter codes: folding, cutting, counting,
// weight, and the protein branch of Calculate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/branch.h"
#include "common/messages.h"
#include "common/options.h"
#include "data/ponderon.h"

namespace ponderon {

inline constexpr std::string_view kOneLetterCode = "1-letter code";
inline constexpr std::string_view kThreeLetterCode = "3-letters code";

struct TAminoAcid {
  std::string Code;
  int Count = 0;
};

// Entries 1..Count in AminoAcids; AminoAcids[0] carries nothing.
struct TProtein {
  int Count = 0;
  std::vector<TAminoAcid> AminoAcids;
};

void ParseProtein(std::string_view codeKind, std::string& sequence, TProtein& protein, const TOptions& options);

double ProteinWeight(std::string_view codeKind, const TProtein& protein, const TPonderons& table,
                     const TOptions& options, MessageSink& sink);

TBranchResult ProteinBranch(std::string_view codeKind, std::string joinedText, const TOptions& options,
                            const TPonderons& AminoAcidTable, std::string& InputText, TProtein& Protein,
                            double& ResultWeight, MessageSink& sink);

}  // namespace ponderon
