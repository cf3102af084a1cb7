// xz streams, padding between them allowed, as xz itself reads them.
#include <lzma.h>

#include <cstdint>
#include <limits>

#include "common/compressed_input.h"
#include "common/decompressors.h"
#include "common/file_error.h"

namespace ponderon {
namespace {

class TXzSource final : public TCompressedSource {
public:
  TXzSource(std::string path, std::unique_ptr<TByteSource> file, const std::string& start,
            std::size_t readSize)
      : TCompressedSource(std::move(path), std::move(file), start, readSize) {
    if (lzma_stream_decoder(&stream_, std::numeric_limits<std::uint64_t>::max(), LZMA_CONCATENATED) !=
        LZMA_OK)
      throw FileError(path_, kCorruptData);
  }
  ~TXzSource() override { lzma_end(&stream_); }
  TXzSource(const TXzSource&) = delete;
  TXzSource& operator=(const TXzSource&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      // The decoder keeps what a read leaves of a header or a block: a read
      // may end anywhere.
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
        throw FileError(path_, kTruncatedData);
      else if (result != LZMA_OK)
        throw FileError(path_, kCorruptData);
      const std::size_t produced = size - stream_.avail_out;
      if (produced > 0) return produced;
    }
    return 0;
  }

private:
  lzma_stream stream_ = LZMA_STREAM_INIT;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<TByteSource> MakeXzSource(const TCompression& /*compression*/, std::string path,
                                          std::unique_ptr<TByteSource> file, const std::string& start,
                                          std::size_t readSize) {
  return std::make_unique<TXzSource>(std::move(path), std::move(file), start, readSize);
}

}  // namespace ponderon
