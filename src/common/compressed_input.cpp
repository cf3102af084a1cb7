#include "common/compressed_input.h"

#include <algorithm>
#include <cstring>

namespace ponderon {

TCompressedInput::TCompressedInput(std::unique_ptr<TByteSource> file, const std::string& start,
                                   std::size_t readSize)
    : file_(std::move(file)),
      buffer_(start.begin(), start.end()),
      readSize_(std::max<std::size_t>(readSize, 1)) {
  length_ = buffer_.size();
  buffer_.resize(std::max(buffer_.size(), readSize_));
}

bool TCompressedInput::Refill() {
  if (at_ < length_) return true;
  if (ended_) return false;
  length_ = file_->Read(buffer_.data(), readSize_);
  at_ = 0;
  ended_ = length_ == 0;
  return !ended_;
}

bool TCompressedInput::Want(std::size_t count) {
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

}  // namespace ponderon
