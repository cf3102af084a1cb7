// Slow twin of the data-file reader: the bytes split into lines one byte at
// a time, the fields cut out column by column, and the weight read by
// oracle::WeightField.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oracle {

struct DataRow {
  std::string name;
  std::string symbol;
  std::string code3;
  double weight = 0.0;
  std::string weightText;  // columns 24-31 as the line holds them
};

// The rows of a whole file's bytes.
std::vector<DataRow> DataFileRows(std::string_view bytes);

}  // namespace oracle
