// The export of the window's table: the command line's columns with a
// message column after them, failed rows included with empty numbers, "."
// as decimal point and no grouping, CSV quoting and TSV blanking.
#include <gtest/gtest.h>

#include "batch/output_format.h"
#include "support/json_reader.h"
#include "ui/batch_table_cells.h"

namespace ponderon {
namespace {

TBatchRow Weighed(std::string id, std::uint64_t length, double weight, std::uint64_t uncertain, double low,
                  double high) {
  TBatchRow row;
  row.id = std::move(id);
  row.length = length;
  row.weight = weight;
  row.uncertain = uncertain;
  row.minWeight = low;
  row.maxWeight = high;
  return row;
}

TBatchRow Failed(std::string id, std::uint64_t lengthSoFar, std::string message) {
  TBatchRow row;
  row.id = std::move(id);
  row.length = lengthSoFar;
  row.failed = true;
  row.messages.push_back({MessageKind::Error, kInvalidDataCaption, std::move(message)});
  return row;
}

std::string Export(TOutputFormat format, const std::vector<TBatchRow>& rows) {
  const TRowFormatter formatter(format, false, "ssDNA", true);
  std::string out = formatter.Header();
  for (const TBatchRow& row : rows) formatter.Append(row, nullptr, out);
  return out;
}

const std::vector<TBatchRow>& Rows() {
  static const std::vector<TBatchRow> rows = [] {
    std::vector<TBatchRow> made{Weighed("contig1", 1200, 370812.4567, 0, 370812.4567, 370812.4567),
                                Weighed("contig2", 4, 1234.5, 2, 1200.0625, 1300.9996),
                                Failed("contig3", 17, "Invalid character \"x\" at position 18!"),
                                Failed("contig,4", 2, "Cannot read \"a,b.fa\": \"quoted\"")};
    made[1].messages.push_back({MessageKind::Warning, kIncompleteDataCaption,
                                "Calculation doesn't include molecular weight of 2 uncertain base(s)!"});
    return made;
  }();
  return rows;
}

TEST(BatchTableExport, CsvQuotesFieldsAndLeavesFailedNumbersEmpty) {
  EXPECT_EQ(Export(TOutputFormat::Csv, Rows()),
            "id,kind,length,weight,uncertain,min_weight,max_weight,message\n"
            "contig1,ssDNA,1200,370812.457,0,370812.457,370812.457,\n"
            "contig2,ssDNA,4,1234.500,2,1200.063,1301.000,"
            "Calculation doesn't include molecular weight of 2 uncertain base(s)!\n"
            "contig3,ssDNA,,,,,,\"Invalid character \"\"x\"\" at position 18!\"\n"
            "\"contig,4\",ssDNA,,,,,,\"Cannot read \"\"a,b.fa\"\": \"\"quoted\"\"\"\n");
}

TEST(BatchTableExport, TsvTurnsTabsOfAMessageIntoBlanks) {
  std::vector<TBatchRow> rows{Rows()[0], Failed("seq9", 3, "Invalid character \"\t\" at position 4!")};
  rows[1].messages.push_back({MessageKind::Error, kInvalidDataCaption, "second"});
  EXPECT_EQ(Export(TOutputFormat::Tsv, rows),
            "id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight\tmessage\n"
            "contig1\tssDNA\t1200\t370812.457\t0\t370812.457\t370812.457\t\n"
            "seq9\tssDNA\t\t\t\t\t\tInvalid character \" \" at position 4!; second\n");
}

TEST(BatchTableExport, WithoutTheMessageColumnTheRowsAreTheCommandLines) {
  const TRowFormatter formatter(TOutputFormat::Tsv, false, "protein");
  std::string out = formatter.Header();
  formatter.Append(Rows()[0], nullptr, out);
  EXPECT_EQ(out,
            "id\tkind\tlength\tweight\tuncertain\tmin_weight\tmax_weight\n"
            "contig1\tprotein\t1200\t370812.457\t0\t370812.457\t370812.457\n");
}

// Ids holding each byte once, between two letters, and the bytes that CSV
// must quote or that are no UTF-8, together.
std::vector<std::string> EveryIdByte() {
  std::vector<std::string> ids;
  for (int b = 0; b < 256; ++b) ids.push_back("x" + std::string(1, static_cast<char>(b)) + "y");
  for (const char* id :
       {"\"", "\"\"", ";", ",", "a;b,c\"d\"", "\r\n", "\xE2\x80\xA8", "\xC3", "\xFF\xFE\xED\xA0\x80"})
    ids.emplace_back(id);
  ids.emplace_back(std::string("\0\0", 2));
  return ids;
}

// An id as it reads back: a NUL is written "\0".
std::string ReadBack(const std::string& id) {
  std::string text;
  for (const char c : id) text += c == '\0' ? std::string("\\0") : std::string(1, c);
  return text;
}

TEST(BatchTableExport, EveryIdByteReadsBackFromBothCsvExports) {
  TTableRows rows;
  const std::vector<std::string> ids = EveryIdByte();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Weighed and failed rows in turn, each with its own numbers.
    if (i % 2 == 0)
      rows.Add(Weighed(ids[i], 4, 1234.5, 0, 1234.5, 1234.5));
    else
      rows.Add(Failed(ids[i], 1, "Invalid character \"x\" at position 2!"));
  }
  struct Export {
    char separator, decimal;
    const char* weight;
  };
  for (const Export& form : {Export{',', '.', "1234.500"}, Export{';', ',', "1234,500"}}) {
    SCOPED_TRACE(form.separator);
    const TRowFormatter formatter(TOutputFormat::Csv, ExportColumns({}), "ssDNA", form.separator,
                                  form.decimal);
    std::string out = formatter.Header(), messages;
    for (std::size_t i = 0; i < rows.size(); ++i)
      formatter.Append(TableRowView(rows[i], nullptr, "ssDNA", &messages), out);
    const auto records = test::ParseCsv(out, form.separator);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), ids.size() + 1);
    EXPECT_EQ((*records)[0].front(), "id");
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::vector<std::string>& fields = (*records)[i + 1];
      ASSERT_EQ(fields.size(), 8u) << i;
      EXPECT_EQ(fields[0], ReadBack(ids[i])) << i;
      EXPECT_EQ(fields[1], "ssDNA");
      EXPECT_EQ(fields[3], i % 2 == 0 ? form.weight : "") << i;
      EXPECT_EQ(fields[7], i % 2 == 0 ? "" : "Invalid character \"x\" at position 2!") << i;
    }
  }
}

}  // namespace
}  // namespace ponderon
