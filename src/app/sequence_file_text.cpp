#include "app/sequence_file_text.h"

#include <cstdint>
#include <cstring>

namespace ponderon {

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
