#include "app/sequence_file_text.h"

#include <cstdint>
#include <cstring>

namespace ponderon {

std::size_t TLineEndNormaliser::Normalise(char* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t in = 0;
  if (afterCarriageReturn_ && size > 0 && data[0] == '\n') in = 1;
  afterCarriageReturn_ = false;
  // Most text holds no CR at all: nothing moves before the first one.
  const void* first = std::memchr(data + in, '\r', size - in);
  if (first == nullptr) {
    if (in == 0) return size;
    std::memmove(data, data + in, size - in);
    return size - in;
  }
  std::size_t out = 0;
  for (; in < size; ++in) {
    if (data[in] == '\r') {
      data[out++] = '\n';
      if (in + 1 == size)
        afterCarriageReturn_ = true;
      else if (data[in + 1] == '\n')
        ++in;
    } else {
      data[out++] = data[in];
    }
  }
  return out;
}

std::size_t PieceLength(std::string_view bytes) {
  for (std::size_t i = bytes.size(); i-- > 1;)
    if (static_cast<unsigned char>(bytes[i]) < 0x80) return i;
  return 0;
}

bool IsAscii(std::string_view bytes) {
  // Eight bytes at a time: any high bit set.
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    high |= word;
  }
  for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
  return (high & 0x8080808080808080ull) == 0;
}

}  // namespace ponderon
