// A progress bar on standard error while a run reads its files: bytes read
// of the total, drawn only when standard error is a terminal, from the
// third of a second on (a short run shows none) and at most ten times a
// second.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace ponderon {

// "[#######.............]  35%  35.0 of 100.0 MB", or "12.3 MB read" when the
// total is not known; `width` is the bar's width in characters.
std::string ProgressLine(std::uint64_t read, std::uint64_t total, int width = 30);

class TProgressBar {
public:
  explicit TProgressBar(bool enabled) : enabled_(enabled), last_(std::chrono::steady_clock::now()) {}
  // Redraws when the last drawing is old enough.
  void Update(std::uint64_t read, std::uint64_t total);
  // Removes the bar, so that a message or the end starts on a clean line.
  void Clear();

private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace ponderon
