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

// The letters-only check of a sequence branch: the first other byte of
// `inputText` as an invalid character with its 1-based position, or the
// too-long message when that position is past the 32-bit range; nothing when
// the text holds letters only.
std::optional<TBranchResult> CheckLettersOnly(const std::string& inputText);

using TByteCounts = std::array<std::uint64_t, 256>;

// Adds how often each byte value occurs in data[0..size) to `totals`.
void AddByteCounts(const unsigned char* data, std::size_t size, TByteCounts& totals);

}  // namespace ponderon
