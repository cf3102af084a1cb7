#include "common/prefixed_source.h"

#include <algorithm>
#include <cstring>

namespace ponderon {
namespace {

class TPrefixedSource final : public TByteSource {
public:
  TPrefixedSource(std::unique_ptr<TByteSource> source, std::string start)
      : source_(std::move(source)), start_(std::move(start)) {}
  std::size_t Read(char* data, std::size_t size) override {
    if (at_ < start_.size()) {
      const std::size_t n = std::min(size, start_.size() - at_);
      std::memcpy(data, start_.data() + at_, n);
      at_ += n;
      return n;
    }
    return source_->Read(data, size);
  }
  bool Ready(int timeoutMs) override { return at_ < start_.size() || source_->Ready(timeoutMs); }
  std::uint64_t BytesConsumed() const override { return source_->BytesConsumed(); }

private:
  std::unique_ptr<TByteSource> source_;
  std::string start_;
  std::size_t at_ = 0;
};

}  // namespace

std::string Peek(TByteSource& source, std::size_t count) {
  std::string start(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const std::size_t n = source.Read(start.data() + got, count - got);
    if (n == 0) break;
    got += n;
  }
  start.resize(got);
  return start;
}

std::unique_ptr<TByteSource> Prefixed(std::unique_ptr<TByteSource> source, std::string start) {
  if (start.empty()) return source;
  return std::make_unique<TPrefixedSource>(std::move(source), std::move(start));
}

}  // namespace ponderon
