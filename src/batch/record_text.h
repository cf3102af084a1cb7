// The small rules of record text the readers share: where a line ends, the
// id of a header line, and how much of a long header is kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "batch/record_reader.h"
#include "common/line_breaks.h"

namespace ponderon {

// Only the first word of a header matters: the rest of a long line is read
// past without being kept, once enough of it is there to hold the longest id.
inline constexpr std::size_t kHeaderCap = 2 * kIdCap;
// A formula a line: a longer line is no formula anyone typed.
inline constexpr std::size_t kFormulaLineCap = std::size_t{1} << 20;

// Whether a line ends right before bytes[at]. Inline: the readers ask it of
// every record start.
inline bool EndsLine(const std::string& bytes, std::size_t at) {
  if (at == 0) return false;
  const char c = bytes[at - 1];
  if (c == '\n' || c == '\r') return true;
  return at >= 3 && LineBreakAt(bytes, at - 3) == 3;
}

struct TId {
  std::string id;
  bool cut = false;
};

// The first word of a header; `capped` when the header was longer than what
// was kept of it.
TId IdOf(std::string_view header, bool capped);
// The same id written into `id` where it will stay; true when it was cut.
bool TakeId(std::string_view header, bool capped, std::string& id);

// The id of a header line from bytes[from] on, and where the line ends,
// found in one pass over the id when the line ends within the chunk and
// its blanks and id take fewer than kIdCap bytes: the id is then never cut.
// Nothing for any other header, which takes TakeId's way.
struct TShortHeader {
  std::size_t idBegin = 0, idEnd = 0;
  std::size_t stop = 0;  // the line break's first byte
};
std::optional<TShortHeader> FindShortHeader(const std::string& bytes, std::size_t from);

// Appends what the cap leaves room for of bytes[from, to) to `header`.
void KeepHeader(std::string& header, const std::string& bytes, std::size_t from, std::size_t to);

// A header line that ends at bytes[to], from bytes[from] on, after what was
// kept of it from chunks before: the text to take its id from, and whether
// it was longer than what is kept.
struct THeaderText {
  std::string_view text;
  bool capped = false;
};
THeaderText EndedHeader(std::string& kept, const std::string& bytes, std::size_t from, std::size_t to);

}  // namespace ponderon
