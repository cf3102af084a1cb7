// What a batch run weighs and what it gives back: the settings of one run,
// its inputs, and one result row per molecule.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "batch/row_figures.h"
#include "batch/row_masses.h"
#include "common/messages.h"
#include "weighing/weighing.h"
#include "weighing/weight_range.h"

namespace ponderon {

// The kind, strand type, code kind and options as the main window's
// selection or the command line's flags give them, and how the run goes.
struct TBatchSettings : TWeighingRequest {
  unsigned threads = 0;     // 0: as many as the machine has cores, at most 16
  bool keepRecords = true;  // keep each row's parsed record (for its composition table)
  // Bytes a chunk of a file holds; 0 for the run's own size. Only tests and
  // fuzzers set it, to put chunk ends where a small input has them.
  std::size_t chunkSize = 0;
  // The most records a chunk holds; 0 for the run's own count. Only tests
  // and fuzzers set it.
  std::size_t chunkRecords = 0;
  // Chunks under way at once; 0 for the run's own count (a few more than
  // the workers). Only tests and fuzzers set it, down to one.
  unsigned places = 0;
  // The most bytes a file gives in one read; 0 for the input layer's own
  // size. Only tests and fuzzers set it, to put read ends (and the ends of
  // the blocks of compressed data) where a small input has them.
  std::size_t readSize = 0;
  // About how many lines of text a record of a small file writes (its
  // composition, peaks and mass fractions in long format): the chunks are
  // that much smaller, so that the text of the chunks under way stays as
  // small as with one line a record.
  std::size_t rowLines = 1;
  // The masses each row gets, made on the worker that weighs it.
  TRowMassesRequest masses;
  // The lab figures each row gets, worked out on the same worker.
  TRowFiguresRequest figures;
};

// One input of a run: a molecule typed as an argument, or a file ("-" for
// standard input) holding one molecule, FASTA records or, for formulas, one
// formula a line.
struct TBatchInput {
  enum class Source { Text, File };
  Source source = Source::Text;
  std::string text;  // the molecule, or the path
};

// The result for one molecule, or for an input that could not be read.
struct TBatchRow {
  std::string id;         // record id, argument, file name or formula line
  std::size_t input = 0;  // index of the input it came from
  bool failed = false;    // an error message was given; no weight
  // The input could not be read (from here on): the row stands for the
  // input, and its one message names the file already.
  bool unreadable = false;
  // Every message the window would show for this molecule, in order: the
  // analysers' errors and warnings, then the frame's error ("!" included).
  std::vector<Message> messages;

  std::uint64_t length = 0;     // bases of the given strand, residues, or atoms
  std::uint64_t uncertain = 0;  // occurrences of uncertain codes, both strands counted
  // The weights rounded to three decimals as the window rounds them (from
  // the exact decimal sum where there is one), so that they sort, total and
  // print as shown; NaN when the window would show none.
  double weight = kNoWeight;
  double minWeight = kNoWeight, maxWeight = kNoWeight;  // the range over the uncertain codes' meanings

  // InputText as the branch left it (the formula without hyphens, for the
  // composition title); empty for sequences, which are never held whole.
  std::string inputText;
  // The parsed record, as the window's composition table reads it.
  TRecord record;
  // A double strand's first strand alone, kept with the record: the
  // masses of the duplex are counted from it.
  TNucleotide firstStrand;
  // The masses asked for by the run's settings, made once and then only
  // read; none when none were asked for. Held apart, so that a row of a run
  // without masses stays small.
  std::shared_ptr<const TRowMasses> masses;
  // Its masses, or empty ones.
  const TRowMasses& Masses() const;
  // The lab figures asked for, held apart in the same way.
  std::shared_ptr<const TRowFigures> figures;
  const TRowFigures& Figures() const;
};

// The masses and figures of a row that has none, read without a call.
inline const TRowMasses kNoRowMasses{};
inline const TRowFigures kNoRowFigures{};
inline const TRowMasses& TBatchRow::Masses() const { return masses != nullptr ? *masses : kNoRowMasses; }
inline const TRowFigures& TBatchRow::Figures() const { return figures != nullptr ? *figures : kNoRowFigures; }

// "Nothing to weigh: the record is empty" and its sibling for a formula
// without any element symbol.
std::string EmptyRecordMessage(MoleculeKind kind);

// Fills the rest of a row whose id and messages so far are set: its numbers
// as the window would show them, the frame's error and the empty-record
// message when nothing was there to weigh. The row may be one filled before
// (its id and messages given again): every other field is set anew.
void FillRow(TWeighing&& weighing, MoleculeKind kind, std::size_t input, bool keepRecord, TBatchRow& row);

}  // namespace ponderon
