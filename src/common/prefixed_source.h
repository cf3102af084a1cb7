// Looking at the first bytes of a source (for the magic of a compression or
// a byte-order mark) and handing them on after all.
#pragma once

#include <memory>
#include <string>

#include "common/byte_source.h"

namespace ponderon {

// Up to `count` bytes from the start of `source` (a pipe may deliver them one
// at a time); fewer only at its end.
std::string Peek(TByteSource& source, std::size_t count);

// `source` with `start`, the bytes already read from it, in front.
std::unique_ptr<TByteSource> Prefixed(std::unique_ptr<TByteSource> source, std::string start);

}  // namespace ponderon
