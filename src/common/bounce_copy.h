// A copy runs some three times slower when its destination lies 1 to 63
// bytes past the source's offset in a page (the kernel's copy of a file's
// pages included). Such reads of a regular file go through a block half a
// page past the file's offset, and are copied from there, half a page back:
// both copies stay clear of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ponderon {

class TBounceBlock {
public:
  // The most bytes one read through the block takes.
  static constexpr std::size_t kSize = std::size_t{1} << 18;
  // Reads smaller than this go straight into their destination.
  static constexpr std::size_t kPageSize = 4096;

  // Whether a read of the file from `offset` into `data` is one of the
  // slow ones.
  static bool Slow(const char* data, std::uint64_t offset);
  // Where in the block a read from `offset` goes.
  char* For(std::uint64_t offset);

private:
  std::unique_ptr<char[]> block_;
};

}  // namespace ponderon
