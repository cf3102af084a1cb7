// The bytes of a file or of standard input as they are, read through the
// descriptor.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "common/byte_source.h"

namespace ponderon {

// The name standard input goes by among the inputs.
inline constexpr const char* kStandardInput = "-";

// Opens `path` ("-" for standard input), each read taking at most
// `readSize` bytes. Throws FileError for a file that is missing, unreadable
// or a folder. With `cancel`, a read that waits for a pipe or a terminal
// looks at it every 50 ms and throws TReadCancelled once it is set.
std::unique_ptr<TByteSource> OpenFile(const std::string& path, const std::atomic<bool>* cancel,
                                      std::size_t readSize);

}  // namespace ponderon
