#include <isa-l/igzip_lib.h>

#include <limits>

#include "common/inflater.h"

namespace ponderon {
namespace {

class TIsalInflater final : public TInflater {
public:
  TIsalInflater() { isal_inflate_init(&state_); }

  TInflateStep Inflate(const unsigned char* in, std::size_t inSize, unsigned char* out,
                       std::size_t outSize) override {
    if (!inMember_) {
      isal_inflate_reset(&state_);
      inMember_ = true;
    }
    // Parses the gzip header and checks the trailer's CRC and length.
    state_.crc_flag = ISAL_GZIP;
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    state_.next_in = const_cast<unsigned char*>(in);
    state_.avail_in = static_cast<std::uint32_t>(std::min(inSize, kMax));
    state_.next_out = out;
    state_.avail_out = static_cast<std::uint32_t>(std::min(outSize, kMax));
    const std::uint32_t inBefore = state_.avail_in, outBefore = state_.avail_out;
    const int result = isal_inflate(&state_);
    TInflateStep step{inBefore - state_.avail_in, outBefore - state_.avail_out, result < 0};
    if (state_.block_state == ISAL_BLOCK_FINISH) inMember_ = false;
    return step;
  }
  bool InMember() const override { return inMember_; }

private:
  inflate_state state_{};
  bool inMember_ = false;
};

}  // namespace

std::unique_ptr<TInflater> MakeInflater() { return std::make_unique<TIsalInflater>(); }

}  // namespace ponderon
