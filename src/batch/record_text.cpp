#include "batch/record_text.h"

#include <algorithm>
#include <array>

#include "common/ascii.h"
#include "common/line_breaks.h"
#include "common/number_format.h"
#include "common/text_input.h"

namespace ponderon {

namespace {

// What a byte of a header's first word may be.
enum class TIdByte : unsigned char { Word, Blank, BreakLead };
constexpr std::array<TIdByte, 256> kIdBytes = [] {
  std::array<TIdByte, 256> bytes{};
  for (unsigned c = 0; c < 256; ++c) {
    if (IsBlankOrTab(static_cast<char>(c)))
      bytes[c] = TIdByte::Blank;
    else if (MayBeginLineBreak(static_cast<unsigned char>(c)))
      bytes[c] = TIdByte::BreakLead;
  }
  return bytes;
}();

TIdByte IdByte(char c) { return kIdBytes[static_cast<unsigned char>(c)]; }

}  // namespace

// The first word of a header; `capped` when the header was longer than what
// was kept of it.
bool TakeId(std::string_view header, bool capped, std::string& id) {
  std::size_t start = 0;
  while (start < header.size() && IdByte(header[start]) == TIdByte::Blank) ++start;
  std::size_t end = start;
  while (end < header.size() && IdByte(header[end]) != TIdByte::Blank) ++end;
  id.assign(header.data() + start, end - start);
  if (id.size() <= kIdCap && !(capped && end == header.size())) return false;
  id.resize(std::min(id.size(), kIdCap));
  id.resize(id.size() - OpenCharacterTail(id));
  return true;
}

TId IdOf(std::string_view header, bool capped) {
  TId id;
  id.cut = TakeId(header, capped, id.id);
  return id;
}

std::optional<TShortHeader> FindShortHeader(const std::string& bytes, std::size_t from) {
  const std::size_t limit = std::min(bytes.size(), from + kIdCap);
  // The bytes are read through a pointer of their own: they do not change
  // while the id is looked for.
  const char* const data = bytes.data();
  std::size_t at = from;
  while (at < limit && IdByte(data[at]) == TIdByte::Blank) ++at;
  const std::size_t idBegin = at;
  for (;;) {
    while (at < limit && IdByte(data[at]) == TIdByte::Word) ++at;
    if (at == limit || IdByte(data[at]) == TIdByte::Blank) break;
    // A header's line most often ends in a plain LF.
    if (data[at] == '\n' || LineBreakAt(bytes, at) != 0) return TShortHeader{idBegin, at, at};
    ++at;
  }
  if (at == limit) return std::nullopt;
  const std::size_t stop = FindLineBreak(bytes, at);
  if (stop == bytes.size()) return std::nullopt;
  return TShortHeader{idBegin, at, stop};
}

// Appends what the cap leaves room for of bytes[from, to) to `header`.
void KeepHeader(std::string& header, const std::string& bytes, std::size_t from, std::size_t to) {
  if (header.size() < kHeaderCap) header.append(bytes, from, std::min(to - from, kHeaderCap - header.size()));
}

// A header line that ends at bytes[to], from bytes[from] on, after what was
// kept of it from chunks before: the text to take its id from, and whether
// it was longer than what is kept.
THeaderText EndedHeader(std::string& kept, const std::string& bytes, std::size_t from, std::size_t to) {
  if (kept.empty()) {
    // The usual header, whole in its chunk, is read where it lies.
    const std::size_t size = std::min(to - from, kHeaderCap);
    return {std::string_view(bytes).substr(from, size), size >= kHeaderCap};
  }
  KeepHeader(kept, bytes, from, to);
  return {kept, kept.size() >= kHeaderCap};
}

}  // namespace ponderon
