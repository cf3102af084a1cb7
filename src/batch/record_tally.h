// One record on its way through a run: its pieces joined, scanned and counted
// as the window's branch reads, scans and counts a sequence box, then weighed
// by the window's own branch into a result row.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "batch/batch_types.h"
#include "common/sequence_scan.h"
#include "nucleotide/nucleotide_counter.h"
#include "protein/protein_counter.h"

namespace ponderon {

// Removes every line break (CR and LF) from data[0..size) in place, joining
// the lines of a record; returns the size left.
std::size_t JoinLines(char* data, std::size_t size);

class TRecordTally {
public:
  explicit TRecordTally(const TBatchSettings& settings);

  // The next piece of the record, its line breaks still in it; changed in
  // place. With `defer`, a sequence piece is only joined and scanned and its
  // bytes are kept, to be counted when the tally is merged in order (for
  // codes whose cutting depends on where a piece starts).
  void Add(char* data, std::size_t size, bool defer = false);
  // Takes over a tally of the pieces right after this one's.
  void Merge(TRecordTally&& later);
  // Ready for the next record.
  void Reset();
  // Whether pieces counted apart can be merged, so that they need no defer.
  bool CanMerge() const;

  // The row for the whole record, weighed by the branch of its kind.
  TBatchRow Finish(const TReferenceTables& tables, std::string id, std::size_t input);

private:
  void Count(char* data, std::size_t size);
  // Counts the deferred bytes.
  void Flush();

  const TBatchSettings* settings_;
  TLetterScan scan_;
  std::optional<TNucleotideCounter> nucleotide_;
  std::optional<TProteinCounter> protein_;
  std::string text_;  // a formula, or the deferred bytes of a sequence
};

// "Nothing to weigh: the record is empty" and its sibling for a formula
// without any element symbol.
std::string EmptyRecordMessage(MoleculeKind kind);

}  // namespace ponderon
