// bzip2 streams one after another, as pbzip2 and `cat a.bz2 b.bz2` write
// them; bytes after the last stream that begin no new one end the content.
#include <bzlib.h>

#include <algorithm>
#include <limits>

#include "common/compressed_input.h"
#include "common/decompressors.h"
#include "common/file_error.h"

namespace ponderon {
namespace {

unsigned Capped(std::size_t size) {
  return static_cast<unsigned>(std::min<std::size_t>(size, std::numeric_limits<unsigned>::max()));
}

class TBzip2Source final : public TCompressedSource {
public:
  TBzip2Source(const TCompression& compression, std::string path, std::unique_ptr<TByteSource> file,
               const std::string& start, std::size_t readSize)
      : TCompressedSource(std::move(path), std::move(file), start, readSize), compression_(compression) {}
  ~TBzip2Source() override { End(); }
  TBzip2Source(const TBzip2Source&) = delete;
  TBzip2Source& operator=(const TBzip2Source&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      if (!inStream_) {
        // A stream's start may straddle two reads: it is read whole.
        const std::size_t need = compression_.startLength;
        if (!in_.Want(need) || !compression_.starts({in_.Data(), need})) {
          done_ = true;
          break;
        }
        stream_ = {};
        if (BZ2_bzDecompressInit(&stream_, 0, 0) != BZ_OK) throw FileError(path_, kCorruptData);
        inStream_ = true;
      }
      if (!in_.Refill()) throw FileError(path_, kTruncatedData);
      stream_.next_in = const_cast<char*>(in_.Data());
      stream_.avail_in = Capped(in_.Left());
      stream_.next_out = data;
      stream_.avail_out = Capped(size);
      const int result = BZ2_bzDecompress(&stream_);
      in_.Take(in_.Left() - stream_.avail_in);
      if (result != BZ_OK && result != BZ_STREAM_END) throw FileError(path_, kCorruptData);
      if (result == BZ_STREAM_END) End();
      const std::size_t produced = size - stream_.avail_out;
      if (produced > 0) return produced;
    }
    return 0;
  }

private:
  void End() {
    if (inStream_) BZ2_bzDecompressEnd(&stream_);
    inStream_ = false;
  }
  const TCompression& compression_;
  bz_stream stream_{};
  bool inStream_ = false;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<TByteSource> MakeBzip2Source(const TCompression& compression, std::string path,
                                             std::unique_ptr<TByteSource> file, const std::string& start,
                                             std::size_t readSize) {
  return std::make_unique<TBzip2Source>(compression, std::move(path), std::move(file), start, readSize);
}

}  // namespace ponderon
