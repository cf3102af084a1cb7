// How often each byte value occurs in a text read piece by piece, and the
// order in which each value first occurs: the counting under both sequence
// kinds, for a whole box as for a file streamed in chunks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/sequence_scan.h"

namespace ponderon {

class TByteTally {
public:
  // Counts data[0..size), after everything added before.
  void Add(const unsigned char* data, std::size_t size);
  // Adds the counts of a tally that went over the text right after this one's.
  void Merge(const TByteTally& later);
  void Reset();

  const TByteCounts& Totals() const { return totals_; }
  // The byte values present, in the order of their first occurrence.
  std::span<const unsigned char> Order() const { return {order_.data(), listedCount_}; }
  std::uint64_t Size() const { return size_; }

private:
  void AddShort(const unsigned char* data, std::size_t size);
  void List(unsigned char b) {
    listed_[b] = true;
    order_[listedCount_++] = b;
  }

  TByteCounts totals_{};
  // A value is listed once, so the 256 values fit.
  std::array<unsigned char, 256> order_{};
  std::size_t listedCount_ = 0;
  std::array<bool, 256> listed_{};  // the values in order_
  std::uint64_t size_ = 0;
};

}  // namespace ponderon
