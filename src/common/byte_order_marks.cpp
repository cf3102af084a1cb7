#include "common/byte_order_marks.h"

#include <string>

#include "common/prefixed_source.h"
#include "common/utf16_source.h"

namespace ponderon {

std::unique_ptr<TByteSource> WithoutByteOrderMark(std::unique_ptr<TByteSource> bytes, std::size_t readSize) {
  // Only as many bytes as the mark that the first ones may begin: a pipe
  // that brings a short record and waits is not kept waiting.
  std::string start = Peek(*bytes, 1);
  // Every byte-order mark begins with one of these.
  if (start.size() == 1 && static_cast<unsigned char>(start[0]) >= 0xEF) start += Peek(*bytes, 1);
  const auto b = [&start](std::size_t i) { return static_cast<unsigned char>(start[i]); };
  if (start.size() == 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF)))
    return Utf16AsUtf8(std::move(bytes), b(0) == 0xFE, readSize);
  if (start.size() == 2 && b(0) == 0xEF && b(1) == 0xBB) {
    const std::string third = Peek(*bytes, 1);
    if (third.size() == 1 && static_cast<unsigned char>(third[0]) == 0xBF) return bytes;
    start += third;
  }
  return Prefixed(std::move(bytes), std::move(start));
}

}  // namespace ponderon
