// Sequences longer than one block of the one-letter code counter (2^18
// bytes), through both parsing routines and their slow twins: the rewritten
// sequence and every entry and count in order must agree. Short sequences
// never reach a second block, and long ones would slow sequence_fuzz down
// for everything else, so they have a target of their own.
//
// Byte 0 picks the options, byte 1 the strand type (bits 0-1) and the code
// kind (bits 2-3), byte 2 the length of a filler (1 to 8 bytes), byte 3 how
// many bytes (0 to 15) before the end of the first block the filler stops;
// the filler follows, then a tail. The text is the filler repeated, then the
// tail, so that codes first seen in the tail lie in the second block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_compare.h"
#include "nucleotide/nucleotide.h"
#include "oracle_sequence.h"
#include "protein/protein.h"

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 18;

std::string LongText(const std::uint8_t* data, std::size_t size) {
  const std::size_t fillerLength = std::min<std::size_t>(1 + data[2] % 8, size - 4);
  const std::size_t filled = kBlock - data[3] % 16;
  const std::string_view filler(reinterpret_cast<const char*>(data) + 4, fillerLength);
  const std::string_view tail(reinterpret_cast<const char*>(data) + 4 + fillerLength,
                              size - 4 - fillerLength);
  std::string text;
  text.reserve(filled + tail.size());
  while (text.size() + filler.size() <= filled) text += filler;
  text += tail;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  ponderon::TOptions options;
  options.BaseUC = (data[0] & 1) != 0;
  options.Uracil = (data[0] & 2) != 0;
  options.AminoAcidLC = (data[0] & 4) != 0;
  options.Uncertain = (data[0] & 8) != 0;
  static const char* const kStrandTypes[4] = {"ssDNA", "ssRNA", "dsDNA", "dsRNA"};
  // The last is neither item: three-letter folding, one character per code.
  static const char* const kCodeKinds[4] = {"1-letter code", "1-letter code", "3-letters code", "3 letters"};
  const std::string typeText = kStrandTypes[data[1] % 4];
  const std::string codeKind = kCodeKinds[(data[1] >> 2) % 4];
  const std::string text = LongText(data, size);

  CheckParsers(typeText, codeKind, text, options);
  return 0;
}
