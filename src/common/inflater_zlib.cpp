#include <zlib.h>

#include <limits>

#include "common/inflater.h"

namespace ponderon {
namespace {

class TZlibInflater final : public TInflater {
public:
  TZlibInflater() { ok_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK; }
  ~TZlibInflater() override { inflateEnd(&stream_); }
  TZlibInflater(const TZlibInflater&) = delete;
  TZlibInflater& operator=(const TZlibInflater&) = delete;

  TInflateStep Inflate(const unsigned char* in, std::size_t inSize, unsigned char* out,
                       std::size_t outSize) override {
    if (!ok_) return {0, 0, true};
    if (!inMember_) {
      inflateReset(&stream_);
      inMember_ = true;
    }
    constexpr std::size_t kMax = std::numeric_limits<uInt>::max();
    stream_.next_in = const_cast<unsigned char*>(in);
    stream_.avail_in = static_cast<uInt>(std::min(inSize, kMax));
    stream_.next_out = out;
    stream_.avail_out = static_cast<uInt>(std::min(outSize, kMax));
    const uInt inBefore = stream_.avail_in, outBefore = stream_.avail_out;
    const int result = inflate(&stream_, Z_NO_FLUSH);
    TInflateStep step{inBefore - stream_.avail_in, outBefore - stream_.avail_out, false};
    if (result == Z_STREAM_END)
      inMember_ = false;
    else if (result != Z_OK && result != Z_BUF_ERROR)
      step.error = true;
    return step;
  }
  bool InMember() const override { return inMember_; }

private:
  z_stream stream_{};
  bool ok_ = false;
  bool inMember_ = false;
};

}  // namespace

std::unique_ptr<TInflater> MakeZlibInflater() { return std::make_unique<TZlibInflater>(); }

#ifndef PONDERON_HAVE_ISAL
std::unique_ptr<TInflater> MakeInflater() { return MakeZlibInflater(); }
#endif

}  // namespace ponderon
