// The rows as the output formats write them. The command line's TSV rows:
// each weight with three decimals as the result box rounds the shortest
// digits of its double, half away from zero, whether the double is the
// nearest to a number of thousandths or not; ids of any length and with any
// bytes in them. Read back by strict readers: whatever bytes an id holds, a
// JSON reader gets the id back (bytes that are no UTF-8 as U+FFFD), a CSV
// reader the field (NUL as \0), and a tab-separated row keeps its columns.
#include "batch/output_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/json_reader.h"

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
  // The short lengths that are copied in words of 4 and 8 bytes, and around
  // the room of a number, past which a text goes out on its own; every byte
  // told from its neighbours.
  const std::size_t lengths[] = {
      0,   1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 255, 256, 257, kNumberRoom - 1, kNumberRoom, kNumberRoom + 1,
      5000};
  for (const std::size_t length : lengths) {
    std::string id;
    for (std::size_t i = 0; i < length; ++i) id += static_cast<char>('a' + i % 26);
    EXPECT_EQ(TsvRow(id, 10.0, 10.0, 10.0), id + "\tssDNA\t12\t10.000\t3\t10.000\t10.000\n") << length;
  }
  // The largest weights take the most room a number has, each of the three:
  // the exact value of the largest double, 309 digits.
  const std::string most =
      "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171"
      "54"
      "045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586850845"
      "51"
      "33942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368"
      ".000";
  EXPECT_EQ(TsvRow("x", -1.7976931348623157e308, 1.7976931348623157e308, -1.7976931348623157e308),
            "x\tssDNA\t12\t-" + most + "\t3\t" + most + "\t-" + most + "\n");
  EXPECT_EQ(TsvRow("a\tb\nc", 1.0, 1.0, 1.0), "a b c\tssDNA\t12\t1.000\t3\t1.000\t1.000\n");
  EXPECT_EQ(TsvRow(std::string("n\0l", 3), 1.0, 1.0, 1.0), "n\\0l\tssDNA\t12\t1.000\t3\t1.000\t1.000\n");
}

// The columns every row has, in each format and with every kind of bound:
// bounds of their own, a weight that is none, a zero of either sign, a
// failed row (its counts empty too), a field to quote, a decimal comma.
TEST(TsvRow, TheColumnsEveryRowHasInEachFormat) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    TOutputFormat format;
    char separator, decimal;
    std::string kind;
    std::string id;
    bool failed;
    std::uint64_t length, uncertain;
    double weight, low, high;
    std::string line;
  };
  const Case cases[] = {
      {"bounds of their own", TOutputFormat::Tsv, ',', '.', "ssDNA", "r1", false, 12, 3, 1.5, 1.25, 2.0,
       "r1\tssDNA\t12\t1.500\t3\t1.250\t2.000\n"},
      {"no weight, bounds", TOutputFormat::Tsv, ',', '.', "ssDNA", "r2", false, 5, 1, nan, 10.0, 12.5,
       "r2\tssDNA\t5\t\t1\t10.000\t12.500\n"},
      {"zeros of either sign", TOutputFormat::Tsv, ',', '.', "ssDNA", "r3", false, 0, 0, 0.0, -0.0, -0.0,
       "r3\tssDNA\t0\t0.000\t0\t0.000\t0.000\n"},
      {"a failed row", TOutputFormat::Tsv, ',', '.', "ssDNA", "bad", true, 7, 2, nan, nan, nan,
       "bad\tssDNA\t\t\t\t\t\n"},
      {"CSV", TOutputFormat::Csv, ',', '.', "protein", "p1", false, 3, 0, 358.501, 358.501, 358.501,
       "p1,protein,3,358.501,0,358.501,358.501\n"},
      {"CSV, an id to quote", TOutputFormat::Csv, ',', '.', "protein", "p,2", false, 3, 0, 1.0, 1.0, 1.0,
       "\"p,2\",protein,3,1.000,0,1.000,1.000\n"},
      {"CSV with a decimal comma", TOutputFormat::Csv, ';', ',', "ssDNA", "r5", false, 12, 3, 1.5, 1.5, 2.25,
       "r5;ssDNA;12;1,500;3;1,500;2,250\n"},
      {"a kind to clean", TOutputFormat::Tsv, ',', '.', "ds\tDNA", "r6", false, 2, 0, 4.0, 4.0, 4.0,
       "r6\tds DNA\t2\t4.000\t0\t4.000\t4.000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBatchRow row;
    row.id = c.id;
    row.failed = c.failed;
    row.length = c.length;
    row.uncertain = c.uncertain;
    row.weight = c.weight;
    row.minWeight = c.low;
    row.maxWeight = c.high;
    std::string out = "before\n";
    TRowFormatter(c.format, TOutputColumns{}, c.kind, c.separator, c.decimal).Append(row, nullptr, out);
    EXPECT_EQ(out, "before\n" + c.line);
  }
}

TBatchRow RowWithId(std::string id) {
  TBatchRow row;
  row.id = std::move(id);
  row.length = 3;
  row.weight = row.minWeight = row.maxWeight = 18.01528;
  return row;
}

std::string Written(TOutputFormat format, const TBatchRow& row, const std::string& kind = "formula") {
  std::string out;
  TRowFormatter(format, false, kind, true).Append(row, nullptr, out);
  return out;
}

std::vector<std::string> TabFields(std::string line) {
  EXPECT_TRUE(!line.empty() && line.back() == '\n');
  line.pop_back();
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

TEST(OutputFormat, IdsOfAnyBytesReadBackInEveryFormat) {
  struct Case {
    std::string id;
    std::string json;  // as a JSON reader reads it back
    std::string tsv;   // the field in tab-separated output
    std::string csv;   // as a CSV reader reads it back
  };
  const Case cases[] = {
      {"H2O", "H2O", "H2O", "H2O"},
      {"a\\b", "a\\b", "a\\b", "a\\b"},
      {"say \"hi\"", "say \"hi\"", "say \"hi\"", "say \"hi\""},
      {"x,y", "x,y", "x,y", "x,y"},
      {"tab\there", "tab\there", "tab here", "tab\there"},
      {"cr\r\nlf\nend\r", "cr\r\nlf\nend\r", "cr lf end ", "cr\r\nlf\nend\r"},
      {"lone\rcr", "lone\rcr", "lone cr", "lone\rcr"},
      {"bell\x07 esc\x1B", "bell\x07 esc\x1B", "bell\x07 esc\x1B", "bell\x07 esc\x1B"},
      {std::string("nul\0x", 5), std::string("nul\0x", 5), "nul\\0x", "nul\\0x"},
      {"line\xE2\x80\xA8sep", "line\xE2\x80\xA8sep", "line sep", "line\xE2\x80\xA8sep"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80",
       "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      // Each byte that begins no valid character is one replacement
      // character: a stray byte, a cut character, an overlong form, a
      // surrogate.
      {"x\xFFy", "x\xEF\xBF\xBDy", "x\xFFy", "x\xFFy"},
      {"cut\xE2\x82", "cut\xEF\xBF\xBD\xEF\xBF\xBD", "cut\xE2\x82", "cut\xE2\x82"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xC0\xAF", "\xC0\xAF"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xED\xA0\x80", "\xED\xA0\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const TBatchRow row = RowWithId(c.id);

    const std::string json = Written(TOutputFormat::Json, row);
    ASSERT_TRUE(!json.empty() && json.back() == '\n');
    const auto object = test::ParseJson(std::string_view(json).substr(0, json.size() - 1));
    ASSERT_TRUE(object.has_value()) << json;
    ASSERT_NE(object->Find("id"), nullptr);
    EXPECT_EQ(object->Find("id")->text, c.json);
    EXPECT_EQ(object->Find("weight")->text, "18.015");

    const std::vector<std::string> fields = TabFields(Written(TOutputFormat::Tsv, row));
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields[0], c.tsv);
    EXPECT_EQ(fields[3], "18.015");

    const auto csv = test::ParseCsv(Written(TOutputFormat::Csv, row));
    ASSERT_TRUE(csv.has_value());
    ASSERT_EQ(csv->size(), 1u);
    ASSERT_EQ((*csv)[0].size(), 8u);
    EXPECT_EQ((*csv)[0][0], c.csv);
  }
}

// The kind column is a field like any other: a strand type typed into the
// window may hold a tab or a comma.
TEST(OutputFormat, TheKindColumnKeepsTheColumns) {
  const TBatchRow row = RowWithId("acgt");
  const std::vector<std::string> tsv = TabFields(Written(TOutputFormat::Tsv, row, "ds\tDNA,x"));
  ASSERT_EQ(tsv.size(), 8u);
  EXPECT_EQ(tsv[1], "ds DNA,x");
  const auto csv = test::ParseCsv(Written(TOutputFormat::Csv, row, "ds\tDNA,x"));
  ASSERT_TRUE(csv.has_value() && csv->size() == 1u && (*csv)[0].size() == 8u);
  EXPECT_EQ((*csv)[0][1], "ds\tDNA,x");
}

// The reader is as strict as a real one: what a careless writer would put
// into a string is no JSON to it.
TEST(OutputFormat, TheStrictReaderRefusesWhatNoWriterMayWrite) {
  for (const std::string text :
       {"{\"id\":\"a\\q\"}", "{\"id\":\"a\x01\"}", "{\"id\":\"\xFF\"}", "{\"id\":\"\\ud800\"}",
        "{\"id\":\"a\",\"id\":\"b\"}", "{\"n\":01}", "{\"n\":1.}", "{\"id\":\"a\"} x", "{\"id\":\"a\",}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(test::ParseJson(text).has_value());
  }
  const auto good = test::ParseJson("{\"id\":\"a\\\\b \\\"q\\\" \\u00e9\\ud83d\\ude00\",\"n\":-0.5e+2}");
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->Find("id")->text, "a\\b \"q\" \xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(good->Find("n")->text, "-0.5e+2");

  for (const std::string text : {"a\"b\n", "a\rb\n", "a,b", "\"a\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(test::ParseCsv(text).has_value());
  }
  EXPECT_EQ(test::ParseCsv("\"a\r,\"\"b\"\"\",c\n"),
            (std::vector<std::vector<std::string>>{{"a\r,\"b\"", "c"}}));
}

}  // namespace
}  // namespace ponderon
