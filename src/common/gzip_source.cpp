// Gzip members one after another (as bgzip and `cat a.gz b.gz` write them),
// inflated into the caller's buffer; bytes after the last member that start
// no new one (padding) end the content, as gzip itself treats them.
#include "common/compressed_input.h"
#include "common/decompressors.h"
#include "common/file_error.h"
#include "common/inflater.h"

namespace ponderon {
namespace {

class TGzipSource final : public TCompressedSource {
public:
  TGzipSource(const TCompression& compression, std::string path, std::unique_ptr<TByteSource> file,
              const std::string& start, std::size_t readSize)
      : TCompressedSource(std::move(path), std::move(file), start, readSize),
        compression_(compression),
        inflater_(MakeInflater()) {}

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      const bool atEnd = !in_.Refill();
      if (!inflater_->InMember()) {
        // A member's magic may straddle two reads: it is read whole.
        const std::size_t need = compression_.startLength;
        if (atEnd || !in_.Want(need) || !compression_.starts({in_.Data(), need})) {
          done_ = true;
          break;
        }
      }
      const TInflateStep step = inflater_->Inflate(reinterpret_cast<const unsigned char*>(in_.Data()),
                                                   in_.Left(), reinterpret_cast<unsigned char*>(data), size);
      if (step.error) throw FileError(path_, kCorruptData);
      in_.Take(step.consumed);
      if (step.produced > 0) return step.produced;
      if (atEnd && inflater_->InMember()) throw FileError(path_, kTruncatedData);
      // An inflater that took nothing of what is held needs more of it at
      // once (a header cut by a read).
      if (!atEnd && step.consumed == 0 && !in_.Want(in_.Left() + 1)) throw FileError(path_, kTruncatedData);
    }
    return 0;
  }

private:
  const TCompression& compression_;
  std::unique_ptr<TInflater> inflater_;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<TByteSource> MakeGzipSource(const TCompression& compression, std::string path,
                                            std::unique_ptr<TByteSource> file, const std::string& start,
                                            std::size_t readSize) {
  return std::make_unique<TGzipSource>(compression, std::move(path), std::move(file), start, readSize);
}

}  // namespace ponderon
