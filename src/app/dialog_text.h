// What a screen reader is given for the text of a message dialog.
#pragma once

#include <string>
#include <string_view>

namespace ponderon {

// The message as it is shown, with each NUL byte written as the symbol for
// null (U+2400): the accessibility bus carries C strings, and a NUL (the
// invalid character of a message, say) would end the announced text there.
std::string SpokenMessageText(std::string_view text);

}  // namespace ponderon
