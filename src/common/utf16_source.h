// UTF-16 text (after its byte-order mark) turned into UTF-8.
#pragma once

#include <cstddef>
#include <memory>

#include "common/byte_source.h"

namespace ponderon {

// The UTF-8 of the UTF-16 text of `source`, read `readSize` bytes at a time.
// A lone surrogate or an odd byte at the end becomes U+FFFD, as a text
// editor shows it.
std::unique_ptr<TByteSource> Utf16AsUtf8(std::unique_ptr<TByteSource> source, bool bigEndian,
                                         std::size_t readSize);

}  // namespace ponderon
