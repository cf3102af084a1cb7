// Numbers as the files the program writes hold them: rounded half away from
// zero on the shortest digits that read back as the value, "." as the
// decimal point and no grouping. The Put functions write into a buffer of
// kNumberRoom bytes and return the end, so that a row of numbers goes out
// in one piece.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ponderon {

// The most a number takes as text: the digits of the largest double, a
// sign, the point and up to 16 decimals.
inline constexpr std::size_t kNumberRoom = 448;

inline char* PutCount(std::uint64_t n, char* at) { return std::to_chars(at, at + 24, n).ptr; }
// Three decimals; nothing for a value that is not finite.
char* PutWeight(double weight, char* at);
// `places` decimals (at most 16); nothing for a value that is not finite.
char* PutFixed(double value, int places, char* at);

// A weight as the output writes it; empty when there is none.
std::string WeightText(double weight);
// `value` with `places` decimals as the output writes it; empty when it is
// not finite.
std::string DecimalText(double value, int places);

}  // namespace ponderon
