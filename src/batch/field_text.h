// A text field as each output format holds it: TSV without tabs and line
// breaks, CSV quoted when it must be, JSON as a string of valid UTF-8. A NUL
// never goes into a TSV or CSV field raw (many readers end a field there): it
// is written "\0".
#pragma once

#include <string>
#include <string_view>

namespace ponderon {

// A tab-separated field cannot hold a tab or a line break: each becomes a
// blank. The export and every copy to the clipboard write fields this way.
std::string TsvField(std::string_view text);
// Whether a field goes into TSV as it is: no tab, line break or NUL.
bool PlainTsv(std::string_view text);

// Appends a CSV field: quoted, its quotes doubled, when it holds
// `separator`, a quote or a line break.
void AppendCsvField(std::string_view text, char separator, std::string& out);

// Appends a JSON string; each byte that begins no valid UTF-8 character
// becomes U+FFFD, as a decoder that replaces errors reads it.
void AppendJsonString(std::string_view text, std::string& out);

}  // namespace ponderon
