// The start-up failure message: the file and reason, the folder that was
// searched, and what to do, installed or not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/startup_error.h"

namespace ponderon {
namespace {

const FileError kMissingAa("aa.txt", "No such file or directory");

TEST(StartupErrorText, NotInstalledSaysWhereItLookedAndWhereToStart) {
  EXPECT_EQ(StartupErrorText(kMissingAa, {"/home/ana", ""}),
            "Cannot read the data file \"aa.txt\": No such file or directory.\n\n"
            "Ponderon reads its data files elements.txt, dna.txt, rna.txt and aa.txt from the folder it is "
            "started in, here \"/home/ana\". Start it in the folder that holds these files.");
}

TEST(StartupErrorText, InstalledNamesTheDataFolderAndTheMenuEntry) {
  EXPECT_EQ(StartupErrorText(kMissingAa, {"/home/ana", "/usr/share/ponderon"}),
            "Cannot read the data file \"aa.txt\": No such file or directory.\n\n"
            "Ponderon reads its data files elements.txt, dna.txt, rna.txt and aa.txt from the folder it is "
            "started in, here \"/home/ana\". The data files of this installation are in "
            "\"/usr/share/ponderon\": start Ponderon from its menu entry, which starts it there, or from a "
            "terminal in that folder.");
}

TEST(StartupErrorText, StartedInTheDataFolderItselfTheInstallationIsDamaged) {
  EXPECT_EQ(StartupErrorText(FileError("dna.txt", "Permission denied"),
                             {"/usr/share/ponderon", "/usr/share/ponderon"}),
            "Cannot read the data file \"dna.txt\": Permission denied.\n\n"
            "Ponderon reads its data files elements.txt, dna.txt, rna.txt and aa.txt from the folder it is "
            "started in, here \"/usr/share/ponderon\". That is the data folder of this installation, so the "
            "installation is damaged: restore the file or install Ponderon again.");
}

// A program folder bin/ beside share/ponderon is an installation; the
// working folder is where the process runs.
class FindStartupPlaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps apart the same test run by two builds at once.
    root_ = std::filesystem::temp_directory_path() /
            ("ponderon-place-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "prefix" / "bin");
    std::filesystem::create_directories(root_ / "elsewhere");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "elsewhere");
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_, previous_;
};

TEST_F(FindStartupPlaceTest, WithoutADataFolderTheProgramIsNotInstalled) {
  const TStartupPlace place = FindStartupPlace((root_ / "prefix" / "bin").string());
  EXPECT_EQ(place.workingFolder, std::filesystem::canonical(root_ / "elsewhere").string());
  EXPECT_EQ(place.dataFolder, "");
}

TEST_F(FindStartupPlaceTest, TheDataFolderBesideTheProgramFolderIsNamed) {
  std::filesystem::create_directories(root_ / "prefix" / "share" / "ponderon");
  const TStartupPlace place = FindStartupPlace((root_ / "prefix" / "bin").string());
  EXPECT_EQ(place.workingFolder, std::filesystem::canonical(root_ / "elsewhere").string());
  EXPECT_EQ(place.dataFolder, (root_ / "prefix" / "share" / "ponderon").string());
}

}  // namespace
}  // namespace ponderon
