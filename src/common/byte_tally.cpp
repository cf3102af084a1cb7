#include "common/byte_tally.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ponderon {
namespace {

// Below this many bytes, counting byte by byte beats the histogram, whose
// eight sub-tables cost some 10 KB to clear and fold per call: a read, a
// protein, a line of a genome.
constexpr std::size_t kShort = 2048;

}  // namespace

void TByteTally::Add(const unsigned char* data, std::size_t size) {
  // The histogram runs block by block; after each block the bytes seen for
  // the first time are looked up in that block alone, which keeps the order
  // of first occurrence without a second pass over the text.
  constexpr std::size_t kBlock = std::size_t{1} << 18;
  size_ += size;
  if (size <= kShort) {
    AddShort(data, size);
    return;
  }
  while (size > 0) {
    const std::size_t n = std::min(size, kBlock);
    TByteCounts block{};
    AddByteCounts(data, n, block);

    std::array<bool, 256> fresh{};
    int freshCount = 0;
    for (std::size_t b = 0; b < 256; ++b) {
      if (block[b] == 0) continue;
      if (!listed_[b]) {
        fresh[b] = true;
        ++freshCount;
      }
      totals_[b] += block[b];
    }
    for (std::size_t k = 0; freshCount > 0 && k < n; ++k) {
      if (!fresh[data[k]]) continue;
      fresh[data[k]] = false;
      --freshCount;
      List(data[k]);
    }
    data += n;
    size -= n;
  }
}

void TByteTally::AddShort(const unsigned char* data, std::size_t size) {
  // Counted first, one increment a byte; then the bytes of values new to the
  // tally are found from the start of the piece, only as far as it takes to
  // account for every byte that no value listed before explains.
  std::size_t k = 0;
  for (; k + 8 <= size; k += 8)
    for (std::size_t j = 0; j < 8; ++j) ++totals_[data[k + j]];
  for (; k < size; ++k) ++totals_[data[k]];
  std::uint64_t unexplained = size_;
  for (const unsigned char b : Order()) unexplained -= totals_[b];
  for (std::size_t at = 0; unexplained > 0; ++at) {
    const unsigned char b = data[at];
    if (listed_[b]) continue;
    List(b);
    unexplained -= totals_[b];
  }
}

void TByteTally::Merge(const TByteTally& later) {
  for (const unsigned char b : later.Order()) {
    if (!listed_[b]) List(b);
    totals_[b] += later.totals_[b];
  }
  size_ += later.size_;
}

void TByteTally::Reset() {
  for (const unsigned char b : Order()) {
    totals_[b] = 0;
    listed_[b] = false;
  }
  listedCount_ = 0;
  size_ = 0;
}

}  // namespace ponderon
