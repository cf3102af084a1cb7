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
#include "data/table_weighing.h"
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

// The strand type as typed, read once: the three tests on its text, exact
// and case-sensitive, that every rule of an oligonucleotide depends on.
struct TStrandType {
  // The last three characters (all of it when shorter): the kind that
  // ComplementSequence takes and the composition's title names.
  std::string kind;
  bool dna = false;           // kind "DNA": DnaTable, -61.96 per strand; else RnaTable, +159
  bool rna = false;           // kind "RNA": the rules that turn t into u
  bool doubleStrand = false;  // the first two characters are "ds"
};

TStrandType ParseStrandType(std::string_view typeText);

// The complementary strand, base by base in the same order; a character that
// is none of BaseCodes has no complement and is dropped.
std::string ComplementSequence(std::string_view kind, std::string_view sequence);
// The same into `out`, which holds room for `size` bytes and does not overlap
// the sequence; returns the length of the complement.
std::size_t ComplementSequence(std::string_view kind, const char* sequence, std::size_t size, char* out);

// Normalises `sequence` in place (lower case, t to u, complement appended) and
// counts it into `nucleotide`. Returns false, with the record empty, when the
// sequence is too long to be counted.
// With `firstStrand`, the counts of the strand as given (folded) go there
// too.
bool ParseNucleotide(const TStrandType& strand, std::string& sequence, TNucleotide& nucleotide,
                     const TOptions& options, TNucleotide* firstStrand = nullptr);

// The weight with the end correction of each strand; 0 after an invalid base
// (with its message) or when nothing could be weighed.
TWeightSum NucleotideWeight(const TStrandType& strand, const TNucleotide& nucleotide, const TPonderons& table,
                            const TOptions& options, MessageSink& sink);
// The same against the strand type's table indexed by symbol.
TWeightSum NucleotideWeight(const TStrandType& strand, const TNucleotide& nucleotide, const TRowIndex& rows,
                            const TOptions& options, MessageSink& sink);

// Adds the end correction of each strand to a sum of the bases that does
// not weigh 0, and settles it (settled before or not).
void AddStrandEnds(const TStrandType& strand, TWeightSum& sum);

// The branch after the box has been read: `joinedText` is what ReadSequenceBox
// returned.
TBranchResult NucleotideBranch(const TStrandType& strand, std::string joinedText, const TOptions& options,
                               const TPonderons& DnaTable, const TPonderons& RnaTable, std::string& InputText,
                               TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink,
                               TNucleotide* firstStrand = nullptr);

// The branch for a sequence that was scanned and counted piece by piece (a
// record streamed from a file): the outcome, record and weight that
// NucleotideBranch gives for the whole text.
TBranchResult CountedNucleotideBranch(const TStrandType& strand, const TLetterScan& scan,
                                      const TNucleotideCounter& counter, const TOptions& options,
                                      const TPonderons& DnaTable, const TPonderons& RnaTable,
                                      TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink);
// The same against the strand type's table indexed by symbol, for many
// records weighed against one table.
TBranchResult CountedNucleotideBranch(const TStrandType& strand, const TLetterScan& scan,
                                      const TNucleotideCounter& counter, const TOptions& options,
                                      const TRowIndex& rows, TNucleotide& Nucleotide, double& ResultWeight,
                                      MessageSink& sink);
// The same into `result`, a branch result as made (nothing run yet), with
// the counts the weight was summed from left in `tallies` (no entries when
// the scan failed). Without `fillRecord`, `Nucleotide` is left empty.
void CountedNucleotideBranch(const TStrandType& strand, const TLetterScan& scan,
                             const TNucleotideCounter& counter, const TOptions& options,
                             const TRowIndex& rows, TNucleotide& Nucleotide, double& ResultWeight,
                             MessageSink& sink, TBranchResult& result, bool fillRecord,
                             TBaseTallies& tallies);

}  // namespace ponderon
