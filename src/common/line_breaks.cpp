#include "common/line_breaks.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ponderon {
namespace {

bool IsSeparatorAt(std::string_view text, std::size_t i) {
  return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == kSeparatorLead &&
         static_cast<unsigned char>(text[i + 1]) == 0x80 &&
         (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9);
}

constexpr std::size_t kCandidateBlock = 16;

// Bit k is set when p[k] may begin a line break, for k below kCandidateBlock.
std::uint32_t Candidates(const unsigned char* p) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i breaks =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
  const __m128i lead = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(kSeparatorLead)));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(breaks, lead)));
#else
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < kCandidateBlock; ++k)
    mask |= static_cast<std::uint32_t>(MayBeginLineBreak(p[k])) << k;
  return mask;
#endif
}

// Whether any of p[0..size) may begin a line break, size a multiple of
// kCandidateBlock.
bool AnyCandidate(const unsigned char* p, std::size_t size) {
#if defined(__SSE2__)
  __m128i hits = _mm_setzero_si128();
  for (std::size_t k = 0; k < size; k += kCandidateBlock) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    hits = _mm_or_si128(
        hits, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(kSeparatorLead))));
  }
  return _mm_movemask_epi8(hits) != 0;
#else
  for (std::size_t k = 0; k < size; k += kCandidateBlock)
    if (Candidates(p + k) != 0) return true;
  return false;
#endif
}

}  // namespace

std::size_t LineBreakAt(std::string_view text, std::size_t i, bool separators) {
  if (i >= text.size()) return 0;
  const char c = text[i];
  if (c == '\n') return 1;
  if (c == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  return separators && IsSeparatorAt(text, i) ? 3 : 0;
}

std::size_t FindLineBreak(std::string_view text, std::size_t from, bool separators) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = from;
  // A block's bytes that may begin a break, one bit each, in one go: the
  // lowest bit is the next candidate, so that a short line costs a block or
  // two and no byte-by-byte search.
  const auto first = [&](std::size_t start, std::uint32_t candidates) {
    for (; candidates != 0; candidates &= candidates - 1) {
      const std::size_t at = start + static_cast<std::size_t>(std::countr_zero(candidates));
      if (LineBreakAt(text, at, separators) != 0) return at;
    }
    return n;
  };
  // Long runs without a candidate go four blocks at a time.
  constexpr std::size_t kRun = 4 * kCandidateBlock;
  while (i + kRun <= n && !AnyCandidate(p + i, kRun)) i += kRun;
  for (; i + kCandidateBlock <= n; i += kCandidateBlock)
    if (const std::size_t at = first(i, Candidates(p + i)); at != n) return at;
  // The rest of a text of a block or more: the block that ends with it, its
  // bytes before `i` left out.
  if (i < n && n >= kCandidateBlock) {
    const std::size_t start = n - kCandidateBlock;
    return first(i, Candidates(p + start) >> (i - start));
  }
  for (; i < n; ++i)
    if (MayBeginLineBreak(p[i]) && LineBreakAt(text, i, separators) != 0) return i;
  return n;
}

namespace {

// Bit k is set when p[in + k] may begin a line break, for the `window`
// bytes from p[in] on (a block, or the rest of the text when shorter).
std::uint32_t CandidatesAt(const unsigned char* p, std::size_t size, std::size_t in, std::size_t& window) {
  if (in + kCandidateBlock <= size) {
    window = kCandidateBlock;
    return Candidates(p + in);
  }
  window = size - in;
  // The block that ends with the text, its bytes before `in` left out.
  if (size >= kCandidateBlock)
    return Candidates(p + size - kCandidateBlock) >> (in - (size - kCandidateBlock));
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < window; ++k)
    mask |= static_cast<std::uint32_t>(MayBeginLineBreak(p[in + k])) << k;
  return mask;
}

}  // namespace

std::size_t RemoveLineBreaks(char* data, std::size_t size) {
  // One pass a block at a time: the bytes up to the next one that may begin
  // a break move down over the breaks removed so far. Every byte from `in`
  // on is as given, so that a break is recognised there as in the text.
  const std::string_view text(data, size);
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < size) {
    std::size_t window = 0;
    const std::uint32_t candidates = CandidatesAt(p, size, in, window);
    const std::size_t plain =
        candidates == 0 ? window : static_cast<std::size_t>(std::countr_zero(candidates));
    if (out != in) {
      if (plain == kCandidateBlock)
        std::memmove(data + out, data + in, kCandidateBlock);
      else
        std::memmove(data + out, data + in, plain);
    }
    in += plain;
    out += plain;
    if (plain == window) continue;
    const std::size_t length = LineBreakAt(text, in);
    if (length == 0) {
      data[out++] = data[in++];
      continue;
    }
    // A CR LF is two breaks of one byte here, so that a CR at the end of one
    // piece and the LF that starts the next go the same way.
    in += text[in] == '\r' ? 1 : length;
  }
  return out;
}

std::size_t TLineEndNormaliser::Normalise(char* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t in = 0;
  if (afterCarriageReturn_ && data[0] == '\n') in = 1;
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

void NormaliseLineEnds(std::string& text) {
  TLineEndNormaliser normaliser;
  text.resize(normaliser.Normalise(text.data(), text.size()));
}

}  // namespace ponderon
