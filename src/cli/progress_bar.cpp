#include "cli/progress_bar.h"

#include <cstdio>

namespace ponderon {

std::string ProgressLine(std::uint64_t read, std::uint64_t total, int width) {
  char text[128];
  const double readMb = static_cast<double>(read) / 1e6;
  if (total == 0) {
    std::snprintf(text, sizeof text, "%.1f MB read", readMb);
    return text;
  }
  if (read > total) read = total;
  const int filled = static_cast<int>(static_cast<double>(read) * width / static_cast<double>(total));
  const int percent = static_cast<int>(static_cast<double>(read) * 100 / static_cast<double>(total));
  std::string bar = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                    std::string(static_cast<std::size_t>(width - filled), '.') + "]";
  std::snprintf(text, sizeof text, " %3d%%  %.1f of %.1f MB", percent, readMb,
                static_cast<double>(total) / 1e6);
  return bar + text;
}

void TProgressBar::Update(std::uint64_t read, std::uint64_t total) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(shown_ ? 100 : 300)) return;
  last_ = now;
  std::fprintf(stderr, "\r%s\x1b[K", ProgressLine(read, total).c_str());
  std::fflush(stderr);
  shown_ = true;
}

void TProgressBar::Clear() {
  if (!shown_) return;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace ponderon
