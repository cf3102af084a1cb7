// The four data files the program ships with.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "common/ascii.h"
#include "data/reference_tables.h"

namespace ponderon {
namespace {

TPonderons Shipped(const char* name) {
  return ReadPonderonFile(std::string(PONDERON_SHARE_DIR) + "/" + name);
}

std::set<std::string> Symbols(const TPonderons& table) {
  std::set<std::string> symbols;
  for (const TPonderon& row : table) symbols.insert(row.Symbol);
  return symbols;
}

std::set<std::string> UncertainSymbols(const TPonderons& table) {
  std::set<std::string> symbols;
  for (const TPonderon& row : table) {
    if (row.Weight == 0.0) symbols.insert(row.Symbol);
  }
  return symbols;
}

const TPonderon* Find(const TPonderons& table, const std::string& symbol) {
  for (const TPonderon& row : table) {
    if (row.Symbol == symbol) return &row;
  }
  return nullptr;
}

// Every row named and coded, symbols unique, and each weight finite and
// positive unless its symbol is one of the uncertain codes.
void ExpectSoundTable(const TPonderons& table, const std::set<std::string>& uncertain) {
  EXPECT_EQ(Symbols(table).size(), table.size()) << "a symbol is repeated";
  EXPECT_EQ(UncertainSymbols(table), uncertain);
  for (const TPonderon& row : table) {
    SCOPED_TRACE(row.Symbol);
    EXPECT_FALSE(row.Name.empty());
    EXPECT_FALSE(row.Symbol.empty());
    if (!uncertain.contains(row.Symbol)) {
      EXPECT_TRUE(std::isfinite(row.Weight));
      EXPECT_GT(row.Weight, 0.0);
    }
  }
}

TEST(ShippedTables, FilesAreLfOnlyAndFitTheColumns) {
  for (const char* name : DataFileNames) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(PONDERON_SHARE_DIR) + "/" + name, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(bytes.find('\t'), std::string::npos);
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos) << "an empty line";
    // Nothing past column 31, where a weight would be dropped unseen.
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find('\n', start);
      EXPECT_LE(end - start, 31u) << bytes.substr(start, end - start);
      start = end + 1;
    }
  }
}

TEST(ShippedTables, ElementsHoldAll118) {
  const TPonderons elements = Shipped("elements.txt");
  ASSERT_EQ(elements.size(), 118u);
  ExpectSoundTable(elements, {});
  for (const TPonderon& row : elements) {
    SCOPED_TRACE(row.Name);
    // As written in formulas: a capital, then at most one small letter.
    ASSERT_GE(row.Symbol.size(), 1u);
    EXPECT_TRUE(IsUpper(row.Symbol[0]));
    EXPECT_TRUE(row.Symbol.size() == 1 || IsLower(row.Symbol[1]));
    EXPECT_TRUE(row.Code3.empty());
  }
  EXPECT_EQ(elements.front().Symbol, "H");
  EXPECT_EQ(elements.back().Symbol, "Og");
}

TEST(ShippedTables, KnownValuesReadBackExactly) {
  const TPonderons elements = Shipped("elements.txt");
  const TPonderons dna = Shipped("dna.txt");
  const TPonderons rna = Shipped("rna.txt");
  const TPonderons aminoAcids = Shipped("aa.txt");
  const struct {
    const TPonderons& table;
    const char* symbol;
    double weight;
  } cases[] = {
      {elements, "H", 1.008}, {elements, "C", 12.011},   {elements, "O", 15.999}, {elements, "U", 238.0289},
      {elements, "Og", 294},  {dna, "a", 313.21},        {dna, "c", 289.18},      {dna, "t", 304.2},
      {rna, "u", 306.17},     {aminoAcids, "G", 57.052},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const TPonderon* row = Find(c.table, c.symbol);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Weight, c.weight);
  }
}

TEST(ShippedTables, BaseTablesHoldLowerCaseCodesAndTheUncertainOnes) {
  const std::set<std::string> uncertain = {"m", "r", "w", "s", "y", "k", "v", "h", "d", "b", "n"};
  const TPonderons dna = Shipped("dna.txt");
  const TPonderons rna = Shipped("rna.txt");
  ExpectSoundTable(dna, uncertain);
  ExpectSoundTable(rna, uncertain);
  std::set<std::string> dnaCodes = uncertain, rnaCodes = uncertain;
  dnaCodes.insert({"a", "c", "g", "t"});
  rnaCodes.insert({"a", "c", "g", "u"});
  EXPECT_EQ(Symbols(dna), dnaCodes);
  EXPECT_EQ(Symbols(rna), rnaCodes);
}

TEST(ShippedTables, AminoAcidCodesInTheirCases) {
  const TPonderons aminoAcids = Shipped("aa.txt");
  ExpectSoundTable(aminoAcids, {"B", "Z", "J", "X"});
  EXPECT_EQ(aminoAcids.size(), 26u);
  std::set<std::string> codes3;
  for (const TPonderon& row : aminoAcids) {
    SCOPED_TRACE(row.Name);
    ASSERT_EQ(row.Symbol.size(), 1u);
    EXPECT_TRUE(IsUpper(row.Symbol[0]));
    ASSERT_EQ(row.Code3.size(), 3u);
    EXPECT_TRUE(IsUpper(row.Code3[0]) && IsLower(row.Code3[1]) && IsLower(row.Code3[2]));
    codes3.insert(row.Code3);
  }
  EXPECT_EQ(codes3.size(), aminoAcids.size()) << "a three-letter code is repeated";
  for (const char* symbol : {"U", "O"}) EXPECT_NE(Find(aminoAcids, symbol), nullptr) << symbol;
}

// The residue weights are those of their formulas under the element table, so a
// slip in a figure shows up here.
TEST(ShippedTables, ResidueWeightsMatchTheirFormulas) {
  const TPonderons elements = Shipped("elements.txt");
  const TPonderons dna = Shipped("dna.txt");
  const TPonderons rna = Shipped("rna.txt");
  const TPonderons aminoAcids = Shipped("aa.txt");
  using Counts = std::map<std::string, int>;
  const struct {
    const TPonderons& table;
    const char* symbol;
    Counts formula;
    double tolerance;  // the rounding of the file's figure
  } cases[] = {
      {aminoAcids, "A", {{"C", 3}, {"H", 5}, {"N", 1}, {"O", 1}}, 5e-4},
      {aminoAcids, "R", {{"C", 6}, {"H", 12}, {"N", 4}, {"O", 1}}, 5e-4},
      {aminoAcids, "N", {{"C", 4}, {"H", 6}, {"N", 2}, {"O", 2}}, 5e-4},
      {aminoAcids, "D", {{"C", 4}, {"H", 5}, {"N", 1}, {"O", 3}}, 5e-4},
      {aminoAcids, "C", {{"C", 3}, {"H", 5}, {"N", 1}, {"O", 1}, {"S", 1}}, 5e-4},
      {aminoAcids, "Q", {{"C", 5}, {"H", 8}, {"N", 2}, {"O", 2}}, 5e-4},
      {aminoAcids, "E", {{"C", 5}, {"H", 7}, {"N", 1}, {"O", 3}}, 5e-4},
      {aminoAcids, "G", {{"C", 2}, {"H", 3}, {"N", 1}, {"O", 1}}, 5e-4},
      {aminoAcids, "H", {{"C", 6}, {"H", 7}, {"N", 3}, {"O", 1}}, 5e-4},
      {aminoAcids, "I", {{"C", 6}, {"H", 11}, {"N", 1}, {"O", 1}}, 5e-4},
      {aminoAcids, "L", {{"C", 6}, {"H", 11}, {"N", 1}, {"O", 1}}, 5e-4},
      {aminoAcids, "K", {{"C", 6}, {"H", 12}, {"N", 2}, {"O", 1}}, 5e-4},
      {aminoAcids, "M", {{"C", 5}, {"H", 9}, {"N", 1}, {"O", 1}, {"S", 1}}, 5e-4},
      {aminoAcids, "F", {{"C", 9}, {"H", 9}, {"N", 1}, {"O", 1}}, 5e-4},
      {aminoAcids, "P", {{"C", 5}, {"H", 7}, {"N", 1}, {"O", 1}}, 5e-4},
      {aminoAcids, "S", {{"C", 3}, {"H", 5}, {"N", 1}, {"O", 2}}, 5e-4},
      {aminoAcids, "T", {{"C", 4}, {"H", 7}, {"N", 1}, {"O", 2}}, 5e-4},
      {aminoAcids, "W", {{"C", 11}, {"H", 10}, {"N", 2}, {"O", 1}}, 5e-4},
      {aminoAcids, "Y", {{"C", 9}, {"H", 9}, {"N", 1}, {"O", 2}}, 5e-4},
      {aminoAcids, "V", {{"C", 5}, {"H", 9}, {"N", 1}, {"O", 1}}, 5e-4},
      {aminoAcids, "U", {{"C", 3}, {"H", 5}, {"N", 1}, {"O", 1}, {"Se", 1}}, 5e-4},
      {aminoAcids, "O", {{"C", 12}, {"H", 19}, {"N", 3}, {"O", 2}}, 5e-4},
      // Two decimals, from P 30.974 rather than the table's 30.97376.
      {dna, "a", {{"C", 10}, {"H", 12}, {"N", 5}, {"O", 5}, {"P", 1}}, 6e-3},
      {dna, "c", {{"C", 9}, {"H", 12}, {"N", 3}, {"O", 6}, {"P", 1}}, 6e-3},
      {dna, "g", {{"C", 10}, {"H", 12}, {"N", 5}, {"O", 6}, {"P", 1}}, 6e-3},
      {dna, "t", {{"C", 10}, {"H", 13}, {"N", 2}, {"O", 7}, {"P", 1}}, 6e-3},
      {rna, "a", {{"C", 10}, {"H", 12}, {"N", 5}, {"O", 6}, {"P", 1}}, 6e-3},
      {rna, "c", {{"C", 9}, {"H", 12}, {"N", 3}, {"O", 7}, {"P", 1}}, 6e-3},
      {rna, "g", {{"C", 10}, {"H", 12}, {"N", 5}, {"O", 7}, {"P", 1}}, 6e-3},
      {rna, "u", {{"C", 9}, {"H", 11}, {"N", 2}, {"O", 8}, {"P", 1}}, 6e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    double sum = 0.0;
    for (const auto& [element, count] : c.formula) {
      const TPonderon* row = Find(elements, element);
      ASSERT_NE(row, nullptr) << element;
      sum += count * row->Weight;
    }
    const TPonderon* residue = Find(c.table, c.symbol);
    ASSERT_NE(residue, nullptr);
    EXPECT_NEAR(residue->Weight, sum, c.tolerance);
  }
}

}  // namespace
}  // namespace ponderon
