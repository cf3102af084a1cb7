// The list of compressions: each is known by the bytes its own library
// writes, whatever the name, and its suffix comes off a file's name.
#include "common/compressions.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text_input.h"
#include "support/compressed.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

TEST(Compressions, EachIsKnownByWhatItsLibraryWritesAndReadBack) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string text = ">p1\nMKV\n";
  const Case cases[] = {{"gzip", test::Gzip(text)},
                        {"bzip2", test::Bzip2(text)},
                        {"xz", test::Xz(text)},
                        {"zstd", test::Zstd(text)}};
  ASSERT_EQ(Compressions().size(), std::size(cases));
  for (const Case& c : cases) {
    // What the opening looks at: the first byte, then as many as it says.
    const std::string start = c.bytes.substr(0, MagicLength(c.bytes.substr(0, 1)));
    const TCompression* found = CompressionOf(start);
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_STREQ(found->name, c.name);
    // Known by its bytes, not its name.
    test::TempFile file("misnamed.txt", c.bytes);
    EXPECT_EQ(ReadText(file.path()), text) << c.name;
  }
  for (const char* plain : {"", ">p1", "BZh9", "BZh91AY&SX", "\x1F",
                            "\xFD"
                            "7zXZ",
                            "\x28\xB5\x2F"})
    EXPECT_EQ(CompressionOf(plain), nullptr) << plain;
  EXPECT_EQ(MagicLength(">"), 1u);
  EXPECT_EQ(MagicLength(""), 1u);
}

TEST(Compressions, TheSuffixComesOffANameInAnyCase) {
  struct Case {
    const char* name;
    const char* without;
  };
  const Case cases[] = {
      {"proteome.fasta.gz", "proteome.fasta"},
      {"proteome.fasta.zst", "proteome.fasta"},
      {"reads.fq.bz2", "reads.fq"},
      {"genome.fa.xz", "genome.fa"},
      {"GENOME.FA.XZ", "GENOME.FA"},
      {"a.Zst", "a"},
      {"a.fa", "a.fa"},
      {"a.gz.fa", "a.gz.fa"},
      {".gz", ".gz"},
      {"a.tgz", "a.tgz"},
      {"a.fa.gz.zst", "a.fa.gz"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutCompressionSuffix(c.name), c.without) << c.name;
  EXPECT_EQ(CompressionNames(), "gzip (.gz), bzip2 (.bz2), xz (.xz) or zstd (.zst)");
}

}  // namespace
}  // namespace ponderon
