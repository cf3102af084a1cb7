#include "common/utf16_source.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/utf8.h"

namespace ponderon {
namespace {

class TUtf16Source final : public TByteSource {
public:
  TUtf16Source(std::unique_ptr<TByteSource> source, bool bigEndian, std::size_t readSize)
      : source_(std::move(source)), bigEndian_(bigEndian), readSize_(std::max<std::size_t>(readSize, 1)) {}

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

  // The next read's code units as UTF-8; a unit or a surrogate pair that
  // the read cuts waits for the next.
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
      if (high_ != 0) EncodeUtf8(kReplacement, out_);
      if (!pending_.empty()) EncodeUtf8(kReplacement, out_);
      high_ = 0;
      pending_.clear();
    }
  }
  void Take(char16_t unit) {
    const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF, isLow = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high_ != 0) {
      if (isLow) {
        EncodeUtf8(static_cast<char32_t>(0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00)), out_);
        high_ = 0;
        return;
      }
      EncodeUtf8(kReplacement, out_);
      high_ = 0;
    }
    if (isHigh)
      high_ = unit;
    else
      EncodeUtf8(isLow ? kReplacement : unit, out_);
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

std::unique_ptr<TByteSource> Utf16AsUtf8(std::unique_ptr<TByteSource> source, bool bigEndian,
                                         std::size_t readSize) {
  return std::make_unique<TUtf16Source>(std::move(source), bigEndian, readSize);
}

}  // namespace ponderon
