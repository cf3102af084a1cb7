// The steps of every progress bar of the program.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ponderon {

inline constexpr int kProgressSteps = 1000;

// How many of kProgressSteps `done` of `total` makes; all of them when the
// total is not known (0).
constexpr int ProgressStep(std::uint64_t done, std::uint64_t total) {
  if (total == 0) return kProgressSteps;
  return static_cast<int>(std::min<std::uint64_t>(kProgressSteps, done * kProgressSteps / total));
}

}  // namespace ponderon
