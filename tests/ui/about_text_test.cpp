#include "ui/about_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, CaptionAndTextWithTheBuildVersion) {
  EXPECT_EQ(ponderon::AboutCaption(), "About \"Ponderon\"");
  const std::string description =
      "Calculation of molecular weight and chemical composition of standard molecules, DNA/RNA sequences and "
      "proteins.\r\n\r\n";
  EXPECT_EQ(ponderon::AboutText("1.0.0"), description + "Version 1.0.0");
  EXPECT_EQ(ponderon::AboutText("2.3.17"), description + "Version 2.3.17");
}

}  // namespace
