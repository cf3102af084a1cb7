// Reading a sequence file piece by piece, without any widget: each piece ends
// where UTF-8 decodes piece by piece exactly as it decodes the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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

// The most text a sequence box takes from a file, in bytes of UTF-8. The box
// holds it in UTF-16, keeps the joined sequence beside it, and Calculate
// joins it once more (twice its length for a double strand): loading and
// weighing a file of this size stay within about six times its size,
// 1.8 GB. A larger file belongs in the table of every record of a file,
// which weighs it in flat memory.
inline constexpr std::uint64_t kBoxTextLimit = 300'000'000;

// A size as people read it: "812 bytes", "3.4 MB", "2.3 GB" (powers of 1000,
// one decimal below 100 of a unit).
std::string SizeText(std::uint64_t bytes);

// Why a file does not go into a sequence box that holds `limit` bytes of
// text, and where it can go instead. `size`: the size of the file when it is
// known to be too large at once; nothing when its text crossed the limit
// while it was read (a compressed file or a pipe).
std::string BoxTooLargeMessage(const std::string& fileName, std::optional<std::uint64_t> size,
                               std::uint64_t limit = kBoxTextLimit);
// The same for a text pasted or dropped into a box, which would hold `size`
// bytes with it.
std::string PasteTooLargeMessage(std::uint64_t size, std::uint64_t limit = kBoxTextLimit);

}  // namespace ponderon
