// 10^0 to 10^19: every power of ten that 64 bits hold.
#pragma once

#include <array>
#include <cstdint>

namespace ponderon {

inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

}  // namespace ponderon
