// A reference table as the fuzz targets give it: each weight written as a
// data file holds it, for the slow twins to read for themselves, and the rows
// the program's reader makes of the same texts.
#pragma once

#include <string>
#include <vector>

#include "data/reference_tables.h"

namespace oracle {

struct TextRow {
  std::string name, symbol, code3;
  std::string weight;  // the text of columns 24-31
};

struct Table {
  std::vector<TextRow> texts;
  ponderon::TPonderons rows;  // row r is texts[r] as the program reads it
};

inline Table MakeTable(std::vector<TextRow> texts) {
  Table table{std::move(texts), {}};
  for (const TextRow& text : table.texts) {
    // The two weights of a row, as the reader sets them from its columns.
    ponderon::TPonderon row{text.name, text.symbol, text.code3};
    row.ExactWeight = ponderon::ExactWeightText(text.weight);
    row.Weight = row.ExactWeight.weight;
    table.rows.push_back(row);
  }
  return table;
}

}  // namespace oracle
