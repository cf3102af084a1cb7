#include "common/text_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/ascii.h"
#include "common/decompressors.h"
#include "common/inflater.h"

namespace ponderon {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// No NUL byte among this many bytes of text at its start: a text, not a
// binary file.
constexpr std::uint64_t kBinaryCheckBytes = std::uint64_t{1} << 16;

// How long a wait for input runs before it looks at the cancel flag again.
constexpr int kCancelSliceMs = 50;

// Whether `fd` has bytes or its end within `timeoutMs` (-1: however long it
// takes), looking at `cancel` every slice.
bool WaitReadable(int fd, int timeoutMs, const std::atomic<bool>* cancel) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (cancel != nullptr && cancel->load()) throw TReadCancelled{};
    int slice = cancel != nullptr ? kCancelSliceMs : timeoutMs;
    if (timeoutMs >= 0) {
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
              .count();
      const int left = timeoutMs - static_cast<int>(std::min<long long>(waited, timeoutMs));
      if (left <= 0) return false;
      slice = std::min(slice, left);
    }
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, slice);
    // An error or a hang-up is for read to report.
    if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
  }
}

// A copy runs some three times slower, on the machines we measured, when its
// destination lies 1 to 31 bytes past the source's offset in a page (the
// kernel's copy of a file's pages included). Such reads of a regular file go
// through a block half a page past the file's offset, and are copied from
// there, half a page back: both copies stay clear of it.
constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kSlowCopyReach = 64;
constexpr std::size_t kBounceSize = std::size_t{1} << 18;

// Bytes straight from a file descriptor.
class TFileSource final : public TByteSource {
public:
  TFileSource(std::string path, int fd, bool owned, const std::atomic<bool>* cancel, std::size_t readSize)
      : path_(std::move(path)), fd_(fd), owned_(owned), cancel_(cancel), readSize_(readSize) {
    struct stat info {};
    // A regular file never keeps a read waiting; a pipe, a socket or a
    // terminal may.
    waits_ = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
  }
  ~TFileSource() override {
    if (owned_) ::close(fd_);
  }
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    if (waits_ && cancel_ != nullptr) WaitReadable(fd_, -1, cancel_);
    size = std::min(size, readSize_);
    char* into = data;
    if (!waits_ && size >= kPageSize && SlowCopyTo(data)) {
      into = Bounce();
      size = std::min(size, kBounceSize);
    }
    for (;;) {
      const ssize_t n = ::read(fd_, into, size);
      if (n >= 0) {
        if (into != data) std::memcpy(data, into, static_cast<std::size_t>(n));
        consumed_ += static_cast<std::uint64_t>(n);
        return static_cast<std::size_t>(n);
      }
      if (errno != EINTR) throw FileError(path_, Reason(errno));
    }
  }
  bool Ready(int timeoutMs) override { return !waits_ || WaitReadable(fd_, timeoutMs, cancel_); }
  std::uint64_t BytesConsumed() const override { return consumed_; }

private:
  // The file is read from where its bytes so far end (a file opened here
  // starts at 0; any other start only makes the guess wrong).
  bool SlowCopyTo(const char* data) const {
    const std::uint64_t past = (reinterpret_cast<std::uintptr_t>(data) - consumed_) % kPageSize;
    return past != 0 && past < kSlowCopyReach;
  }
  char* Bounce() {
    if (!bounce_) bounce_ = std::make_unique<char[]>(kBounceSize + 2 * kPageSize);
    const auto start = reinterpret_cast<std::uintptr_t>(bounce_.get());
    const std::uintptr_t aligned = (start + kPageSize - 1) / kPageSize * kPageSize;
    return bounce_.get() + (aligned - start) + (consumed_ + kPageSize / 2) % kPageSize;
  }

  std::string path_;
  int fd_;
  bool owned_;
  const std::atomic<bool>* cancel_;
  std::size_t readSize_;
  bool waits_ = false;
  std::uint64_t consumed_ = 0;
  std::unique_ptr<char[]> bounce_;
};

// A source whose first bytes were already read, to look at them.
class TPrefixedSource final : public TByteSource {
public:
  TPrefixedSource(std::unique_ptr<TByteSource> source, std::string start)
      : source_(std::move(source)), start_(std::move(start)) {}
  std::size_t Read(char* data, std::size_t size) override {
    if (at_ < start_.size()) {
      const std::size_t n = std::min(size, start_.size() - at_);
      std::memcpy(data, start_.data() + at_, n);
      at_ += n;
      return n;
    }
    return source_->Read(data, size);
  }
  bool Ready(int timeoutMs) override { return at_ < start_.size() || source_->Ready(timeoutMs); }
  std::uint64_t BytesConsumed() const override { return source_->BytesConsumed(); }

private:
  std::unique_ptr<TByteSource> source_;
  std::string start_;
  std::size_t at_ = 0;
};

// Up to `count` bytes from the start of `source` (a pipe may deliver them one
// at a time); fewer only at its end.
std::string Peek(TByteSource& source, std::size_t count) {
  std::string start(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const std::size_t n = source.Read(start.data() + got, count - got);
    if (n == 0) break;
    got += n;
  }
  start.resize(got);
  return start;
}

bool IsGzipMagic(std::string_view bytes) { return CompressionOf(bytes.substr(0, 2)) == TCompression::Gzip; }

// Gzip members one after another (as bgzip and `cat a.gz b.gz` write them),
// inflated into the caller's buffer.
class TGzipSource final : public TByteSource {
public:
  TGzipSource(std::string path, std::unique_ptr<TByteSource> file, const std::string& start,
              std::size_t readSize)
      : path_(std::move(path)),
        file_(std::move(file)),
        in_(start.begin(), start.end()),
        inflater_(MakeInflater()) {
    inLength_ = in_.size();
    in_.resize(std::max(in_.size(), readSize));
  }

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      if (inAt_ == inLength_) Refill();
      const bool atEnd = inAt_ == inLength_;
      if (!inflater_->InMember()) {
        // Bytes after the last member that start no new one (padding) end
        // the content, as gzip itself treats them.
        if (atEnd || !AtMemberStart()) {
          done_ = true;
          break;
        }
      }
      const TInflateStep step =
          inflater_->Inflate(reinterpret_cast<unsigned char*>(in_.data()) + inAt_, inLength_ - inAt_,
                             reinterpret_cast<unsigned char*>(data), size);
      if (step.error) throw FileError(path_, "corrupt compressed data");
      inAt_ += step.consumed;
      if (step.produced > 0) return step.produced;
      if (atEnd && inflater_->InMember()) throw FileError(path_, "the compressed data ends too early");
    }
    return 0;
  }
  bool Ready(int timeoutMs) override { return inAt_ < inLength_ || file_->Ready(timeoutMs); }
  std::uint64_t BytesConsumed() const override { return file_->BytesConsumed() - (inLength_ - inAt_); }

private:
  void Refill() {
    inLength_ = file_->Read(in_.data(), in_.size());
    inAt_ = 0;
  }
  bool AtMemberStart() {
    // Two bytes may straddle a refill: keep the first and read on.
    if (inLength_ - inAt_ < 2) {
      const char first = in_[inAt_];
      const std::size_t n = file_->Read(in_.data() + 1, in_.size() - 1);
      in_[0] = first;
      inAt_ = 0;
      inLength_ = n + 1;
      if (inLength_ < 2) return false;
    }
    return IsGzipMagic(std::string_view(in_.data() + inAt_, 2));
  }

  std::string path_;
  std::unique_ptr<TByteSource> file_;
  std::vector<char> in_;
  std::size_t inAt_ = 0;
  std::size_t inLength_ = 0;
  std::unique_ptr<TInflater> inflater_;
  bool done_ = false;
};

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 text (after its byte-order mark) as UTF-8. A lone surrogate or an odd
// byte at the end becomes U+FFFD, as a text editor shows it.
class TUtf16Source final : public TByteSource {
public:
  TUtf16Source(std::unique_ptr<TByteSource> source, bool bigEndian, std::size_t readSize)
      : source_(std::move(source)), bigEndian_(bigEndian), readSize_(readSize) {}

  std::size_t Read(char* data, std::size_t size) override {
    while (at_ == out_.size() && !ended_) Decode();
    const std::size_t n = std::min(size, out_.size() - at_);
    std::memcpy(data, out_.data() + at_, n);
    at_ += n;
    return n;
  }
  bool Ready(int timeoutMs) override { return at_ < out_.size() || source_->Ready(timeoutMs); }
  std::uint64_t BytesConsumed() const override { return source_->BytesConsumed(); }

private:
  static constexpr char32_t kReplacement = 0xFFFD;

  void Decode() {
    out_.clear();
    at_ = 0;
    std::string raw = pending_;
    const std::size_t kept = raw.size();
    raw.resize(kept + readSize_);
    const std::size_t n = source_->Read(raw.data() + kept, raw.size() - kept);
    raw.resize(kept + n);
    if (n == 0) ended_ = true;
    std::size_t i = 0;
    for (; i + 2 <= raw.size(); i += 2) {
      const auto b0 = static_cast<unsigned char>(raw[i]), b1 = static_cast<unsigned char>(raw[i + 1]);
      const char16_t unit =
          bigEndian_ ? static_cast<char16_t>(b0 << 8 | b1) : static_cast<char16_t>(b1 << 8 | b0);
      Take(unit);
    }
    pending_ = raw.substr(i);
    if (ended_) {
      if (high_ != 0) AppendUtf8(kReplacement, out_);
      if (!pending_.empty()) AppendUtf8(kReplacement, out_);
      high_ = 0;
      pending_.clear();
    }
  }
  void Take(char16_t unit) {
    const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF, isLow = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high_ != 0) {
      if (isLow) {
        AppendUtf8(static_cast<char32_t>(0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00)), out_);
        high_ = 0;
        return;
      }
      AppendUtf8(kReplacement, out_);
      high_ = 0;
    }
    if (isHigh)
      high_ = unit;
    else
      AppendUtf8(isLow ? kReplacement : unit, out_);
  }

  std::unique_ptr<TByteSource> source_;
  bool bigEndian_;
  std::size_t readSize_;
  std::string pending_;  // an odd byte left over
  char16_t high_ = 0;    // a high surrogate waiting for its low one
  std::string out_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<TByteSource> OpenBytes(const std::string& path, const std::atomic<bool>* cancel,
                                       std::size_t readSize) {
  if (readSize == 0) readSize = kReadSize;
  std::unique_ptr<TByteSource> file;
  if (path == kStandardInput) {
    file = std::make_unique<TFileSource>("standard input", STDIN_FILENO, false, cancel, readSize);
  } else {
    int fd = -1;
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw FileError(path, Reason(errno));
    file = std::make_unique<TFileSource>(path, fd, true, cancel, readSize);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) throw FileError(path, Reason(EISDIR));
  }
  // Only as many bytes as the magic that the first one may begin: a pipe
  // that brings a short record and waits is not kept waiting.
  std::string start = Peek(*file, 1);
  const std::size_t magic = MagicLength(start);
  if (magic > 1) start += Peek(*file, magic - 1);
  const TCompression compression = CompressionOf(start);
  if (compression == TCompression::Gzip)
    return std::make_unique<TGzipSource>(path, std::move(file), start, readSize);
  if (compression != TCompression::None)
    return MakeDecompressor(compression, path, std::move(file), start, readSize);
  return std::make_unique<TPrefixedSource>(std::move(file), std::move(start));
}

TTextInput::TTextInput(const std::string& path, TTextRules rules)
    : path_(path), rules_(rules), size_(FileSize(path)) {
  std::unique_ptr<TByteSource> bytes = OpenBytes(path, rules.cancel, rules.readSize);
  std::string start = Peek(*bytes, 1);
  // Every byte-order mark begins with one of these.
  if (start.size() == 1 && static_cast<unsigned char>(start[0]) >= 0xEF) start += Peek(*bytes, 1);
  const auto b = [&start](std::size_t i) { return static_cast<unsigned char>(start[i]); };
  if (start.size() == 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
    source_ = std::make_unique<TUtf16Source>(std::move(bytes), b(0) == 0xFE,
                                             rules.readSize != 0 ? rules.readSize : kReadSize);
    return;
  }
  if (start.size() == 2 && b(0) == 0xEF && b(1) == 0xBB) {
    const std::string third = Peek(*bytes, 1);
    if (third.size() == 1 && static_cast<unsigned char>(third[0]) == 0xBF) {
      source_ = std::move(bytes);
      return;
    }
    start += third;
  }
  source_ = std::make_unique<TPrefixedSource>(std::move(bytes), std::move(start));
}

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
