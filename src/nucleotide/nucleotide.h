// Oligonucleotides: complement, parsing and counting, weight with end
// corrections, and the oligonucleotide branch of Calculate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/branch.h"
#include "common/messages.h"
#include "common/options.h"
#include "common/sequence_scan.h"
#include "data/reference_tables.h"
#include "nucleotide/nucleotide_counter.h"

namespace ponderon {

struct TBase {
  char Base = '\0';
  int Count = 0;
};

// Entries 1..Count in Bases; Bases[0] carries nothing. A parsed record always
// has Count + 1 elements, so an empty one holds just element 0.
struct TNucleotide {
  int Count = 0;
  std::vector<TBase> Bases;
};

inline constexpr std::string_view BaseCodes = "atucgmrwsykvhdbn";
inline constexpr std::string_view BaseComplements = "taagckywsrmbdhvn";

// Tests on the strand type text, exact and case-sensitive.
bool IsDnaType(std::string_view typeText);       // last three characters "DNA"
bool IsRnaType(std::string_view typeText);       // last three characters "RNA"
bool IsDoubleStrand(std::string_view typeText);  // first two characters "ds"

// The last three characters of the type text (all of it when shorter): the
// kind that ComplementSequence takes.
std::string_view StrandKind(std::string_view typeText);

std::string ComplementSequence(std::string_view kind, std::string_view sequence);

// How often each byte value occurs.
TByteCounts CountBytes(std::string_view sequence);

// Turns the byte counts of `sequence` into entries, one per byte present, in
// the order of first occurrence. Returns false, with the record reset to no
// entries, when a count would not fit the record's 32-bit counts.
bool FillNucleotide(std::string_view sequence, const TByteCounts& counts, TNucleotide& nucleotide);

// Normalises `sequence` in place (lower case, t to u, complement appended) and
// counts it into `nucleotide`. Returns false, with the record empty, when the
// sequence is too long to be counted.
bool ParseNucleotide(std::string_view typeText, std::string& sequence, TNucleotide& nucleotide,
                     const TOptions& options);

double NucleotideWeight(std::string_view typeText, const TNucleotide& nucleotide, const TPonderons& table,
                        const TOptions& options, MessageSink& sink);

// The branch after the box has been read: `joinedText` is what ReadSequenceBox
// returned.
TBranchResult NucleotideBranch(std::string_view typeText, std::string joinedText, const TOptions& options,
                               const TPonderons& DnaTable, const TPonderons& RnaTable, std::string& InputText,
                               TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink);

// The branch for a sequence that was scanned and counted piece by piece (a
// record streamed from a file): the outcome, record and weight that
// NucleotideBranch gives for the whole text.
TBranchResult CountedNucleotideBranch(std::string_view typeText, const TLetterScan& scan,
                                      const TNucleotideCounter& counter, const TOptions& options,
                                      const TPonderons& DnaTable, const TPonderons& RnaTable,
                                      TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink);

}  // namespace ponderon
