// Oligonucleotides: complement, parsing and counting, weight with end
// corrections, and the oligonucleotide branch of Calculate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/branch.h"
#include "common/messages.h"
#include "common/options.h"
#include "data/ponderon.h"

namespace ponderon {

struct TBase {
  char Base = '\0';
  int Count = 0;
};

// Entries 1..Count in Bases; Bases[0] carries nothing.
struct TNucleotide {
  int Count = 0;
  std::vector<TBase> Bases;
};

inline constexpr std::string_view BaseCodes = "atucgmrwsykvhdbn";
inline constexpr std::string_view BaseComplements = "taagckywsrmbdhvn";

// Tests on the strand type text, exact and case-sensitive.
bool IsDnaType(std::string_view typeText);     // last three characters "DNA"
bool IsRnaType(std::string_view typeText);     // last three characters "RNA"
bool IsDoubleStrand(std::string_view typeText);  // first two characters "ds"

std::string ComplementSequence(std::string_view kind, std::string_view sequence);

// Normalises `sequence` in place (lower case, t to u, complement appended) and
// counts it into `nucleotide`.
void ParseNucleotide(std::string_view typeText, std::string& sequence, TNucleotide& nucleotide,
                     const TOptions& options);

double NucleotideWeight(std::string_view typeText, const TNucleotide& nucleotide, const TPonderons& table,
                        const TOptions& options, MessageSink& sink);

// The branch after the box has been read: `joinedText` is what ReadSequenceBox
// returned.
TBranchResult NucleotideBranch(std::string_view typeText, std::string joinedText, const TOptions& options,
                               const TPonderons& DnaTable, const TPonderons& RnaTable, std::string& InputText,
                               TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink);

}  // namespace ponderon
