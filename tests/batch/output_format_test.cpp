// The command line's TSV rows: each weight with three decimals as the result
// box rounds the shortest digits of its double, half away from zero, whether
// the double is the nearest to a number of thousandths or not; ids of any
// length and with any bytes in them.
#include "batch/output_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ponderon {
namespace {

std::string TsvRow(const std::string& id, double weight, double low, double high) {
  TBatchRow row;
  row.id = id;
  row.length = 12;
  row.uncertain = 3;
  row.weight = weight;
  row.minWeight = low;
  row.maxWeight = high;
  std::string out;
  TRowFormatter(TOutputFormat::Tsv, false, "ssDNA").Append(row, nullptr, out);
  return out;
}

TEST(TsvRow, WeightsRoundTheirShortestDigitsHalfAwayFromZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double weight;
    const char* text;
  };
  const Case cases[] = {
      {18.015, "18.015"},
      {0.0, "0.000"},
      {-0.0, "0.000"},
      {-61.96, "-61.960"},
      {7.0, "7.000"},
      // Doubles that are no thousandths: their shortest digits are rounded.
      {2.0005, "2.001"},
      {0.0005, "0.001"},
      {0.0004999, "0.000"},
      {999.9995, "1000.000"},
      {-0.0005, "-0.001"},
      {-0.0001, "0.000"},
      {1e-7, "0.000"},
      {123456789012.345, "123456789012.345"},
      {999999999999.999, "999999999999.999"},
      // From 10^12 on, by the shortest digits alone.
      {1e12, "1000000000000.000"},
      {1234567890123.4567, "1234567890123.457"},
      {5e15, "5000000000000000.000"},
      {-3e20, "-300000000000000000000.000"},
      {nan, ""},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    EXPECT_EQ(TsvRow("r1", c.weight, c.weight, c.weight),
              "r1\tssDNA\t12\t" + text + "\t3\t" + text + "\t" + text + "\n")
        << c.text;
    // Bounds of their own are written on their own.
    EXPECT_EQ(TsvRow("r1", 1.5, c.weight, 2.25), "r1\tssDNA\t12\t1.500\t3\t" + text + "\t2.250\n") << c.text;
  }
}

TEST(TsvRow, IdsOfAnyLengthAndWithTabsOrBreaks) {
  for (const std::size_t length : {0u, 1u, 255u, 256u, 257u, 5000u}) {
    const std::string id(length, 'p');
    EXPECT_EQ(TsvRow(id, 10.0, 10.0, 10.0), id + "\tssDNA\t12\t10.000\t3\t10.000\t10.000\n") << length;
  }
  EXPECT_EQ(TsvRow("a\tb\nc", 1.0, 1.0, 1.0), "a b c\tssDNA\t12\t1.000\t3\t1.000\t1.000\n");
  EXPECT_EQ(TsvRow(std::string("n\0l", 3), 1.0, 1.0, 1.0), "n\\0l\tssDNA\t12\t1.000\t3\t1.000\t1.000\n");
}

}  // namespace
}  // namespace ponderon
