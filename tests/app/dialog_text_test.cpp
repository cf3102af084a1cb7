// The text a message dialog shows and the text a screen reader is given.
#include "app/dialog_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ponderon {
namespace {

using namespace std::string_literals;

TEST(ShownMessageText, CarriageReturnsNeverReachTheDialog) {
  const struct {
    std::string message, shown;
  } cases[] = {
      // CR LF ends a line as LF does; the About text keeps its empty line.
      {"a.\r\n\r\nVersion 1.0", "a.\n\nVersion 1.0"},
      {"one\r\ntwo\nthree", "one\ntwo\nthree"},
      // A lone CR (the invalid character of a message, say) is shown as the
      // symbol for carriage return, at the end of the text too.
      {"Invalid character \"\r\" at position 2!", "Invalid character \"\xE2\x90\x8D\" at position 2!"},
      {"x\r", "x\xE2\x90\x8D"},
      {"\r\r\n", "\xE2\x90\x8D\n"},
      // Everything else is shown as it is, NUL and tabs included.
      {"a\0b\tc"s, "a\0b\tc"s},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownMessageText(c.message), c.shown) << c.message;
}

TEST(SpokenMessageText, EveryNulBecomesTheSymbolForNull) {
  EXPECT_EQ(SpokenMessageText("Invalid character \""s + '\0' + "\" at position 3!"),
            "Invalid character \"\xE2\x90\x80\" at position 3!");
  EXPECT_EQ(SpokenMessageText("\0\0"s), "\xE2\x90\x80\xE2\x90\x80");
  // Line ends as shown; everything else is spoken as shown, other control
  // characters included.
  EXPECT_EQ(SpokenMessageText("a\r\n\r\nb\r"), "a\n\nb\xE2\x90\x8D");
  EXPECT_EQ(SpokenMessageText("Invalid character \"\t\" at position 1!"),
            "Invalid character \"\t\" at position 1!");
  EXPECT_EQ(SpokenMessageText("\xC2\xA0\xE2\x82\xAC"), "\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(SpokenMessageText(""), "");
}

}  // namespace
}  // namespace ponderon
