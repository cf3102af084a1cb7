#include "ui/about_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, CaptionIsAboutAndTheQuotedProgramName) {
  EXPECT_EQ(ponderon::AboutCaption(), "About \"Ponderon\"");
}

TEST(AboutBox, TextIsTheDescriptionAnEmptyLineAndTheVersionLine) {
  EXPECT_EQ(ponderon::AboutText("1.0.0"),
            "Calculation of molecular weight and chemical composition of standard molecules, "
            "DNA/RNA sequences and proteins.\r\n\r\nVersion 1.0 (build 1.0.0)");
}

TEST(AboutBox, VersionLineBeginsVersion10AndNamesTheBuildVersion) {
  for (const std::string version : {"1.0.0", "2.3.17"}) {
    const std::string text = ponderon::AboutText(version);
    const std::size_t emptyLine = text.find("\r\n\r\n");
    ASSERT_NE(emptyLine, std::string::npos) << version;
    const std::string versionLine = text.substr(emptyLine + 4);
    EXPECT_EQ(versionLine.rfind("Version 1.0", 0), 0u) << versionLine;
    EXPECT_NE(versionLine.find(version), std::string::npos) << versionLine;
    EXPECT_EQ(versionLine.find_first_of("\r\n"), std::string::npos) << versionLine;
  }
}

}  // namespace
