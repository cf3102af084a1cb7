#include "app/sequence_file_text.h"

#include <cstdint>
#include <cstdio>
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

std::string SizeText(std::uint64_t bytes) {
  if (bytes < 1000) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  static constexpr const char* kUnits[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(bytes) / 1000.0;
  std::size_t unit = 0;
  // What would round to 1000 of a unit is 1.0 of the next.
  while (value >= 999.5 && unit + 1 < std::size(kUnits)) {
    value /= 1000.0;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, value < 99.95 ? "%.1f %s" : "%.0f %s", value, kUnits[unit]);
  return text;
}

namespace {

// Where a text too large for a box can go.
const char* const kTablePointer =
    " Extras, \"Weigh every record of a file\u2026\" weighs a file of any size, record by record.";

}  // namespace

std::string BoxTooLargeMessage(const std::string& fileName, std::optional<std::uint64_t> size,
                               std::uint64_t limit) {
  const std::string most = SizeText(limit);
  const std::string what =
      size ? "\"" + fileName + "\" is " + SizeText(*size) + ", more than the " + most +
                 " of text a sequence box holds."
           : "\"" + fileName + "\" holds more than the " + most + " of text a sequence box holds.";
  return what + kTablePointer;
}

std::string PasteTooLargeMessage(std::uint64_t size, std::uint64_t limit) {
  return "With the text pasted the box would hold " + SizeText(size) + ", more than the " + SizeText(limit) +
         " of text a sequence box holds." + kTablePointer;
}

}  // namespace ponderon
