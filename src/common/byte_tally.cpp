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
    // The bytes new to the tally go to a list of their own first, so that
    // the loop keeps the order's vector out of its way; each byte is written
    // there and kept only when new (one slot more for the last write).
    std::array<unsigned char, 257> fresh;
    std::size_t freshCount = 0;
    for (std::size_t k = 0; k < size; ++k) {
      const unsigned char b = data[k];
      fresh[freshCount] = b;
      freshCount += totals_[b]++ == 0 ? 1U : 0U;
    }
    order_.insert(order_.end(), fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(freshCount));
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
      if (totals_[b] == 0) {
        fresh[b] = true;
        ++freshCount;
      }
      totals_[b] += block[b];
    }
    for (std::size_t k = 0; freshCount > 0 && k < n; ++k) {
      if (!fresh[data[k]]) continue;
      fresh[data[k]] = false;
      --freshCount;
      order_.push_back(data[k]);
    }
    data += n;
    size -= n;
  }
}

void TByteTally::Merge(const TByteTally& later) {
  for (const unsigned char b : later.order_) {
    if (totals_[b] == 0) order_.push_back(b);
    totals_[b] += later.totals_[b];
  }
  size_ += later.size_;
}

void TByteTally::Reset() {
  for (const unsigned char b : order_) totals_[b] = 0;
  order_.clear();
  size_ = 0;
}

}  // namespace ponderon
