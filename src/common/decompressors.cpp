#include "common/decompressors.h"

#include <bzlib.h>
#include <lzma.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace ponderon {
namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && bytes.substr(0, magic.size()) == magic;
}

// "BZh", the block size 1 to 9, then the magic of a first block (the digits
// of pi) or of the end of an empty stream (those of the square root of pi).
bool IsBzip2Start(std::string_view bytes) {
  if (bytes.size() < 10 || !StartsWith(bytes, "BZh") || bytes[3] < '1' || bytes[3] > '9') return false;
  const std::string_view block = bytes.substr(4, 6);
  return block == std::string_view("\x31\x41\x59\x26\x53\x59", 6) ||
         block == std::string_view("\x17\x72\x45\x38\x50\x90", 6);
}

constexpr std::string_view kGzipMagic("\x1F\x8B", 2);
constexpr std::string_view kXzMagic(
    "\xFD"
    "7zXZ\x00",
    6);
constexpr std::string_view kZstdMagic("\x28\xB5\x2F\xFD", 4);

const char* const kCorrupt = "corrupt compressed data";
const char* const kTruncated = "the compressed data ends too early";

// The compressed bytes of a file, read in blocks of the read size, its first
// bytes already taken from it.
class TCompressedInput {
public:
  TCompressedInput(std::unique_ptr<TByteSource> file, const std::string& start, std::size_t readSize)
      : file_(std::move(file)),
        buffer_(start.begin(), start.end()),
        readSize_(std::max<std::size_t>(readSize, 1)) {
    length_ = buffer_.size();
    buffer_.resize(std::max(buffer_.size(), readSize_));
  }
  // Reads more once everything held was taken; false at the end of the file.
  bool Refill() {
    if (at_ < length_) return true;
    if (ended_) return false;
    length_ = file_->Read(buffer_.data(), readSize_);
    at_ = 0;
    ended_ = length_ == 0;
    return !ended_;
  }
  // Holds at least `count` bytes, reading on past what is held, unless the
  // file ends first; false then.
  bool Want(std::size_t count) {
    if (Left() >= count) return true;
    std::memmove(buffer_.data(), buffer_.data() + at_, Left());
    length_ -= at_;
    at_ = 0;
    if (buffer_.size() < count) buffer_.resize(count);
    while (length_ < count && !ended_) {
      const std::size_t n =
          file_->Read(buffer_.data() + length_, std::min(readSize_, buffer_.size() - length_));
      ended_ = n == 0;
      length_ += n;
    }
    return length_ >= count;
  }
  const char* Data() const { return buffer_.data() + at_; }
  std::size_t Left() const { return length_ - at_; }
  void Take(std::size_t n) { at_ += n; }
  bool Ended() const { return ended_ && at_ == length_; }
  bool Ready(int timeoutMs) { return at_ < length_ || file_->Ready(timeoutMs); }
  std::uint64_t Consumed() const { return file_->BytesConsumed() - (length_ - at_); }

private:
  std::unique_ptr<TByteSource> file_;
  std::vector<char> buffer_;
  std::size_t readSize_;
  std::size_t at_ = 0, length_ = 0;
  bool ended_ = false;
};

unsigned Capped(std::size_t size) {
  return static_cast<unsigned>(std::min<std::size_t>(size, std::numeric_limits<unsigned>::max()));
}

// bzip2 streams one after another, as pbzip2 and `cat a.bz2 b.bz2` write
// them; bytes after the last stream that begin no new one end the content.
class TBzip2Source final : public TByteSource {
public:
  TBzip2Source(std::string path, std::unique_ptr<TByteSource> file, const std::string& start,
               std::size_t readSize)
      : path_(std::move(path)), in_(std::move(file), start, readSize) {}
  ~TBzip2Source() override { End(); }
  TBzip2Source(const TBzip2Source&) = delete;
  TBzip2Source& operator=(const TBzip2Source&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      if (!inStream_) {
        // A stream's start may straddle a read: its magic is read whole.
        if (!in_.Want(kMagicBytes) || !IsBzip2Start({in_.Data(), kMagicBytes})) {
          done_ = true;
          break;
        }
        stream_ = {};
        if (BZ2_bzDecompressInit(&stream_, 0, 0) != BZ_OK) throw FileError(path_, kCorrupt);
        inStream_ = true;
      }
      if (!in_.Refill()) throw FileError(path_, kTruncated);
      stream_.next_in = const_cast<char*>(in_.Data());
      stream_.avail_in = Capped(in_.Left());
      stream_.next_out = data;
      stream_.avail_out = Capped(size);
      const int result = BZ2_bzDecompress(&stream_);
      in_.Take(in_.Left() - stream_.avail_in);
      if (result != BZ_OK && result != BZ_STREAM_END) throw FileError(path_, kCorrupt);
      if (result == BZ_STREAM_END) End();
      const std::size_t produced = size - stream_.avail_out;
      if (produced > 0) return produced;
    }
    return 0;
  }
  bool Ready(int timeoutMs) override { return in_.Ready(timeoutMs); }
  std::uint64_t BytesConsumed() const override { return in_.Consumed(); }

private:
  void End() {
    if (inStream_) BZ2_bzDecompressEnd(&stream_);
    inStream_ = false;
  }
  std::string path_;
  TCompressedInput in_;
  bz_stream stream_{};
  bool inStream_ = false;
  bool done_ = false;
};

// xz streams, padding between them allowed, as xz itself reads them.
class TXzSource final : public TByteSource {
public:
  TXzSource(std::string path, std::unique_ptr<TByteSource> file, const std::string& start,
            std::size_t readSize)
      : path_(std::move(path)), in_(std::move(file), start, readSize) {
    if (lzma_stream_decoder(&stream_, std::numeric_limits<std::uint64_t>::max(), LZMA_CONCATENATED) !=
        LZMA_OK)
      throw FileError(path_, kCorrupt);
  }
  ~TXzSource() override { lzma_end(&stream_); }
  TXzSource(const TXzSource&) = delete;
  TXzSource& operator=(const TXzSource&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      const bool more = in_.Refill();
      stream_.next_in = reinterpret_cast<const std::uint8_t*>(in_.Data());
      stream_.avail_in = in_.Left();
      stream_.next_out = reinterpret_cast<std::uint8_t*>(data);
      stream_.avail_out = size;
      const lzma_ret result = lzma_code(&stream_, more ? LZMA_RUN : LZMA_FINISH);
      in_.Take(in_.Left() - stream_.avail_in);
      if (result == LZMA_STREAM_END)
        done_ = true;
      else if (result == LZMA_BUF_ERROR && !more)
        throw FileError(path_, kTruncated);
      else if (result != LZMA_OK)
        throw FileError(path_, kCorrupt);
      const std::size_t produced = size - stream_.avail_out;
      if (produced > 0) return produced;
    }
    return 0;
  }
  bool Ready(int timeoutMs) override { return in_.Ready(timeoutMs); }
  std::uint64_t BytesConsumed() const override { return in_.Consumed(); }

private:
  std::string path_;
  TCompressedInput in_;
  lzma_stream stream_ = LZMA_STREAM_INIT;
  bool done_ = false;
};

// zstd frames one after another (skippable frames included), as zstd writes
// them.
class TZstdSource final : public TByteSource {
public:
  TZstdSource(std::string path, std::unique_ptr<TByteSource> file, const std::string& start,
              std::size_t readSize)
      : path_(std::move(path)), in_(std::move(file), start, readSize), context_(ZSTD_createDCtx()) {
    if (context_ == nullptr) throw FileError(path_, kCorrupt);
  }
  ~TZstdSource() override { ZSTD_freeDCtx(context_); }
  TZstdSource(const TZstdSource&) = delete;
  TZstdSource& operator=(const TZstdSource&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      if (!in_.Refill()) {
        // A frame still open at the end of the file is cut short.
        if (hint_ != 0) throw FileError(path_, kTruncated);
        done_ = true;
        break;
      }
      ZSTD_inBuffer input{in_.Data(), in_.Left(), 0};
      ZSTD_outBuffer output{data, size, 0};
      hint_ = ZSTD_decompressStream(context_, &output, &input);
      if (ZSTD_isError(hint_) != 0) throw FileError(path_, kCorrupt);
      in_.Take(input.pos);
      if (output.pos > 0) return output.pos;
    }
    return 0;
  }
  bool Ready(int timeoutMs) override { return in_.Ready(timeoutMs); }
  std::uint64_t BytesConsumed() const override { return in_.Consumed(); }

private:
  std::string path_;
  TCompressedInput in_;
  ZSTD_DCtx* context_;
  std::size_t hint_ = 0;  // 0 once a frame is complete
  bool done_ = false;
};

}  // namespace

std::size_t MagicLength(std::string_view start) {
  if (start.empty()) return 1;
  for (const std::string_view magic : {kGzipMagic, std::string_view("BZh"), kXzMagic, kZstdMagic})
    if (start[0] == magic[0]) return magic == "BZh" ? kMagicBytes : magic.size();
  return 1;
}

TCompression CompressionOf(std::string_view start) {
  if (StartsWith(start, kGzipMagic)) return TCompression::Gzip;
  if (IsBzip2Start(start)) return TCompression::Bzip2;
  if (StartsWith(start, kXzMagic)) return TCompression::Xz;
  if (StartsWith(start, kZstdMagic)) return TCompression::Zstd;
  return TCompression::None;
}

std::unique_ptr<TByteSource> MakeDecompressor(TCompression compression, std::string path,
                                              std::unique_ptr<TByteSource> file, const std::string& start,
                                              std::size_t readSize) {
  switch (compression) {
    case TCompression::Bzip2:
      return std::make_unique<TBzip2Source>(std::move(path), std::move(file), start, readSize);
    case TCompression::Xz:
      return std::make_unique<TXzSource>(std::move(path), std::move(file), start, readSize);
    case TCompression::Zstd:
      return std::make_unique<TZstdSource>(std::move(path), std::move(file), start, readSize);
    case TCompression::None:
    case TCompression::Gzip:
      break;
  }
  return nullptr;
}

}  // namespace ponderon
