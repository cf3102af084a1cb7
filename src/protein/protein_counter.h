// Folding, cutting and counting a protein sequence piece by piece, so that
// the window's box and a proteome streamed from a file are counted by the
// same code. A group of three letters may straddle two pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/byte_tally.h"
#include "common/options.h"

namespace ponderon {

struct TCodeKind;

// One distinct code with its number of occurrences, before that number is
// checked against the record's 32-bit counts.
struct TCodeTally {
  std::string Code;
  std::uint64_t Count = 0;
};
// In the order in which each code first occurs.
using TCodeTallies = std::vector<TCodeTally>;

class TProteinCounter {
public:
  TProteinCounter(const TCodeKind& codeKind, const TOptions& options);

  // Folds data[0..size) in place as the next piece of the sequence (three-
  // letter folding, capital, small, small per complete group of three,
  // whenever the kind differs from "1-letter code", otherwise upper case
  // under options.AminoAcidLC and nothing at all without it) and counts its
  // codes: three bytes each for "3-letters code" (fewer at the end), one byte
  // each for any other kind. The bytes of a group still open at the end of
  // the piece are left in small letters there.
  void Add(char* data, std::size_t size);

  // Whether Merge may be used: only when neither folding nor cutting depends
  // on the position of a piece, that is for "1-letter code".
  bool CanMerge() const { return !threeFold_; }
  // Adds the counts of a counter that went over the pieces right after this
  // one's (CanMerge only).
  void Merge(const TProteinCounter& later) {
    bytes_.Merge(later.bytes_);
    length_ += later.length_;
  }
  void Reset();

  // The bytes of the sequence so far.
  std::uint64_t Length() const { return length_; }
  // Every code counted, a trailing group of one or two bytes included.
  TCodeTallies Tallies() const;

private:
  void CountGroup(const unsigned char* group);
  void CountOther(const unsigned char* code, std::size_t length);

  bool threeFold_ = false;
  bool threeCut_ = false;
  bool upper_ = false;
  std::uint64_t length_ = 0;
  std::string carry_;  // the bytes of an open group of three, as given

  TByteTally bytes_;  // one-byte codes
  // Three-byte codes: a folded group of letters (capital, small, small)
  // indexes a direct table by the low five bits of each byte; anything else
  // goes to a small hash map keyed by its bytes and length. `order_` keeps
  // each key as first seen: direct keys are below kDirect, the others carry
  // their length from bit 24 up.
  std::vector<std::uint64_t> direct_;
  std::unordered_map<std::uint32_t, std::uint64_t> other_;
  std::vector<std::uint32_t> order_;
};

}  // namespace ponderon
