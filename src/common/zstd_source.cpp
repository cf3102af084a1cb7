// zstd frames one after another (skippable frames included), as zstd writes
// them.
#include <zstd.h>

#include "common/compressed_input.h"
#include "common/decompressors.h"
#include "common/file_error.h"

namespace ponderon {
namespace {

class TZstdSource final : public TCompressedSource {
public:
  TZstdSource(std::string path, std::unique_ptr<TByteSource> file, const std::string& start,
              std::size_t readSize)
      : TCompressedSource(std::move(path), std::move(file), start, readSize), context_(ZSTD_createDCtx()) {
    if (context_ == nullptr) throw FileError(path_, kCorruptData);
  }
  ~TZstdSource() override { ZSTD_freeDCtx(context_); }
  TZstdSource(const TZstdSource&) = delete;
  TZstdSource& operator=(const TZstdSource&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      if (!in_.Refill()) {
        // A frame still open at the end of the file is cut short.
        if (hint_ != 0) throw FileError(path_, kTruncatedData);
        done_ = true;
        break;
      }
      // The context keeps what a read leaves of a frame's header: a read
      // may end anywhere.
      ZSTD_inBuffer input{in_.Data(), in_.Left(), 0};
      ZSTD_outBuffer output{data, size, 0};
      hint_ = ZSTD_decompressStream(context_, &output, &input);
      if (ZSTD_isError(hint_) != 0) throw FileError(path_, kCorruptData);
      in_.Take(input.pos);
      if (output.pos > 0) return output.pos;
    }
    return 0;
  }

private:
  ZSTD_DCtx* context_;
  std::size_t hint_ = 0;  // 0 once a frame is complete
  bool done_ = false;
};

}  // namespace

std::unique_ptr<TByteSource> MakeZstdSource(const TCompression& /*compression*/, std::string path,
                                            std::unique_ptr<TByteSource> file, const std::string& start,
                                            std::size_t readSize) {
  return std::make_unique<TZstdSource>(std::move(path), std::move(file), start, readSize);
}

}  // namespace ponderon
