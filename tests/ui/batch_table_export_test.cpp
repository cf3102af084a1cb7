// The export of the window's table: the command line's columns with a
// message column after them, failed rows included with empty numbers, "."
// as decimal point and no grouping, CSV quoting and TSV blanking.
#include <gtest/gtest.h>

#include "batch/output_format.h"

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

}  // namespace
}  // namespace ponderon
