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

// A base of a strand counted, with its occurrences. Left uninitialised, so
// that a tally of a few bases does not clear room for all 256.
struct TBaseTally {
  unsigned char base;
  std::uint64_t count;
};

// Entries of a counted strand, at most one per byte value.
struct TBaseTallies {
  std::array<TBaseTally, 256> entries;  // entries[0..size)
  std::size_t size = 0;
};

// Fills the record with the entries in their order. Returns false, with the
// record reset to no entries, when a count would not fit the record's 32-bit
// counts.
bool FillEntries(const TBaseTallies& tallies, TNucleotide& nucleotide);

class TNucleotideCounter {
public:
  TNucleotideCounter(const TStrandType& strand, const TOptions& options);

  // Normalises data[0..size) in place, as the next piece of the strand, and
  // counts it.
  void Add(char* data, std::size_t size);
  // Counts data[0..size) as Add does, the bytes left as they are: the
  // counts are folded instead.
  void Count(const char* data, std::size_t size) {
    strand_.Add(reinterpret_cast<const unsigned char*>(data), size);
  }
  // Adds the counts of a counter that went over the pieces right after this
  // one's.
  void Merge(const TNucleotideCounter& later) { strand_.Merge(later.strand_); }
  void Reset() { strand_.Reset(); }

  // The bases of the strand as given, the second strand not included.
  std::uint64_t Length() const { return strand_.Size(); }
  // The counts of the whole sequence (the strand as folded, then for a
  // double strand its complement), in first-occurrence order.
  void Tally(TBaseTallies& tallies) const;
  // The same for the first strand alone.
  void TallyStrand(TBaseTallies& tallies) const;
  // Fills the record with Tally's entries. Returns false, with the record
  // reset to no entries, when a count would not fit the record's 32-bit
  // counts.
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
