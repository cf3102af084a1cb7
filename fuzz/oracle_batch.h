// Slow twin of a batch run: the text of an input cut into its records line
// by line (FASTA, FASTQ, one molecule, a formula a line), each record joined
// and weighed whole through the window's rules (the sequence and formula
// twins), its weight range worked out base pair by base pair in exact
// decimals, and the row the run gives for it, as text where the output
// writes text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/kind.h"
#include "common/options.h"
#include "oracle_sequence.h"
#include "oracle_table.h"
#include "oracle_text.h"

namespace oracle {

// The four reference tables as their weight texts and rows.
struct ReferenceTables {
  Table elements, dna, rna, aminoAcids;
};

struct BatchRequest {
  ponderon::MoleculeKind kind = ponderon::MoleculeKind::Formula;
  std::string strandType = "ssDNA";
  std::string codeKind = "1-letter code";
  ponderon::TOptions options;
  bool keepRecords = true;
};

// A molecule as a run takes it from its input.
struct Record {
  std::string id;  // empty for a record whose header names none
  bool idCut = false;
  std::string text;  // the molecule, its lines joined for a record of a file
};

// The records of the text of a file (as decoded: no byte-order mark),
// `name` naming the one molecule of a file that is neither FASTA nor FASTQ.
// Records without an id are named `name` "#" and their number in the file.
// A FASTQ record that breaks the format ends the records there: `fault`
// says why, as the reader's message does.
std::vector<Record> FileRecords(const std::string& text, const std::string& name, bool formulaLines,
                                std::string& fault);

// The one molecule of an input typed as text.
Record TextRecord(const std::string& text);

struct BatchRow {
  std::string id;
  bool failed = false;
  bool unreadable = false;
  Messages messages;
  std::uint64_t length = 0;     // read only when not failed
  std::uint64_t uncertain = 0;  // read only when not failed
  // The three-decimal texts the output writes; empty when there is none.
  std::string weight, minWeight, maxWeight;
  std::string inputText;  // the formula without hyphens; empty for sequences
  bool hasRecord = false;
  std::vector<Entry> entries;  // the kept record: symbols or codes with their counts
};

BatchRow WeighRecord(const Record& record, const BatchRequest& request, const ReferenceTables& tables);

// The one row of an input that cannot be read (from some point on).
BatchRow UnreadableRow(const std::string& path, const std::string& reason);

// A field as the tab-separated output writes it: every line break (CR LF,
// CR, LF, U+2028, U+2029) and tab a blank, a NUL as \0.
std::string TsvText(const std::string& text);
// A NUL as \0, as the comma-separated output writes it before quoting.
std::string WithoutNul(const std::string& text);
// A string as a JSON reader reads back what the program wrote of it: each
// byte that begins no valid UTF-8 character is U+FFFD.
std::string JsonText(const std::string& text);

}  // namespace oracle
