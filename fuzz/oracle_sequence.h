// Slow twins of the two sequence branches: the sequence rewritten one
// character at a time (case, t to u, the complementary strand written out
// base by base from the 16 code pairs, three-letter folding), cut into codes
// and counted in a map in the order of first occurrence, then weighed entry
// by entry with a scan of the table's weight texts, in doubles and in
// decimal strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/options.h"
#include "oracle_table.h"
#include "oracle_text.h"

namespace oracle {

struct Entry {
  std::string code;
  long long count = 0;
};

struct Parsed {
  std::string sequence;  // as the parsing step leaves InputText
  std::vector<Entry> entries;
  bool tooLong = false;  // a count past the 32-bit range
};

// Where a sequence branch stops, and what it leaves.
struct SequenceOutcome {
  enum class End { Done, InvalidCharacter, FrameMessage };
  End end = End::Done;
  std::string character;
  int position = 0;
  std::string frameMessage;
  std::string inputText;
  bool parsed = false;  // the record was replaced
  Parsed record;
  bool weighed = false;  // ResultWeight was written
  double weight = 0.0;
  std::string shown;  // the result box's text for it, "." and ","
  Messages messages;
};

// The two parsing routines: the sequence as they rewrite it and its entries.
Parsed ParseNucleotide(std::string_view type, std::string sequence, const ponderon::TOptions& options);
Parsed ParseProtein(std::string_view kind, std::string sequence, const ponderon::TOptions& options);

// The two branches of Calculate after the box has been read into `joined`.
SequenceOutcome NucleotideBranch(std::string_view type, std::string_view joined,
                                 const ponderon::TOptions& options, const Table& dna, const Table& rna);
SequenceOutcome ProteinBranch(std::string_view kind, std::string_view joined,
                              const ponderon::TOptions& options, const Table& table);

}  // namespace oracle
