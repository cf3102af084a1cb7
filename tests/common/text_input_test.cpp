// The one input layer: what every door reads of a file.
#include "common/text_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/compressed.h"
#include "support/named_pipe.h"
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
      {"UTF-16, a high surrogate at the end", Utf16(u"AB\xDBFF", true), "AB" + replacement},
      {"UTF-16, a high surrogate and an odd byte at the end", Utf16(u"A\xD800", false) + "C",
       "A" + replacement + replacement},
      {"UTF-16, a low surrogate first",
       Utf16(u"\xDFFF"
             u"A",
             false),
       replacement + "A"},
      {"UTF-16, gzipped", test::Gzip(Utf16(u"MKV", false)), "MKV"},
      {"bzip2", test::Bzip2("\xEF\xBB\xBF>p1\nMKV\n"), ">p1\nMKV\n"},
      {"bzip2, two streams", test::Bzip2(">p1\nMK") + test::Bzip2("V\n>p2\nA\n"), ">p1\nMKV\n>p2\nA\n"},
      {"xz", test::Xz(">p1\nMKV\n"), ">p1\nMKV\n"},
      {"xz, two streams", test::Xz(">p1\n") + test::Xz("MKV\n"), ">p1\nMKV\n"},
      {"zstd", test::Zstd(">p1\nMKV\n"), ">p1\nMKV\n"},
      {"zstd, two frames", test::Zstd(">p1\n") + test::Zstd("MKV\n"), ">p1\nMKV\n"},
      {"UTF-16, in zstd", test::Zstd(Utf16(u"MKV", true)), "MKV"},
      {"an empty bzip2 stream", test::Bzip2(""), ""},
      {"the start of a bzip2 magic is text", "BZh9\nMKV\n", "BZh9\nMKV\n"},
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
  // A NUL far into a text is a character like any other: the last byte
  // looked at is the 65,536th.
  const std::string late = std::string(100000, 'a') + std::string(1, '\0');
  EXPECT_EQ(Read(late), late);
  EXPECT_THROW(Read(std::string(65535, 'a') + std::string(1, '\0')), FileError);
  const std::string past = std::string(65536, 'a') + std::string(1, '\0');
  EXPECT_EQ(Read(past), past);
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

// Reads that would land just past the file's offset in a page go through a
// block of their own: wherever in memory a piece lands, it holds the file's
// bytes in order.
TEST(TextInput, AFileArrivesWholeWhereverItsPiecesLand) {
  std::string bytes(700'000, 'a');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>('a' + (state >> 16) % 26);
  }
  for (std::size_t at = 100; at < bytes.size(); at += 61) bytes[at] = '\n';
  test::TempFile file("pages.txt", bytes);
  for (const std::size_t piece : {std::size_t{4096}, std::size_t{70'000}, std::size_t{1} << 19}) {
    for (std::size_t start = 0; start < 130; ++start) {
      TTextInput input(file.path());
      std::string text(start, '#');
      while (input.Fill(text, piece) > 0) {
      }
      ASSERT_EQ(text.size(), start + bytes.size()) << piece << " " << start;
      ASSERT_TRUE(text.compare(start, std::string::npos, bytes) == 0) << piece << " " << start;
    }
  }
}

TEST(TextInput, CompressedDataCutShortOrCorruptNamesTheFile) {
  const std::string text = ">p1 a protein\n" + std::string(5000, 'M') + "\n";
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const std::string bzip2 = test::Bzip2(text), xz = test::Xz(text), zstd = test::Zstd(text);
  std::string bzip2Bad = bzip2, xzBad = xz, zstdBad = zstd;
  for (std::string* bad : {&bzip2Bad, &xzBad, &zstdBad}) (*bad)[bad->size() / 2] ^= 0x55;
  const Case cases[] = {
      {"bzip2 cut short", bzip2.substr(0, bzip2.size() - 8), "the compressed data ends too early"},
      {"xz cut short", xz.substr(0, xz.size() - 8), "the compressed data ends too early"},
      {"zstd cut short", zstd.substr(0, zstd.size() - 8), "the compressed data ends too early"},
      {"bzip2 corrupt", bzip2Bad, "corrupt compressed data"},
      {"xz corrupt", xzBad, "corrupt compressed data"},
      {"zstd corrupt", zstdBad, "corrupt compressed data"},
  };
  for (const Case& c : cases) {
    test::TempFile file("cut.fa", c.bytes);
    try {
      ReadText(file.path());
      ADD_FAILURE() << c.name << ": read without error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.fileName(), file.path()) << c.name;
      EXPECT_EQ(error.reason(), c.reason) << c.name;
    }
  }
}

using test::NamedPipe;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(TextInput, APipeThatStallsHandsOnWhatCameAndACancelEndsTheWait) {
  NamedPipe fifo;
  std::atomic<bool> cancel{false};
  // Opening looks at the first byte for the magic of a compression.
  fifo.Write(">p1\nMKV\n");
  TTextInput input(fifo.path(), {.cancel = &cancel, .handOverMilliseconds = 100});
  std::string text;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(input.Fill(text, 1 << 20), 8u);
  EXPECT_EQ(text, ">p1\nMKV\n");
  EXPECT_LT(SecondsSince(start), 0.5);
  EXPECT_FALSE(input.Ended());

  // Nothing comes: the wait ends once the flag is set from another thread.
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    cancel = true;
  });
  start = std::chrono::steady_clock::now();
  EXPECT_THROW(input.Fill(text, 1 << 20), TReadCancelled);
  const double waited = SecondsSince(start);
  canceller.join();
  EXPECT_GE(waited, 0.15);
  EXPECT_LT(waited, 0.15 + 0.2);
}

TEST(TextInput, APipeThatKeepsTricklingIsHandedOnInTime) {
  NamedPipe fifo;
  fifo.Write("ACGTACGTACGT");
  TTextInput input(fifo.path(), {.handOverMilliseconds = 100});
  std::thread writer([&] {
    for (int i = 3; i < 30; ++i) {
      fifo.Write("ACGT");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fifo.Close();
  });
  std::string text;
  const auto start = std::chrono::steady_clock::now();
  const std::size_t first = input.Fill(text, 1 << 20);
  EXPECT_LT(SecondsSince(start), 0.3);
  EXPECT_GT(first, 0u);
  EXPECT_LT(first, 120u);
  while (input.Fill(text, 1 << 20) > 0) {
  }
  writer.join();
  EXPECT_TRUE(input.Ended());
  EXPECT_EQ(text.size(), 120u);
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
