#include "common/sequence_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/ascii.h"
#include "common/utf8.h"

namespace ponderon {

namespace {

#if defined(__SSE2__)
constexpr std::size_t kLetterBlock = 16;

// Bit k is set when p[k] is no letter, for k below kLetterBlock.
std::uint32_t NonLetters(const unsigned char* p) {
  // A letter, lower-cased, is 'a' to 'z': 0 to 25 once 'a' is taken away.
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i offset = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  const __m128i letters = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(25)), offset);
  return ~static_cast<std::uint32_t>(_mm_movemask_epi8(letters)) & 0xFFFFu;
}
#endif

}  // namespace

std::size_t FindNonLetter(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + kLetterBlock <= n; i += kLetterBlock)
    if (const std::uint32_t bad = NonLetters(p + i); bad != 0)
      return i + static_cast<std::size_t>(std::countr_zero(bad));
  // The rest of a text of a block or more: the block that ends with it, its
  // bytes before `i` left out.
  if (i < n && n >= kLetterBlock) {
    const std::size_t start = n - kLetterBlock;
    const std::uint32_t bad = NonLetters(p + start) >> (i - start);
    return bad != 0 ? i + static_cast<std::size_t>(std::countr_zero(bad)) : std::string_view::npos;
  }
#else
  // Blocks are tested without branches so that the usual all-letters text
  // runs at memory speed.
  constexpr std::size_t kBlock = 64;
  for (; i + kBlock <= n; i += kBlock) {
    unsigned bad = 0;
    for (std::size_t k = 0; k < kBlock; ++k)
      bad |= static_cast<unsigned char>((p[i + k] | 0x20) - 'a') >= 26 ? 1u : 0u;
    if (bad != 0) break;
  }
#endif
  for (; i < n; ++i)
    if (!IsLetter(static_cast<char>(p[i]))) return i;
  return std::string_view::npos;
}

namespace {

TBranchResult BadCharacter(std::uint64_t index, std::string character) {
  // A position past the 32-bit range cannot be reported as one.
  if (index >= kMaxCount) return TBranchResult::Frame(kSequenceTooLongMessage);
  return TBranchResult::InvalidCharacter(std::move(character), static_cast<int>(index + 1));
}

}  // namespace

std::size_t RemoveBlanks(char* data, std::size_t size) {
  // Most sequences hold no blank at all: find the first before moving bytes.
  const void* first = std::memchr(data, ' ', size);
  if (first == nullptr) return size;
  char* out = static_cast<char*>(const_cast<void*>(first));
  for (const char* in = out; in != data + size; ++in) {
    *out = *in;
    out += *in != ' ';
  }
  return static_cast<std::size_t>(out - data);
}

std::size_t TLetterScan::Add(char* data, std::size_t size, std::size_t letters) {
  size = letters + RemoveBlanks(data + letters, size - letters);
  if (!Failed()) {
    const std::string_view kept(data, size);
    const std::size_t bad = FindNonLetter(kept.substr(letters));
    if (bad != std::string_view::npos) {
      bad_ = length_ + letters + bad;
      character_ = CharacterAt(kept, letters + bad);
    }
  }
  length_ += size;
  return size;
}

void TLetterScan::Merge(const TLetterScan& later) {
  if (!Failed() && later.Failed()) {
    bad_ = length_ + later.bad_;
    character_ = later.character_;
  }
  length_ += later.length_;
}

std::optional<TBranchResult> TLetterScan::Result() const {
  if (!Failed()) return std::nullopt;
  return BadCharacter(bad_, character_);
}

TBranchResult Scanned(const TLetterScan& scan) {
  if (!scan.Failed()) return TBranchResult::Finished();
  return *scan.Result();
}

void AddByteCounts(const unsigned char* data, std::size_t size, TByteCounts& totals) {
  // Eight sub-tables, one per byte of a 64-bit word, so that runs of the same
  // byte do not wait on each other's increments. 32-bit counters keep them in
  // L1; they are folded into the totals before any of them can wrap.
  constexpr std::size_t kWays = 8;
  constexpr std::size_t kChunk = std::size_t{1} << 31;  // under 2^29 per counter
  if (size <= 256) {
    // Too short to repay clearing the sub-tables.
    for (std::size_t i = 0; i < size; ++i) ++totals[data[i]];
    return;
  }
  std::array<std::array<std::uint32_t, 256>, kWays> sub;
  while (size > 0) {
    for (auto& table : sub) table.fill(0);
    const std::size_t n = std::min(size, kChunk);
    std::size_t i = 0;
    for (; i + kWays <= n; i += kWays) {
      std::uint64_t word;
      std::memcpy(&word, data + i, sizeof word);
      ++sub[0][word & 0xFF];
      ++sub[1][(word >> 8) & 0xFF];
      ++sub[2][(word >> 16) & 0xFF];
      ++sub[3][(word >> 24) & 0xFF];
      ++sub[4][(word >> 32) & 0xFF];
      ++sub[5][(word >> 40) & 0xFF];
      ++sub[6][(word >> 48) & 0xFF];
      ++sub[7][word >> 56];
    }
    for (; i < n; ++i) ++sub[0][data[i]];
    for (std::size_t b = 0; b < 256; ++b)
      for (const auto& table : sub) totals[b] += table[b];
    data += n;
    size -= n;
  }
}

}  // namespace ponderon
