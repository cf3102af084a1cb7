// What a batch run weighs and what it gives back: the settings of one run,
// the reference tables, and one result row per molecule.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "common/kind.h"
#include "common/messages.h"
#include "common/options.h"
#include "data/reference_tables.h"
#include "formula/formula.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"

namespace ponderon {

// The kind as the main window's selection gives it.
struct TBatchSettings {
  MoleculeKind kind = MoleculeKind::Formula;
  std::string strandType = "ssDNA";        // "ssDNA", "ssRNA", "dsDNA" or "dsRNA"
  std::string codeKind = "1-letter code";  // or "3-letters code"
  TOptions options;
  unsigned threads = 0;     // 0: as many as the machine has cores, at most 16
  bool keepRecords = true;  // keep each row's parsed record (for its composition table)
};

struct TReferenceTables {
  TPonderons ElementTable, DnaTable, RnaTable, AminoAcidTable;
};

// One input of a run: a molecule typed as an argument, or a file ("-" for
// standard input) holding one molecule, FASTA records or, for formulas, one
// formula a line.
struct TBatchInput {
  enum class Source { Text, File };
  Source source = Source::Text;
  std::string text;  // the molecule, or the path
};

inline constexpr double kNoWeight = std::numeric_limits<double>::quiet_NaN();

// The result for one molecule, or for an input that could not be read.
struct TBatchRow {
  std::string id;         // record id, argument, file name or formula line
  std::size_t input = 0;  // index of the input it came from
  bool failed = false;    // an error message was given; no weight
  // Every message the window would show for this molecule, in order: the
  // analysers' errors and warnings, then the frame's error ("!" included).
  std::vector<Message> messages;

  std::uint64_t length = 0;     // bases of the given strand, residues, or atoms
  std::uint64_t uncertain = 0;  // occurrences of uncertain codes, both strands counted
  double weight = kNoWeight;    // NaN when the window would show none
  double minWeight = kNoWeight, maxWeight = kNoWeight;  // the range over the uncertain codes' meanings

  // InputText as the branch left it (the formula without hyphens, for the
  // composition title); empty for sequences, which are never held whole.
  std::string inputText;
  // The parsed record, as the window's composition table reads it.
  std::variant<std::monostate, TMolecule, TNucleotide, TProtein> record;
};

}  // namespace ponderon
