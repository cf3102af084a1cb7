#include "batch/input_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "batch/inflater.h"

namespace ponderon {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// Bytes straight from a file descriptor.
class TFileSource final : public TInputSource {
public:
  TFileSource(std::string path, int fd, bool owned) : path_(std::move(path)), fd_(fd), owned_(owned) {}
  ~TFileSource() override {
    if (owned_) ::close(fd_);
  }
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  std::size_t Read(char* data, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_, data, size);
      if (n >= 0) {
        consumed_ += static_cast<std::uint64_t>(n);
        return static_cast<std::size_t>(n);
      }
      if (errno != EINTR) throw FileError(path_, Reason(errno));
    }
  }
  std::uint64_t BytesConsumed() const override { return consumed_; }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
  int fd_;
  bool owned_;
  std::uint64_t consumed_ = 0;
};

// Gzip members one after another (as bgzip and `cat a.gz b.gz` write them),
// inflated into the caller's buffer.
class TGzipSource final : public TInputSource {
public:
  TGzipSource(std::unique_ptr<TFileSource> file, std::vector<char> start)
      : file_(std::move(file)), in_(std::move(start)), inflater_(MakeInflater()) {
    inLength_ = in_.size();
    in_.resize(std::max<std::size_t>(in_.size(), kInSize));
  }

  std::size_t Read(char* data, std::size_t size) override {
    while (!done_) {
      if (inAt_ == inLength_) Refill();
      const bool atEnd = inAt_ == inLength_;
      if (!inflater_->InMember()) {
        // Bytes after the last member that start no new one (padding) end
        // the content, as gzip itself treats them.
        if (atEnd || !AtMemberStart()) {
          done_ = true;
          break;
        }
      }
      const TInflateStep step =
          inflater_->Inflate(reinterpret_cast<unsigned char*>(in_.data()) + inAt_, inLength_ - inAt_,
                             reinterpret_cast<unsigned char*>(data), size);
      if (step.error) throw FileError(file_->Path(), "corrupt compressed data");
      inAt_ += step.consumed;
      if (step.produced > 0) return step.produced;
      if (atEnd && inflater_->InMember())
        throw FileError(file_->Path(), "the compressed data ends too early");
    }
    return 0;
  }
  std::uint64_t BytesConsumed() const override { return file_->BytesConsumed() - (inLength_ - inAt_); }

private:
  static constexpr std::size_t kInSize = std::size_t{1} << 18;

  void Refill() {
    inLength_ = file_->Read(in_.data(), in_.size());
    inAt_ = 0;
  }
  bool AtMemberStart() {
    // Two bytes may straddle a refill: keep the first and read on.
    if (inLength_ - inAt_ < 2) {
      const char first = in_[inAt_];
      const std::size_t n = file_->Read(in_.data() + 1, in_.size() - 1);
      in_[0] = first;
      inAt_ = 0;
      inLength_ = n + 1;
      if (inLength_ < 2) return false;
    }
    return static_cast<unsigned char>(in_[inAt_]) == 0x1F &&
           static_cast<unsigned char>(in_[inAt_ + 1]) == 0x8B;
  }

  std::unique_ptr<TFileSource> file_;
  std::vector<char> in_;
  std::size_t inAt_ = 0;
  std::size_t inLength_ = 0;
  std::unique_ptr<TInflater> inflater_;
  bool done_ = false;
};

// A plain file whose first bytes were already read to look for the magic.
class TPrefixedSource final : public TInputSource {
public:
  TPrefixedSource(std::unique_ptr<TFileSource> file, std::vector<char> start)
      : file_(std::move(file)), start_(std::move(start)) {}
  std::size_t Read(char* data, std::size_t size) override {
    if (at_ < start_.size()) {
      const std::size_t n = std::min(size, start_.size() - at_);
      std::memcpy(data, start_.data() + at_, n);
      at_ += n;
      return n;
    }
    return file_->Read(data, size);
  }
  std::uint64_t BytesConsumed() const override { return file_->BytesConsumed() - (start_.size() - at_); }

private:
  std::unique_ptr<TFileSource> file_;
  std::vector<char> start_;
  std::size_t at_ = 0;
};

}  // namespace

std::unique_ptr<TInputSource> OpenInput(const std::string& path) {
  std::unique_ptr<TFileSource> file;
  if (path == kStandardInput) {
    file = std::make_unique<TFileSource>("standard input", STDIN_FILENO, false);
  } else {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(path, Reason(errno));
    file = std::make_unique<TFileSource>(path, fd, true);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) throw FileError(path, Reason(EISDIR));
  }
  // The magic needs two bytes; a pipe may deliver them one at a time.
  std::vector<char> start(2);
  std::size_t got = 0;
  while (got < 2) {
    const std::size_t n = file->Read(start.data() + got, 2 - got);
    if (n == 0) break;
    got += n;
  }
  start.resize(got);
  if (got == 2 && static_cast<unsigned char>(start[0]) == 0x1F &&
      static_cast<unsigned char>(start[1]) == 0x8B)
    return std::make_unique<TGzipSource>(std::move(file), std::move(start));
  return std::make_unique<TPrefixedSource>(std::move(file), std::move(start));
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  if (path == kStandardInput) return std::nullopt;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace ponderon
