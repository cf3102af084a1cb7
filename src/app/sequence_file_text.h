// Reading a sequence file piece by piece, without any widget: each piece ends
// where UTF-8 decodes piece by piece exactly as it decodes the whole file.
#pragma once

#include <cstddef>
#include <string_view>

namespace ponderon {

// How much of `bytes` makes a piece: everything up to its last ASCII byte,
// which starts the next piece. Before an ASCII byte no character of several
// bytes is cut, an invalid sequence decodes the same on either side, and no
// later piece can begin with a byte-order mark that a decoder would drop.
// 0 when no byte after the first is ASCII.
std::size_t PieceLength(std::string_view bytes);

// Whether every byte is below 128: the piece reads back as its own bytes.
bool IsAscii(std::string_view bytes);

}  // namespace ponderon
