#include "common/read_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "common/byte_source.h"

namespace ponderon {

bool WaitReadable(int fd, int timeoutMs, const std::atomic<bool>* cancel) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (cancel != nullptr && cancel->load()) throw TReadCancelled{};
    int slice = cancel != nullptr ? kCancelSliceMs : timeoutMs;
    if (timeoutMs >= 0) {
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
              .count();
      const int left = timeoutMs - static_cast<int>(std::min<long long>(waited, timeoutMs));
      if (left <= 0) return false;
      slice = std::min(slice, left);
    }
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, slice);
    // An error or a hang-up is for read to report.
    if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
  }
}

}  // namespace ponderon
