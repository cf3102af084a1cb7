#include "ui/composition_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ponderon {
namespace {

using Cells = std::vector<std::array<std::string, 3>>;

const TPonderons kElements = {
    {"Hydrogen", "H", "", 1.008}, {"Carbon", "C", "", 12.011}, {"Oxygen", "O", "", 15.999}};
const TPonderons kDna = {{"Adenine", "a", "", 313.2},
                         {"Cytosine", "c", "", 289.2},
                         {"Guanine", "g", "", 329.2},
                         {"Any base", "n", "", 0.0},
                         {"Thymine", "t", "", 304.2}};
const TPonderons kRna = {{"Adenine", "a", "", 329.2},
                         {"Cytosine", "c", "", 305.2},
                         {"Guanine", "g", "", 345.2},
                         {"Uracil", "u", "", 306.2},
                         {"Any base", "n", "", 0.0}};
const TPonderons kAminoAcids = {{"Alanine", "A", "Ala", 71.08},  {"Cysteine", "C", "Cys", 103.14},
                                {"Lysine", "K", "Lys", 128.17},  {"Methionine", "M", "Met", 131.19},
                                {"Asn or Asp", "B", "Asx", 0.0}, {"Glycine", "G", "Gly", 57.05}};

TMolecule Molecule(std::vector<std::pair<std::string, int>> entries) {
  TMolecule m;
  m.Elements.push_back({});
  for (auto& [symbol, count] : entries) m.Elements.push_back({symbol, count});
  m.Count = static_cast<int>(entries.size());
  return m;
}

TNucleotide Nucleotide(std::vector<std::pair<char, int>> entries) {
  TNucleotide n;
  n.Bases.push_back({});
  for (auto& [base, count] : entries) n.Bases.push_back({base, count});
  n.Count = static_cast<int>(entries.size());
  return n;
}

TProtein Protein(std::vector<std::pair<std::string, int>> entries) {
  TProtein p;
  p.AminoAcids.push_back({});
  for (auto& [code, count] : entries) p.AminoAcids.push_back({code, count});
  p.Count = static_cast<int>(entries.size());
  return p;
}

// The records live in the case so that the input's pointers stay valid.
struct Case {
  std::string name;
  MoleculeKind kind = MoleculeKind::Formula;
  TMolecule molecule;
  TNucleotide nucleotide;
  TProtein protein;
  std::string strandType = "ssDNA";
  std::string codeKind = "1-letter code";
  std::string inputText;
  std::string decimalSeparator = ".";
  std::string title;
  Cells cells;
  int gridHeight = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Case Make(std::string name, MoleculeKind kind) {
  Case c;
  c.name = std::move(name);
  c.kind = kind;
  return c;
}

TCompositionInput InputFor(const Case& c) {
  TCompositionInput input;
  input.kind = c.kind;
  input.molecule = &c.molecule;
  input.nucleotide = &c.nucleotide;
  input.protein = &c.protein;
  input.elementTable = &kElements;
  input.dnaTable = &kDna;
  input.rnaTable = &kRna;
  input.aminoAcidTable = &kAminoAcids;
  input.strandType = c.strandType;
  input.codeKind = c.codeKind;
  input.inputText = c.inputText;
  return input;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  {
    Case c = Make("WaterFormula", MoleculeKind::Formula);
    c.molecule = Molecule({{"H", 2}, {"O", 1}});
    c.inputText = "H2O";
    c.title = "Chemical composition of H2O";
    c.cells = {{"", "Count", "Percentage"},
               {"Hydrogen (H)", "2", "66.67 %"},
               {"Oxygen (O)", "1", "33.33 %"},
               {"", "", ""},
               {"Total", "3", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    Case c = Make("CommaSeparator", MoleculeKind::Formula);
    c.molecule = Molecule({{"H", 2}, {"O", 1}});
    c.inputText = "H2O";
    c.decimalSeparator = ",";
    c.title = "Chemical composition of H2O";
    c.cells = {{"", "Count", "Percentage"},
               {"Hydrogen (H)", "2", "66,67 %"},
               {"Oxygen (O)", "1", "33,33 %"},
               {"", "", ""},
               {"Total", "3", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    // An entry the table lacks gets a row of its own and still counts.
    Case c = Make("FormulaSymbolMissingFromTable", MoleculeKind::Formula);
    c.molecule = Molecule({{"Xy", 1}, {"C", 3}});
    c.inputText = "XyC3";
    c.title = "Chemical composition of XyC3";
    c.cells = {{"", "Count", "Percentage"},
               {"Unknown (Xy)", "1", "25.00 %"},
               {"Carbon (C)", "3", "75.00 %"},
               {"", "", ""},
               {"Total", "4", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    // The uncertain n, fourth in the record, moves below t.
    Case c = Make("DoubleStrandDnaWithUncertain", MoleculeKind::Nucleotide);
    c.nucleotide = Nucleotide({{'a', 1}, {'c', 2}, {'g', 2}, {'n', 2}, {'t', 1}});
    c.strandType = "dsDNA";
    c.title = "Base composition of DNA sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Adenine (a)", "1", "12.50 %"},
               {"Cytosine (c)", "2", "25.00 %"},
               {"Guanine (g)", "2", "25.00 %"},
               {"Thymine (t)", "1", "12.50 %"},
               {"Uncertain", "2", "25.00 %"},
               {"", "", ""},
               {"Total", "8", ""}};
    c.gridHeight = 203;
    cases.push_back(c);
  }
  {
    // Calculated as ssDNA, the strand type then switched to ssRNA.
    Case c = Make("DnaRecordShownAsRna", MoleculeKind::Nucleotide);
    c.nucleotide = Nucleotide({{'a', 1}, {'t', 1}, {'n', 2}});
    c.strandType = "ssRNA";
    c.title = "Base composition of RNA sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Adenine (a)", "1", "25.00 %"},
               {"Unknown (t)", "1", "25.00 %"},
               {"Uncertain", "2", "50.00 %"},
               {"", "", ""},
               {"Total", "4", ""}};
    c.gridHeight = 153;
    cases.push_back(c);
  }
  {
    // Upper-case bases are looked up in lower case and labelled with the
    // row's symbol; a letter without a row keeps its case.
    Case c = Make("UpperCaseBases", MoleculeKind::Nucleotide);
    c.nucleotide = Nucleotide({{'A', 3}, {'N', 1}, {'X', 1}});
    c.strandType = "DNA";
    c.title = "Base composition of DNA sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Adenine (a)", "3", "60.00 %"},
               {"Unknown (X)", "1", "20.00 %"},
               {"Uncertain", "1", "20.00 %"},
               {"", "", ""},
               {"Total", "5", ""}};
    c.gridHeight = 153;
    cases.push_back(c);
  }
  {
    Case c = Make("OneLetterProtein", MoleculeKind::Protein);
    c.protein = Protein({{"A", 10}, {"C", 1}});
    c.title = "Amino acid composition of protein sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Alanine (A)", "10", "90.91 %"},
               {"Cysteine (C)", " 1", " 9.09 %"},
               {"", "", ""},
               {"Total", "11", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    Case c = Make("ThreeLetterProtein", MoleculeKind::Protein);
    c.protein = Protein({{"Met", 2}, {"Lys", 1}});
    c.codeKind = "3-letters code";
    c.title = "Amino acid composition of protein sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Methionine (Met)", " 2", "66.67 %"},
               {"Lysine (Lys)", " 1", "33.33 %"},
               {"", "", ""},
               {"Total", "3", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    // One-letter codes are not matched against Code3 and vice versa.
    Case c = Make("OneLetterRecordShownAsThreeLetters", MoleculeKind::Protein);
    c.protein = Protein({{"A", 1}, {"Ala", 1}});
    c.codeKind = "3-letters code";
    c.title = "Amino acid composition of protein sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Unknown (A)", " 1", "50.00 %"},
               {"Alanine (Ala)", " 1", "50.00 %"},
               {"", "", ""},
               {"Total", "2", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    // Neither item of the box: no row matches, not even the uncertain one.
    Case c = Make("TypedCodeKindMatchesNothing", MoleculeKind::Protein);
    c.protein = Protein({{"A", 1}, {"B", 3}});
    c.codeKind = "1-letter Code";
    c.title = "Amino acid composition of protein sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Unknown (A)", " 1", "25.00 %"},
               {"Unknown (B)", " 3", "75.00 %"},
               {"", "", ""},
               {"Total", "4", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    // The uncertain count has no leading blank, unlike a protein row's count.
    Case c = Make("ProteinUncertainCount", MoleculeKind::Protein);
    c.protein = Protein({{"B", 1}, {"G", 3}});
    c.title = "Amino acid composition of protein sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Glycine (G)", " 3", "75.00 %"},
               {"Uncertain", "1", "25.00 %"},
               {"", "", ""},
               {"Total", "4", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    Case c = Make("SingleKind", MoleculeKind::Protein);
    c.protein = Protein({{"G", 4}});
    c.title = "Amino acid composition of protein sequence";
    c.cells = {
        {"", "Count", "Percentage"}, {"Glycine (G)", " 4", "100.00 %"}, {"", "", ""}, {"Total", "4", ""}};
    c.gridHeight = 103;
    cases.push_back(c);
  }
  {
    // 9.996 rounds to 10.00 but is below 10: the blank stays. Exactly 10
    // (count and share) gets none.
    Case c = Make("BlankDecidedBeforeRounding", MoleculeKind::Protein);
    c.protein = Protein({{"A", 2499}, {"C", 22501}});
    c.title = "Amino acid composition of protein sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Alanine (A)", "2499", " 10.00 %"},
               {"Cysteine (C)", "22501", "90.00 %"},
               {"", "", ""},
               {"Total", "25000", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    // A share with 5 in its third decimal rounds up, as the weight does:
    // 0.125 and 0.625 are exact halves, 0.145 is the share of 29 in 20000
    // although its nearest double lies just below it.
    Case c = Make("SharesRoundHalvesUp", MoleculeKind::Formula);
    c.molecule = Molecule({{"H", 1}, {"O", 5}, {"C", 794}});
    c.inputText = "HO5C794";
    c.title = "Chemical composition of HO5C794";
    c.cells = {{"", "Count", "Percentage"},
               {"Hydrogen (H)", "1", " 0.13 %"},
               {"Oxygen (O)", "5", " 0.63 %"},
               {"Carbon (C)", "794", "99.25 %"},
               {"", "", ""},
               {"Total", "800", ""}};
    c.gridHeight = 153;
    cases.push_back(c);
    c = Make("ShareOfDecimalHalfRoundsUp", MoleculeKind::Formula);
    c.molecule = Molecule({{"H", 29}, {"C", 19971}});
    c.title = "Chemical composition of ";
    c.cells = {{"", "Count", "Percentage"},
               {"Hydrogen (H)", "29", " 0.15 %"},
               {"Carbon (C)", "19971", "99.86 %"},
               {"", "", ""},
               {"Total", "20000", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    Case c = Make("ExactlyTen", MoleculeKind::Protein);
    c.protein = Protein({{"A", 10}, {"C", 90}});
    c.title = "Amino acid composition of protein sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Alanine (A)", "10", "10.00 %"},
               {"Cysteine (C)", "90", "90.00 %"},
               {"", "", ""},
               {"Total", "100", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  {
    // No protein Calculate yet: nothing to divide.
    Case c = Make("EmptyRecord", MoleculeKind::Protein);
    c.title = "Amino acid composition of protein sequence";
    c.cells = {{"", "Count", "Percentage"}, {"", "", ""}, {"Total", "0", ""}};
    c.gridHeight = 78;
    cases.push_back(c);
  }
  {
    // A genome's worth of bases: each count fits in 32 bits, the total not.
    Case c = Make("TotalBeyond32Bits", MoleculeKind::Nucleotide);
    c.nucleotide = Nucleotide({{'a', 2000000000}, {'c', 2000000000}});
    c.strandType = "ssDNA";
    c.title = "Base composition of DNA sequence";
    c.cells = {{"", "Count", "Percentage"},
               {"Adenine (a)", "2000000000", "50.00 %"},
               {"Cytosine (c)", "2000000000", "50.00 %"},
               {"", "", ""},
               {"Total", "4000000000", ""}};
    c.gridHeight = 128;
    cases.push_back(c);
  }
  return cases;
}

class CompositionCase : public testing::TestWithParam<Case> {};

TEST_P(CompositionCase, BuildsTitleCellsAndHeight) {
  const Case& c = GetParam();
  const TCompositionTable table = BuildComposition(InputFor(c), c.decimalSeparator);
  EXPECT_EQ(table.title, c.title);
  EXPECT_EQ(table.cells, c.cells);
  EXPECT_EQ(table.gridHeight, c.gridHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompositionCase, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(Composition, TitleTakesLastThreeCharactersOfStrandType) {
  const TNucleotide none = Nucleotide({});
  TCompositionInput input;
  input.kind = MoleculeKind::Nucleotide;
  input.nucleotide = &none;
  for (const auto& [strand, title] :
       std::vector<std::pair<std::string, std::string>>{{"dsRNA", "Base composition of RNA sequence"},
                                                        {"ssDNA", "Base composition of DNA sequence"},
                                                        {"NA", "Base composition of NA sequence"},
                                                        {"", "Base composition of  sequence"}}) {
    input.strandType = strand;
    EXPECT_EQ(BuildComposition(input, ".").title, title) << strand;
  }
}

// A key in several rows: the first row decides the label and whether the
// entry is uncertain; every entry still gets exactly one grid row.
TEST(Composition, FirstOfDuplicateRowsDecides) {
  const TPonderons dna = {{"First a", "a", "", 313.2},
                          {"Second a", "a", "", 0.0},
                          {"First n", "n", "", 0.0},
                          {"Second n", "n", "", 300.0}};
  const TNucleotide nucleotide = Nucleotide({{'a', 1}, {'n', 1}});
  TCompositionInput input;
  input.kind = MoleculeKind::Nucleotide;
  input.strandType = "ssDNA";
  input.nucleotide = &nucleotide;
  input.dnaTable = &dna;
  EXPECT_EQ(BuildComposition(input, ".").cells, (Cells{{"", "Count", "Percentage"},
                                                       {"First a (a)", "1", "50.00 %"},
                                                       {"Uncertain", "1", "50.00 %"},
                                                       {"", "", ""},
                                                       {"Total", "2", ""}}));

  const TPonderons elements = {{"Carbon", "C", "", 12.0}, {"Other carbon", "C", "", 13.0}};
  const TMolecule molecule = Molecule({{"C", 5}});
  input.kind = MoleculeKind::Formula;
  input.molecule = &molecule;
  input.elementTable = &elements;
  EXPECT_EQ(
      BuildComposition(input, ".").cells,
      (Cells{
          {"", "Count", "Percentage"}, {"Carbon (C)", "5", "100.00 %"}, {"", "", ""}, {"Total", "5", ""}}));
}

// Long tables: rows beyond the 24 the window shows are all written, and the
// height grows by 25 per row.
TEST(Composition, LongTablesGrowBeyondTwentyFourRows) {
  TPonderons table;
  std::vector<std::pair<std::string, int>> entries;
  for (int i = 0; i < 30; ++i) {
    const std::string code = {static_cast<char>('A' + i / 10), static_cast<char>('a' + i % 10), 'x'};
    table.push_back({"Residue " + std::to_string(i), "", code, 100.0});
    entries.push_back({code, i + 1});
  }
  table.push_back({"Any", "", "Xaa", 0.0});

  struct Shape {
    int labelled;
    bool uncertain;
    std::size_t gridRows;
    int height;
  };
  for (const Shape& shape :
       {Shape{21, true, 25, 628}, Shape{30, false, 33, 78 + 25 * 30}, Shape{30, true, 34, 78 + 25 * 31}}) {
    std::vector<std::pair<std::string, int>> chosen(entries.begin(), entries.begin() + shape.labelled);
    if (shape.uncertain) chosen.push_back({"Xaa", 7});
    const TProtein protein = Protein(chosen);
    TCompositionInput input;
    input.kind = MoleculeKind::Protein;
    input.codeKind = "3-letters code";
    input.protein = &protein;
    input.aminoAcidTable = &table;
    const TCompositionTable result = BuildComposition(input, ".");

    SCOPED_TRACE(shape.labelled);
    ASSERT_EQ(result.cells.size(), shape.gridRows);
    EXPECT_EQ(result.gridHeight, shape.height);
    int total = shape.uncertain ? 7 : 0;
    for (int i = 0; i < shape.labelled; ++i) {
      total += i + 1;
      EXPECT_EQ(result.cells[static_cast<std::size_t>(i) + 1][0],
                "Residue " + std::to_string(i) + " (" + entries[static_cast<std::size_t>(i)].first + ")");
    }
    if (shape.uncertain) {
      EXPECT_EQ(result.cells[shape.gridRows - 3][0], "Uncertain");
      EXPECT_EQ(result.cells[shape.gridRows - 3][1], "7");
    }
    EXPECT_EQ(result.cells[shape.gridRows - 2], (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(result.cells.back(), (std::array<std::string, 3>{"Total", std::to_string(total), ""}));
  }
}

}  // namespace
}  // namespace ponderon
