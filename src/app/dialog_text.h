// What a message dialog shows and what a screen reader is given for it.
#pragma once

#include <string>
#include <string_view>

namespace ponderon {

// The message as the dialog shows it: each CR LF a line feed, as a label
// breaks lines, and a lone CR written as the symbol for carriage return
// (U+240D), so that no carriage return is drawn or read out. A message keeps
// its own line ends (the About text's CR LF CR LF) for whoever records it.
std::string ShownMessageText(std::string_view text);

// The shown text with each NUL byte written as the symbol for null (U+2400):
// the accessibility bus carries C strings, and a NUL (the invalid character
// of a message, say) would end the announced text there.
std::string SpokenMessageText(std::string_view text);

}  // namespace ponderon
