// Gzip input through both inflaters: members one after another, padding
// after the last one, corrupt and truncated data.
#include <gtest/gtest.h>

#include <string>

#include "common/inflater.h"
#include "common/text_input.h"
#include "support/test_files.h"

namespace ponderon {
namespace {

std::string ReadWhole(const std::string& path) {
  auto source = OpenBytes(path);
  std::string out;
  char buffer[1000];
  while (const std::size_t n = source->Read(buffer, sizeof buffer)) out.append(buffer, n);
  return out;
}

std::string Inflate(TInflater& inflater, const std::string& gz) {
  std::string out(1 << 20, '\0');
  const TInflateStep step = inflater.Inflate(reinterpret_cast<const unsigned char*>(gz.data()), gz.size(),
                                             reinterpret_cast<unsigned char*>(out.data()), out.size());
  EXPECT_FALSE(step.error);
  EXPECT_EQ(step.consumed, gz.size());
  EXPECT_FALSE(inflater.InMember());
  out.resize(step.produced);
  return out;
}

TEST(Inflate, BothInflatersGiveTheTextBack) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "acgtn"[i * 7 % 5];
  const std::string gz = test::Gzip(text);
  EXPECT_EQ(Inflate(*MakeInflater(), gz), text);
  EXPECT_EQ(Inflate(*MakeZlibInflater(), gz), text);
}

TEST(Inflate, ReadsMembersOneAfterAnotherAndStopsAtPadding) {
  const std::string first = ">a\nACGT\n", second = ">b\nTTTT\n";
  test::TempFile two("two.fa.gz", test::Gzip(first) + test::Gzip(second) + std::string(512, '\0'));
  EXPECT_EQ(ReadWhole(two.path()), first + second);
  // Compression is found by its magic bytes, not by the name.
  test::TempFile named("plain.fa", test::Gzip(first));
  EXPECT_EQ(ReadWhole(named.path()), first);
}

TEST(Inflate, CorruptOrTruncatedDataIsAFileError) {
  std::string gz = test::Gzip(std::string(5000, 'a') + "cgt");
  std::string corrupt = gz;
  corrupt[gz.size() / 2] ^= 0x55;
  corrupt[gz.size() - 6] ^= 0x55;  // the CRC, should the blocks still decode
  test::TempFile bad("bad.gz", corrupt);
  EXPECT_THROW(ReadWhole(bad.path()), FileError);
  test::TempFile cut("cut.gz", gz.substr(0, gz.size() - 10));
  try {
    ReadWhole(cut.path());
    ADD_FAILURE() << "a truncated file read without error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), "the compressed data ends too early");
  }
}

}  // namespace
}  // namespace ponderon
