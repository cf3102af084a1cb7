// The byte-order mark at the start of a text: UTF-8's is dropped, UTF-16's
// (either end first) turns the text into UTF-8.
#pragma once

#include <cstddef>
#include <memory>

#include "common/byte_source.h"

namespace ponderon {

// The text of `bytes` as UTF-8, without a byte-order mark at its start.
std::unique_ptr<TByteSource> WithoutByteOrderMark(std::unique_ptr<TByteSource> bytes, std::size_t readSize);

}  // namespace ponderon
