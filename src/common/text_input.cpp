#include "common/text_input.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/byte_order_marks.h"
#include "common/compressions.h"
#include "common/file_source.h"
#include "common/prefixed_source.h"
#include "common/utf8.h"

namespace ponderon {
namespace {

// No NUL byte among this many bytes of text at its start: a text, not a
// binary file.
constexpr std::uint64_t kBinaryCheckBytes = std::uint64_t{1} << 16;

}  // namespace

std::unique_ptr<TByteSource> OpenBytes(const std::string& path, const std::atomic<bool>* cancel,
                                       std::size_t readSize) {
  if (readSize == 0) readSize = kReadSize;
  std::unique_ptr<TByteSource> file = OpenFile(path, cancel, readSize);
  // Only as many bytes as the magic that the first one may begin: a pipe
  // that brings a short record and waits is not kept waiting.
  std::string start = Peek(*file, 1);
  const std::size_t magic = MagicLength(start);
  if (magic > 1) start += Peek(*file, magic - 1);
  if (const TCompression* compression = CompressionOf(start))
    return compression->make(*compression, path, std::move(file), start, readSize);
  return Prefixed(std::move(file), std::move(start));
}

TTextInput::TTextInput(const std::string& path, TTextRules rules)
    : path_(path),
      rules_(rules),
      size_(FileSize(path)),
      source_(WithoutByteOrderMark(OpenBytes(path, rules.cancel, rules.readSize),
                                   rules.readSize != 0 ? rules.readSize : kReadSize)) {}

TTextInput::~TTextInput() = default;

std::uint64_t TTextInput::BytesConsumed() const { return source_->BytesConsumed(); }

std::size_t TTextInput::Fill(std::string& text, std::size_t size) {
  size = std::max<std::size_t>(size, 4);
  const std::size_t start = text.size();
  text.resize(start + size);
  std::size_t got = std::min(carry_.size(), size);
  std::memcpy(text.data() + start, carry_.data(), got);
  carry_.erase(0, got);
  // Input that comes slowly is handed on a while after its first byte came.
  const bool handsOver = rules_.handOverMilliseconds > 0;
  std::chrono::steady_clock::time_point firstByte = std::chrono::steady_clock::now();
  const auto whole = [&] { return got > OpenCharacterTail(std::string_view(text.data() + start, got)); };
  while (got < size && !ended_) {
    // A piece handed on holds a whole character at least: only the end is
    // an empty piece.
    if (handsOver && whole()) {
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - firstByte)
              .count();
      if (waited >= rules_.handOverMilliseconds ||
          !source_->Ready(rules_.handOverMilliseconds - static_cast<int>(waited)))
        break;
    }
    const std::size_t n = source_->Read(text.data() + start + got, size - got);
    if (n == 0) ended_ = true;
    if (got == 0) firstByte = std::chrono::steady_clock::now();
    got += n;
  }
  std::size_t length = got;
  if (!ended_) {
    // The start of a character that goes on in the next piece waits for it.
    const std::size_t tail = OpenCharacterTail(std::string_view(text.data() + start, got));
    carry_.insert(0, text.data() + start + got - tail, tail);
    length -= tail;
  }
  text.resize(start + length);
  if (rules_.refuseBinary && checked_ < kBinaryCheckBytes) {
    const std::size_t look =
        static_cast<std::size_t>(std::min<std::uint64_t>(length, kBinaryCheckBytes - checked_));
    if (std::memchr(text.data() + start, '\0', look) != nullptr) throw FileError(path_, kBinaryFileReason);
    checked_ += look;
  }
  return length;
}

std::string ReadText(const std::string& path, TTextRules rules) {
  TTextInput input(path, rules);
  std::string text;
  if (input.Size()) text.reserve(static_cast<std::size_t>(*input.Size()));
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  while (input.Fill(text, kPiece) > 0) {
  }
  return text;
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  if (path == kStandardInput) return std::nullopt;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

std::size_t OpenCharacterTail(std::string_view text) {
  const std::size_t n = text.size();
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto c = static_cast<unsigned char>(text[n - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    return Utf8Length(c) > back ? back : 0;
  }
  return 0;
}

}  // namespace ponderon
