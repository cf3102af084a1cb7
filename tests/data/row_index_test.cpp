// The index of a table's codes gives, for every code, the row that a search
// from the top of the table accepts: the first row of the code whose weight
// is not -1, and with zero not accepted, not 0 either.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/table_weighing.h"

namespace ponderon {
namespace {

TEST(RowIndex, TakesTheFirstRowEachLookupAccepts) {
  const double nan = std::nan("");
  const TPonderons table = {
      {"not weighed", "a", "Ala", -1.0},     // 0
      {"uncertain", "a", "Ala", 0.0},        // 1
      {"adenine", "a", "Ala", 313.21},       // 2
      {"adenine again", "a", "Ala", 320.0},  // 3
      {"weighs nothing", "n", "Xaa", 0.0},   // 4
      {"no weight text", "x", "Xyz", nan},   // 5
      {"never weighed", "q", "Gln", -1.0},   // 6
      {"no symbol", "", "", 5.0},            // 7
      {"two bytes", "ab", "Asx", 1.5},       // 8
      {"three bytes", "abc", "Asxx", 2.5},   // 9
      {"capital", "A", "ALA", 71.079},       // 10
      {"negative zero", "z", "Glx", -0.0},   // 11
      {"z weighed", "z", "Glx", 9.0},        // 12
  };
  struct Case {
    TableKey key;
    const char* code;
    int withZero, withoutZero;  // row numbers; -1 for none
  };
  const Case cases[] = {
      {TableKey::Symbol, "a", 1, 2},    {TableKey::Symbol, "n", 4, -1},     {TableKey::Symbol, "x", 5, 5},
      {TableKey::Symbol, "q", -1, -1},  {TableKey::Symbol, "", 7, 7},       {TableKey::Symbol, "ab", 8, 8},
      {TableKey::Symbol, "abc", 9, 9},  {TableKey::Symbol, "abcd", -1, -1}, {TableKey::Symbol, "A", 10, 10},
      {TableKey::Symbol, "b", -1, -1},  {TableKey::Symbol, "z", 11, 12},    {TableKey::Code3, "Ala", 1, 2},
      {TableKey::Code3, "ALA", 10, 10}, {TableKey::Code3, "ala", -1, -1},   {TableKey::Code3, "Xaa", 4, -1},
      {TableKey::Code3, "Gln", -1, -1}, {TableKey::Code3, "Asx", 8, 8},     {TableKey::Code3, "Asxx", 9, 9},
      {TableKey::Code3, "As", -1, -1},  {TableKey::Code3, "a", -1, -1},     {TableKey::Code3, "Glx", 11, 12},
  };
  const auto number = [&](const TPonderon* row) {
    return row == nullptr ? -1 : static_cast<int>(row - table.data());
  };
  for (const TableKey key : {TableKey::Symbol, TableKey::Code3}) {
    const TRowIndex index(table, key);
    for (const Case& c : cases) {
      if (c.key != key) continue;
      EXPECT_EQ(number(index.Accepted(c.code, true)), c.withZero) << c.code;
      EXPECT_EQ(number(index.Accepted(c.code, false)), c.withoutZero) << c.code;
    }
  }
  // A code with a NUL byte in it is a code of its own.
  const TPonderons withNul = {{"nul", std::string("a\0", 2), "", 1.0}, {"a", "a", "", 2.0}};
  const TRowIndex index(withNul, TableKey::Symbol);
  EXPECT_EQ(index.Accepted(std::string_view("a\0", 2), true), &withNul[0]);
  EXPECT_EQ(index.Accepted("a", true), &withNul[1]);
}

}  // namespace
}  // namespace ponderon
