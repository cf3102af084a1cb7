// The name an export of the table offers: the file's, without its folder,
// the suffix of its compression and its own extension.
#include <gtest/gtest.h>

#include "ui/batch_table_rules.h"

namespace ponderon {
namespace {

TEST(ExportName, EveryCompressionSuffixComesOff) {
  for (const char* suffix : {".gz", ".bz2", ".xz", ".zst", ".GZ"}) {
    EXPECT_EQ(DefaultExportName(std::string("/data/proteome.fasta") + suffix, TOutputFormat::Tsv),
              "proteome-weights.tsv")
        << suffix;
    EXPECT_EQ(DefaultExportName(std::string("reads") + suffix, TOutputFormat::Csv), "reads-weights.csv")
        << suffix;
  }
}

}  // namespace
}  // namespace ponderon
