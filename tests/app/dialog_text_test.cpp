// The text a screen reader is given for a message dialog.
#include "app/dialog_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ponderon {
namespace {

TEST(SpokenMessageText, EveryNulBecomesTheSymbolForNull) {
  using namespace std::string_literals;
  EXPECT_EQ(SpokenMessageText("Invalid character \""s + '\0' + "\" at position 3!"),
            "Invalid character \"\xE2\x90\x80\" at position 3!");
  EXPECT_EQ(SpokenMessageText("\0\0"s), "\xE2\x90\x80\xE2\x90\x80");
  // Everything else is spoken as shown, other control characters included.
  EXPECT_EQ(SpokenMessageText("Invalid character \"\t\" at position 1!"),
            "Invalid character \"\t\" at position 1!");
  EXPECT_EQ(SpokenMessageText("\xC2\xA0\xE2\x82\xAC"), "\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(SpokenMessageText(""), "");
}

}  // namespace
}  // namespace ponderon
