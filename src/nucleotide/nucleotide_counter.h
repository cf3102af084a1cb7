// Normalising and counting a strand piece by piece (lower case, t to u, the
// derived second strand, first-occurrence order), so that the window's box
// and a genome streamed from a file are counted by the same code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/byte_tally.h"
#include "common/options.h"

namespace ponderon {

struct TNucleotide;
struct TStrandType;

using TByteMap = std::array<unsigned char, 256>;

// The complement of each byte for a strand kind ("DNA", "RNA", ...); 0 marks
// a byte that has none and is dropped from the second strand.
TByteMap ComplementMap(std::string_view kind);

// Fills the record with one entry per byte of `order`, its count from
// `counts`. Returns false, with the record reset to no entries, when a count
// would not fit the record's 32-bit counts.
bool FillEntries(const TByteCounts& counts, const std::vector<unsigned char>& order, TNucleotide& nucleotide);

class TNucleotideCounter {
public:
  TNucleotideCounter(const TStrandType& strand, const TOptions& options);

  // Normalises data[0..size) in place, as the next piece of the strand, and
  // counts it.
  void Add(char* data, std::size_t size);
  // Adds the counts of a counter that went over the pieces right after this
  // one's.
  void Merge(const TNucleotideCounter& later) { strand_.Merge(later.strand_); }
  void Reset() { strand_.Reset(); }

  // The bases of the strand as given, the second strand not included.
  std::uint64_t Length() const { return strand_.Size(); }
  // How often each byte occurs in the strand as folded, in the order of first
  // occurrence.
  const TByteTally& Strand() const { return strand_; }

  // Fills the record with the counts of the whole sequence (the strand, then
  // for a double strand its complement), in first-occurrence order. Returns
  // false, with the record reset to no entries, when a count would not fit
  // the record's 32-bit counts.
  bool Fill(TNucleotide& nucleotide) const;
  // The same for the first strand alone.
  bool FillStrand(TNucleotide& nucleotide) const;

private:
  TByteMap fold_{};
  TByteMap complement_{};
  bool folds_ = false;
  bool double_ = false;
  TByteTally strand_;
};

}  // namespace ponderon
