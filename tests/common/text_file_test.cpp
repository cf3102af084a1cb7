#include "common/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ponderon {
namespace {

TEST(NormaliseLineEnds, EveryKindOfLineEndBecomesLineFeed) {
  struct Case {
    std::string text;
    std::string normalised;
  };
  const Case cases[] = {
      {"a\r\nb\nc\rd", "a\nb\nc\nd"},
      {"\r\r\n\n\r", "\n\n\n\n"},
      {"\n\r", "\n\n"},
      {"acgt\r\n", "acgt\n"},
      {"no line end", "no line end"},
      {"", ""},
      {std::string("a\0\rb", 4), std::string("a\0\nb", 4)},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    NormaliseLineEnds(text);
    EXPECT_EQ(text, c.normalised);
  }
}

class ReadTextFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("ponderon_text_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::filesystem::path folder_;
};

TEST_F(ReadTextFileTest, ReadsAllBytesWithLineEndsNormalised) {
  std::string big(200000, 'a');
  big += "\r\nMKVM\r";
  EXPECT_EQ(ReadTextFile(Write("big.fasta", ">h\r\n" + big)), ">h\n" + std::string(200000, 'a') + "\nMKVM\n");
  EXPECT_EQ(ReadTextFile(Write("empty.txt", "")), "");
  EXPECT_EQ(ReadTextFile(Write("utf8.txt", "\xC3\xA9\r\n")), "\xC3\xA9\n");
}

TEST_F(ReadTextFileTest, MissingFileOrFolderNamesThePathAndTheReason) {
  const std::string missing = (folder_ / "missing.txt").string();
  try {
    ReadTextFile(missing);
    FAIL() << "no error for a missing file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), missing);
    EXPECT_EQ(error.reason(), "No such file or directory");
  }
  try {
    ReadTextFile(folder_.string());
    FAIL() << "no error for a folder";
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), folder_.string());
    EXPECT_EQ(error.reason(), "Is a directory");
  }
}

}  // namespace
}  // namespace ponderon
