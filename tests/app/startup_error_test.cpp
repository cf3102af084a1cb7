#include "app/startup_error.h"

#include <gtest/gtest.h>

namespace ponderon {
namespace {

TEST(StartupErrorText, NamesTheFileAndTheReason) {
  EXPECT_EQ(StartupErrorText(FileError("aa.txt", "No such file or directory")),
            "Cannot read the data file \"aa.txt\": No such file or directory.");
}

}  // namespace
}  // namespace ponderon
