// A UTF-8 byte-order mark at the start of a data file is no part of its first
// row; anywhere else its bytes are read as any others.
#include <gtest/gtest.h>

#include <string>

#include "data/reference_tables.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

constexpr const char* kHydrogen = "Hydrogen        H         1.008";

TPonderons ReadFile(const std::string& bytes) {
  test::TempFile file("elements.txt", bytes);
  return ReadPonderonFile(file.path());
}

TEST(ByteOrderMark, AtTheStartOfTheFileIsSkipped) {
  const TPonderons rows = ReadFile(std::string("\xEF\xBB\xBF") + kHydrogen + "\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, "Hydrogen");
  EXPECT_EQ(rows[0].Symbol, "H");
  EXPECT_EQ(rows[0].Weight, 1.008);
}

TEST(ByteOrderMark, AloneOrBeforeAnEmptyLineLeavesNoRow) {
  EXPECT_TRUE(ReadFile("\xEF\xBB\xBF").empty());
  const TPonderons rows = ReadFile(std::string("\xEF\xBB\xBF\r\n") + kHydrogen);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Symbol, "H");
}

TEST(ByteOrderMark, ElsewhereItsBytesStayInTheColumns) {
  // On the second line, or a second mark right after the first: three bytes
  // of the name, which pushes the symbol out of columns 17-18.
  for (const std::string& text : {std::string(kHydrogen) + "\n\xEF\xBB\xBF" + kHydrogen,
                                  std::string("\xEF\xBB\xBF\xEF\xBB\xBF") + kHydrogen}) {
    const TPonderons rows = ReadFile(text);
    ASSERT_FALSE(rows.empty());
    const TPonderon& marked = rows.back();
    EXPECT_EQ(marked.Name, "\xEF\xBB\xBFHydrogen") << text;
    EXPECT_EQ(marked.Symbol, "") << text;
    EXPECT_EQ(marked.Code3, "H") << text;
  }
}

TEST(DataFiles, UnicodeSeparatorsEndNoLineOfADataFile) {
  // A data file ends its lines with CR LF, LF or CR only.
  const TPonderons rows = ParsePonderonText(std::string("Hydro\xE2\x80\xA8gen     H         1.008\rC"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "Hydro\xE2\x80\xA8gen");
  EXPECT_EQ(rows[1].Name, "C");
}

}  // namespace
}  // namespace ponderon
