// Pieces that both sequence branches share: the letters-only check that
// starts them and the byte histogram their counting runs on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/branch.h"

namespace ponderon {

inline constexpr const char* kSequenceTooLongMessage = "Sequence is too long to be counted";

// The largest count an entry of a parsed record can hold.
inline constexpr std::uint64_t kMaxCount = static_cast<std::uint64_t>(std::numeric_limits<int>::max());

// Index of the first byte outside A-Z and a-z, or npos.
std::size_t FindNonLetter(std::string_view text);

// Removes every blank (byte 32) from data[0..size) in place; returns the size
// left.
std::size_t RemoveBlanks(char* data, std::size_t size);

// The blank removal and letters-only check of a sequence read piece by piece:
// positions count across the pieces, as in the joined text.
class TLetterScan {
public:
  // Removes the blanks of data[0..size) in place and checks what is left;
  // returns the size left. Once a non-letter was found, later pieces are
  // only measured. The first `letters` bytes are known to be letters.
  std::size_t Add(char* data, std::size_t size, std::size_t letters = 0);
  // Takes over a scan that went over the pieces right after this one's.
  void Merge(const TLetterScan& later);
  void Reset() { *this = TLetterScan(); }

  bool Failed() const { return bad_ != kNone; }
  // Bytes kept so far, the letters and the first non-letter included.
  std::uint64_t Length() const { return length_; }
  // The letters-only check of a sequence branch: the first other byte as an
  // invalid character with its 1-based position, or the too-long message
  // when that position is past the 32-bit range; nothing when the text holds
  // letters only.
  std::optional<TBranchResult> Result() const;

private:
  static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t length_ = 0;
  std::uint64_t bad_ = kNone;  // 0-based position of the first non-letter
  std::string character_;
};

// The letters-only check's outcome as a branch result: the bad character, or
// nothing to report yet.
TBranchResult Scanned(const TLetterScan& scan);

using TByteCounts = std::array<std::uint64_t, 256>;

// Adds how often each byte value occurs in data[0..size) to `totals`.
void AddByteCounts(const unsigned char* data, std::size_t size, TByteCounts& totals);

}  // namespace ponderon
