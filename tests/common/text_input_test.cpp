// The one input layer: what every door reads of a file.
#include "common/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_files.h"

namespace ponderon {
namespace {

std::string Read(const std::string& bytes, TTextRules rules = {}) {
  test::TempFile file("input.txt", bytes);
  return ReadText(file.path(), rules);
}

std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

TEST(TextInput, ByteOrderMarksAndCompression) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const std::string replacement = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain, line ends untouched", ">p1\r\nMKV\rA\n", ">p1\r\nMKV\rA\n"},
      {"a UTF-8 mark at the start", "\xEF\xBB\xBF>p1\nMKV", ">p1\nMKV"},
      {"a mark elsewhere stays", "MK\xEF\xBB\xBFV", "MK\xEF\xBB\xBFV"},
      {"only the first mark goes",
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "A",
       "\xEF\xBB\xBF"
       "A"},
      {"the start of a mark is text", "\xEF\xBB", "\xEF\xBB"},
      {"gzip, known by its magic", test::Gzip("\xEF\xBB\xBF>p1\nMKV\n"), ">p1\nMKV\n"},
      {"UTF-16, little end first", Utf16(u">p1\nMK\u00E9\U0001F600", false),
       ">p1\nMK\xC3\xA9\xF0\x9F\x98\x80"},
      {"UTF-16, big end first", Utf16(u"MKV\u2028A", true),
       "MKV\xE2\x80\xA8"
       "A"},
      {"UTF-16, a lone surrogate",
       Utf16(u"A\xD800"
             u"B\xDC00",
             false),
       "A" + replacement + "B" + replacement},
      {"UTF-16, an odd byte at the end", Utf16(u"AB", false) + "C", "AB" + replacement},
      {"UTF-16, gzipped", test::Gzip(Utf16(u"MKV", false)), "MKV"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.bytes), c.text) << c.name;
}

TEST(TextInput, RefusesABinaryFileOnlyWhenAskedTo) {
  const std::string binary = std::string(
                                 "\x7F"
                                 "ELF\0\0",
                                 6) +
                             std::string(1000, 'x');
  test::TempFile file("ls", binary);
  try {
    ReadText(file.path());
    ADD_FAILURE() << "a binary file read without error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), file.path());
    EXPECT_EQ(error.reason(), kBinaryFileReason);
  }
  EXPECT_EQ(ReadText(file.path(), {.refuseBinary = false}), binary);
  // A NUL far into a text is a character like any other.
  const std::string late = std::string(100000, 'a') + std::string(1, '\0');
  EXPECT_EQ(Read(late), late);
}

TEST(TextInput, PiecesNeverCutACharacter) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  test::TempFile file("chars.txt", text);
  for (std::size_t size = 4; size <= 12; ++size) {
    TTextInput input(file.path());
    std::vector<std::string> pieces;
    for (std::string piece; input.Fill(piece, size) > 0; piece.clear()) pieces.push_back(piece);
    std::string whole;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      EXPECT_LE(pieces[p].size(), size);
      if (p + 1 < pieces.size()) {
        EXPECT_GE(pieces[p].size() + 3, size) << "a piece short of the end";
      }
      EXPECT_NE(static_cast<unsigned char>(text[whole.size()]) & 0xC0, 0x80)
          << "a piece starts inside a character";
      whole += pieces[p];
    }
    EXPECT_EQ(whole, text) << size;
  }
}

TEST(TextInput, MissingFileOrFolderNamesThePathAndTheReason) {
  test::TempFile file("there.txt", "");
  const std::string missing = file.path() + ".missing";
  const std::string folder = file.path().substr(0, file.path().rfind('/'));
  const std::pair<std::string, std::string> cases[] = {{missing, "No such file or directory"},
                                                       {folder, "Is a directory"}};
  for (const auto& [path, reason] : cases) {
    try {
      ReadText(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const FileError& error) {
      EXPECT_EQ(error.fileName(), path);
      EXPECT_EQ(error.reason(), reason);
    }
  }
}

}  // namespace
}  // namespace ponderon
