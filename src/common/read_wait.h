// Waiting for a pipe or a terminal to bring bytes, with a cancel flag that
// another thread may set.
#pragma once

#include <atomic>

namespace ponderon {

// How long a wait for input runs before it looks at the cancel flag again.
inline constexpr int kCancelSliceMs = 50;

// Whether `fd` has bytes or its end within `timeoutMs` (-1: however long it
// takes), looking at `cancel` every slice. Throws TReadCancelled once it is
// set.
bool WaitReadable(int fd, int timeoutMs, const std::atomic<bool>* cancel);

}  // namespace ponderon
