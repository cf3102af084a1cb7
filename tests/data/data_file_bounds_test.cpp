// A data file is a small regular file: a device, a pipe, a folder, or a file
// (or compressed data) past 64 MB is refused with a message that names it,
// at once, instead of a start-up that never ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/reference_tables.h"

namespace ponderon {
namespace {

namespace fs = std::filesystem;

class DataFileBounds : public testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("ponderon-data-bounds-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// Gzip data that unpacks to `count` blanks or a little more.
std::string GzipOfSpaces(std::size_t count) {
  std::string out;
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  const std::string block(std::size_t{1} << 20, ' ');
  char buffer[1 << 16];
  for (std::size_t done = 0; done <= count; done += block.size()) {
    const bool last = done + block.size() > count;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
    stream.avail_in = static_cast<uInt>(block.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
    if (last) break;
  }
  deflateEnd(&stream);
  return out;
}

TEST_F(DataFileBounds, RefusesWhatNoDataFileIs) {
  ASSERT_EQ(::mkfifo(Path("fifo.txt").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", Path("zero.txt"));
  fs::create_directory(Path("folder.txt"));
  {
    // Sparse: a byte past 64 MB takes no room on disk.
    std::ofstream big(Path("big.txt"), std::ios::binary);
    big.seekp(static_cast<std::streamoff>(kDataFileCap));
    big.put('\n');
  }
  std::ofstream(Path("bomb.txt"), std::ios::binary) << GzipOfSpaces(kDataFileCap + (std::size_t{1} << 20));
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"fifo.txt", "not a regular file"},
      {"zero.txt", "not a regular file"},
      {"folder.txt", "Is a directory"},
      {"big.txt", "larger than 64 MB, more than any data file holds"},
      {"bomb.txt", "larger than 64 MB, more than any data file holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadPonderonFile(Path(c.name));
      ADD_FAILURE() << "read";
    } catch (const FileError& error) {
      EXPECT_EQ(error.fileName(), Path(c.name));
      EXPECT_EQ(error.reason(), c.reason);
    }
  }
}

}  // namespace
}  // namespace ponderon
