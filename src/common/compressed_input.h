// The compressed bytes of a file as a decompressor takes them: read a block
// at a time, the first bytes (its magic) already taken from the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_source.h"

namespace ponderon {

// What a decompressor says of data it cannot read.
inline constexpr const char* kCorruptData = "corrupt compressed data";
inline constexpr const char* kTruncatedData = "the compressed data ends too early";

class TCompressedInput {
public:
  TCompressedInput(std::unique_ptr<TByteSource> file, const std::string& start, std::size_t readSize);
  // Reads more once everything held was taken; false at the end of the file.
  bool Refill();
  // Holds at least `count` bytes, reading on past what is held (a magic may
  // straddle two reads), unless the file ends first: false then.
  bool Want(std::size_t count);
  const char* Data() const { return buffer_.data() + at_; }
  std::size_t Left() const { return length_ - at_; }
  void Take(std::size_t n) { at_ += n; }
  bool Ready(int timeoutMs) { return at_ < length_ || file_->Ready(timeoutMs); }
  std::uint64_t Consumed() const { return file_->BytesConsumed() - (length_ - at_); }

private:
  std::unique_ptr<TByteSource> file_;
  std::vector<char> buffer_;
  std::size_t readSize_;
  std::size_t at_ = 0, length_ = 0;
  bool ended_ = false;
};

// A decompressor: the compressed bytes of a file, and its name for the
// messages; the progress is the compressed bytes taken.
class TCompressedSource : public TByteSource {
public:
  TCompressedSource(std::string path, std::unique_ptr<TByteSource> file, const std::string& start,
                    std::size_t readSize)
      : path_(std::move(path)), in_(std::move(file), start, readSize) {}
  bool Ready(int timeoutMs) override { return in_.Ready(timeoutMs); }
  std::uint64_t BytesConsumed() const override { return in_.Consumed(); }

protected:
  std::string path_;
  TCompressedInput in_;
};

}  // namespace ponderon
