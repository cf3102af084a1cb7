// Slow twin of the formula branch, written from its rules and nothing else:
// the text read item by item with the remembered parenthesis and bracket
// starts, every group multiplier applied to the working entries one by one
// (a multiplier of 1 too), the merge done for every pair of entries as the
// rule states it, and the weight summed row lookup by row lookup, in doubles
// and in decimal strings.
#pragma once

#include <string>
#include <vector>

#include "oracle_table.h"
#include "oracle_text.h"

namespace oracle {

struct Element {
  std::string symbol;
  long long count = 0;
};

struct FormulaOutcome {
  bool invalidCharacter = false;
  std::string character;
  int position = 0;
  std::string inputText;
  bool parsed = false;            // the molecule was replaced
  std::vector<Element> elements;  // the molecule's entries 1..Count
  bool weighed = false;           // ResultWeight was written
  double weight = 0.0;
  std::string shown;  // the result box's text for it, "." and ","
  Messages messages;
};

// The formula branch with InputText, the character check, the reading and
// merging rules and the weighing (as exact decimals where the table's texts
// allow), for the text of the formula box.
FormulaOutcome FormulaBranch(const std::string& boxText, const Table& table);

}  // namespace oracle
