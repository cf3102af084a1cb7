// Writing a file over another: the old file stays whole until the new one is,
// a target that is no file is refused, and every failure says why.
#include "common/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/file_error.h"

namespace ponderon {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The names in `folder`, to see that nothing was left behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The reason of the FileError that `work` throws, or "no error".
template <typename Work>
std::string ReasonOf(Work work) {
  try {
    work();
  } catch (const FileError& error) {
    return error.reason();
  }
  return "no error";
}

class FileReplacementTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("ponderon-replace-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (mounted_) ::umount(folder_.c_str());
    fs::remove_all(folder_);
  }
  fs::path folder_;
  bool mounted_ = false;
};

TEST_F(FileReplacementTest, TheTargetChangesOnlyOnCommitAndKeepsItsPermissions) {
  const fs::path target = folder_ / "weights.csv";
  Put(target, "old\n");
  ::chmod(target.c_str(), 0640);
  {
    TFileReplacement file(target.string());
    file.Write("new ");
    file.Write(std::string(3 << 20, 'x'));
    EXPECT_EQ(Contents(target), "old\n");
    file.Commit();
  }
  EXPECT_EQ(Contents(target), "new " + std::string(3 << 20, 'x'));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"weights.csv"});
}

TEST_F(FileReplacementTest, WithoutCommitNothingChangesAndNothingIsLeft) {
  const fs::path target = folder_ / "weights.csv";
  Put(target, "old\n");
  {
    TFileReplacement file(target.string());
    file.Write("half of it");
  }
  EXPECT_EQ(Contents(target), "old\n");
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"weights.csv"});
  // A new file is made only by a commit.
  { TFileReplacement file((folder_ / "new.csv").string()); }
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"weights.csv"});
}

// A link is followed: the file it leads to gets the text, the link stays.
TEST_F(FileReplacementTest, ALinkLeadsToTheFileReplaced) {
  const fs::path real = folder_ / "real.csv", link = folder_ / "link.csv";
  Put(real, "old");
  fs::create_symlink(real, link);
  TFileReplacement file(link.string());
  file.Write("new");
  file.Commit();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(real), "new");
}

TEST_F(FileReplacementTest, ATargetThatIsNoFileIsRefusedAndStays) {
  const fs::path fifo = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path sub = folder_ / "folder";
  fs::create_directory(sub);
  const struct {
    fs::path target;
    const char* reason;
  } cases[] = {
      {fifo, "a named pipe, not a file"},
      {"/dev/full", "a device, not a file"},
      {"/dev/null", "a device, not a file"},
      {sub, "Is a directory"},
      {folder_ / "missing" / "w.csv", "No such file or directory"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReasonOf([&] { TFileReplacement file(c.target.string()); }), c.reason) << c.target;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"folder", "pipe"}));
}

// On a full disk the write fails with the system's reason, and the file that
// was there is whole.
TEST_F(FileReplacementTest, AFullDiskSaysSoAndKeepsTheOldFile) {
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "mounting a small file system needs root";
  mounted_ = true;
  const fs::path target = folder_ / "weights.csv";
  Put(target, "old\n");
  const std::string reason = ReasonOf([&] {
    TFileReplacement file(target.string());
    for (int i = 0; i < 8; ++i) file.Write(std::string(64 << 10, 'x'));
    file.Commit();
  });
  EXPECT_EQ(reason, "No space left on device");
  EXPECT_EQ(Contents(target), "old\n");
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"weights.csv"});
}

}  // namespace
}  // namespace ponderon
