#include "common/bounce_copy.h"

namespace ponderon {
namespace {

constexpr std::size_t kSlowCopyReach = 64;

}  // namespace

bool TBounceBlock::Slow(const char* data, std::uint64_t offset) {
  const std::uint64_t past = (reinterpret_cast<std::uintptr_t>(data) - offset) % kPageSize;
  return past != 0 && past < kSlowCopyReach;
}

char* TBounceBlock::For(std::uint64_t offset) {
  if (!block_) block_ = std::make_unique<char[]>(kSize + 2 * kPageSize);
  const auto start = reinterpret_cast<std::uintptr_t>(block_.get());
  const std::uintptr_t aligned = (start + kPageSize - 1) / kPageSize * kPageSize;
  return block_.get() + (aligned - start) + (offset + kPageSize / 2) % kPageSize;
}

}  // namespace ponderon
