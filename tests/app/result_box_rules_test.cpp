#include "app/result_box_rules.h"

#include <gtest/gtest.h>

namespace {

using ponderon::WidestWeightTexts;

TEST(ResultBoxRules, TenToTheFifteenAndEveryDigitThroughoutInTheUsersSeparators) {
  const std::vector<std::string> english = WidestWeightTexts({".", ","});
  ASSERT_EQ(english.size(), 10u);
  EXPECT_EQ(english[0], "1,000,000,000,000,000.000");
  EXPECT_EQ(english[1], "111,111,111,111,111.111");
  EXPECT_EQ(english[8], "888,888,888,888,888.888");
  EXPECT_EQ(english[9], "999,999,999,999,999.999");

  const std::vector<std::string> german = WidestWeightTexts({",", "."});
  EXPECT_EQ(german[0], "1.000.000.000.000.000,000");
  EXPECT_EQ(german[5], "555.555.555.555.555,555");

  // French groups with a narrow no-break space, three bytes in UTF-8.
  const std::string narrow = "\u202F";
  const std::vector<std::string> french = WidestWeightTexts({",", narrow});
  EXPECT_EQ(french[0],
            "1" + narrow + "000" + narrow + "000" + narrow + "000" + narrow + "000" + narrow + "000,000");
  EXPECT_EQ(french[7], "777" + narrow + "777" + narrow + "777" + narrow + "777" + narrow + "777,777");
}

}  // namespace
