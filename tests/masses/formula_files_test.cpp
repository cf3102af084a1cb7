// The formula files: their notation, their layout, what makes one damaged,
// reading them when first needed, and the shipped files against the weights of
// the tables they describe.
#include "masses/formula_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/text_input.h"
#include "data/reference_tables.h"
#include "masses_test_support.h"

namespace ponderon {
namespace {

using Atoms = std::vector<TAtomCount>;

TEST(FileFormula, Notation) {
  struct Case {
    const char* text;
    Atoms atoms;
  };
  const Case cases[] = {
      {"C3H5NO", {{"C", 3}, {"H", 5}, {"N", 1}, {"O", 1}}},
      {"H2O-HPO3", {{"H", 1}, {"O", -2}, {"P", -1}}},  // parts merge by symbol
      {"H2O+P2O5", {{"H", 2}, {"O", 6}, {"P", 2}}},
      {"C3H5NOSe", {{"C", 3}, {"H", 5}, {"N", 1}, {"O", 1}, {"Se", 1}}},
      {"C9999", {{"C", 9999}}},
  };
  for (const Case& c : cases) {
    const auto atoms = ParseFileFormula(c.text);
    ASSERT_TRUE(atoms) << c.text;
    EXPECT_EQ(*atoms, c.atoms) << c.text;
  }
  for (const char* bad :
       {"", "c3", "C0", "C03", "C10000", "H2O-", "-H2O", "H2O--O", "C3 H5", "(CH3)2", "Uuo"})
    EXPECT_FALSE(ParseFileFormula(bad)) << bad;
}

TEST(FormulaRows, ColumnsAsInTheWeightTablesWithTheFormulaInPlaceOfTheWeight) {
  // Name 1-15, Symbol 17-18, Code3 20-22, formula 24-39; 40 on is ignored.
  // (A byte-order mark never reaches here: the input layer drops it.)
  const std::string bytes =
      "Alanine         A  Ala C3H5NO\r\n"
      "\n"
      "      \t  \n"
      "Methionine      M  Met   C5H9NOS       past column 39\r"
      "Selenocysteine  U  Sec C3H5NOSe";
  const TFormulaRows rows = ParseFormulaRows(bytes, "aa_formulas.txt", false);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Name, "Alanine");
  EXPECT_EQ(rows[0].Symbol, "A");
  EXPECT_EQ(rows[0].Code3, "Ala");
  EXPECT_EQ(rows[1].Text, "C5H9NOS");
  EXPECT_EQ(rows[2].Atoms, (Atoms{{"C", 3}, {"H", 5}, {"N", 1}, {"O", 1}, {"Se", 1}}));
}

TEST(FormulaRows, DamagedLinesNameTheFileAndTheLine) {
  struct Case {
    const char* bytes;
    bool endGroups;
    const char* reason;
  };
  const Case cases[] = {
      {"Alanine         A  Ala C3H5NO\nGlycine         G  Gly C2H3N0\n", false,
       "line 2: \"C2H3N0\" is not a formula"},
      {"\n\nAlanine         A  Ala\n", false, "line 3: no formula in columns 24-39"},
      {"Alanine                C3H5NO\n", false, "line 1: no code in columns 17-18 or 20-22"},
      {"Protein chain   AA     H2O\r\n", true, "line 1: no key (DNA, RNA or AA) in columns 20-22"},
  };
  for (const Case& c : cases) {
    try {
      ParseFormulaRows(c.bytes, "some/folder/x.txt", c.endGroups);
      ADD_FAILURE() << c.bytes;
    } catch (const FileError& error) {
      EXPECT_EQ(error.fileName(), "some/folder/x.txt");
      EXPECT_EQ(error.reason(), c.reason);
    }
  }
}

class FormulaFolder : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("ponderon_formulas_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    for (const char* name : FormulaFileNames)
      std::filesystem::copy_file(std::filesystem::path(PONDERON_SHARE_DIR) / name, folder_ / name);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Folder() const { return folder_.string(); }

  std::filesystem::path folder_;
};

TEST_F(FormulaFolder, AMissingFileIsNamedWithTheSystemsReason) {
  std::filesystem::remove(folder_ / "rna_formulas.txt");
  try {
    ReadFormulaTables(Folder());
    ADD_FAILURE();
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), Folder() + "/rna_formulas.txt");
    EXPECT_EQ(error.reason(), "No such file or directory");
    EXPECT_EQ(FormulaFilesMessage(error), "Elemental formulas and exact masses are off: cannot read " +
                                              Folder() + "/rna_formulas.txt: No such file or directory");
  }
}

// A pipe or a device in place of a formula file would keep the masses
// waiting for ever, and a file past any table's size would fill the memory:
// both are refused by name, as the data files are.
TEST_F(FormulaFolder, APipeOrAFilePastTheCapIsRefusedByName) {
  const std::filesystem::path pipe = folder_ / "dna_formulas.txt";
  std::filesystem::remove(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  try {
    ReadFormulaTables(Folder());
    ADD_FAILURE();
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), Folder() + "/dna_formulas.txt");
    EXPECT_EQ(error.reason(), "not a regular file");
  }
  std::filesystem::remove(pipe);
  std::filesystem::copy_file(std::filesystem::path(PONDERON_SHARE_DIR) / "dna_formulas.txt", pipe);
  std::filesystem::resize_file(folder_ / "aa_formulas.txt", (std::uintmax_t{64} << 20) + 1);
  try {
    ReadFormulaTables(Folder());
    ADD_FAILURE();
  } catch (const FileError& error) {
    EXPECT_EQ(error.fileName(), Folder() + "/aa_formulas.txt");
    EXPECT_EQ(error.reason(), "larger than 64 MB, more than any data file holds");
  }
}

TEST_F(FormulaFolder, ReadOnFirstUseAndKeptWhateverHappensToTheFilesAfter) {
  const TLazyFormulaTables lazy(Folder());
  std::ofstream(folder_ / "end_groups.txt", std::ios::app) << "Broken             XX  H2O-\n";
  const FileError* error = lazy.Error();  // the first use reads the files
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->fileName(), Folder() + "/end_groups.txt");
  EXPECT_EQ(error->reason(), "line 9: \"H2O-\" is not a formula");
  EXPECT_EQ(lazy.Tables(), nullptr);

  std::filesystem::copy_file(std::filesystem::path(PONDERON_SHARE_DIR) / "end_groups.txt",
                             folder_ / "end_groups.txt", std::filesystem::copy_options::overwrite_existing);
  EXPECT_NE(lazy.Error(), nullptr);  // not read again
}

TEST_F(FormulaFolder, AGoodFolderGivesTheTables) {
  const TLazyFormulaTables lazy(Folder());
  const TFormulaTables* tables = lazy.Tables();
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(lazy.Error(), nullptr);
  EXPECT_EQ(tables->Dna.size(), 4u);
  EXPECT_EQ(tables->Rna.size(), 4u);
  EXPECT_EQ(tables->AminoAcids.size(), 22u);
  EXPECT_EQ(tables->EndGroups.size(), 8u);
}

// Half a unit of the last decimal written in a weight field ("304.2" 0.05).
double Rounding(std::string_view weightText) {
  const std::size_t point = weightText.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : weightText.size() - point - 1;
  return 0.5 * std::pow(10.0, -static_cast<double>(decimals));
}

double ElementWeight(const std::string& symbol) {
  for (const TPonderon& row : test::Shipped().elements)
    if (row.Symbol == symbol) return row.Weight;
  ADD_FAILURE() << symbol << " not in elements.txt";
  return 0;
}

double WeightOf(const std::vector<TAtomCount>& atoms) {
  double weight = 0;
  for (const TAtomCount& atom : atoms) weight += static_cast<double>(atom.Count) * ElementWeight(atom.Symbol);
  return weight;
}

TEST(ShippedFormulas, EveryResidueWeighsWhatItsTableSaysWithinTheTablesRounding) {
  struct File {
    const char* table;
    const TFormulaRows& formulas;
    bool byCode3;
  };
  const test::TShippedTables& shipped = test::Shipped();
  const File files[] = {{"dna.txt", shipped.formulas.Dna, false},
                        {"rna.txt", shipped.formulas.Rna, false},
                        {"aa.txt", shipped.formulas.AminoAcids, true}};
  for (const File& file : files) {
    const std::string bytes = ReadText(std::string(PONDERON_SHARE_DIR) + "/" + file.table);
    std::size_t weighed = 0;
    for (const TDataLine& line : SplitDataLines(bytes)) {
      const TPonderon row = ParsePonderonLine(line.text);
      if (row.Weight == 0) continue;  // uncertain codes have no formula
      const std::string& key = file.byCode3 ? row.Code3 : row.Symbol;
      const TFormulaRow* formula = nullptr;
      for (const TFormulaRow& f : file.formulas)
        if ((file.byCode3 ? f.Code3 : f.Symbol) == key && f.Symbol == row.Symbol) formula = &f;
      ASSERT_NE(formula, nullptr) << file.table << " " << key;
      const std::string weightText(line.text.substr(23, 8));
      const std::string written = weightText.substr(weightText.find_first_not_of(' '));
      EXPECT_NEAR(WeightOf(formula->Atoms), row.Weight, Rounding(written) + 1e-9)
          << file.table << " " << key << " " << formula->Text;
      ++weighed;
    }
    EXPECT_EQ(weighed, file.formulas.size()) << file.table;
  }
}

TEST(ShippedFormulas, EndGroupsBehindTheFixedCorrections) {
  std::map<std::string, const TFormulaRow*> ends;
  for (const TFormulaRow& row : test::Shipped().formulas.EndGroups)
    if (row.Symbol.empty()) ends[row.Code3] = &row;
  ASSERT_EQ(ends.size(), 3u);
  // DNA, -61.96: H2O - HPO3 = 1.008 - 2 x 15.999 - 30.97376 = -61.96376.
  EXPECT_EQ(ends["DNA"]->Text, "H2O-HPO3");
  EXPECT_NEAR(WeightOf(ends["DNA"]->Atoms), -61.96376, 1e-9);
  // RNA, +159 for a 5' triphosphate: the whole molecule has H2O + 2 HPO3 =
  // H4P2O7 = 4 x 1.008 + 2 x 30.97376 + 7 x 15.999 = 177.97252 over its
  // residues, 18.97252 more than the correction.
  EXPECT_EQ(ends["RNA"]->Text, "H4P2O7");
  EXPECT_NEAR(WeightOf(ends["RNA"]->Atoms) - 159.0, 18.97252, 1e-9);
  // The free protein chain: one water, 18.015.
  EXPECT_EQ(ends["AA"]->Text, "H2O");
  EXPECT_NEAR(WeightOf(ends["AA"]->Atoms), 18.015, 1e-9);
}

}  // namespace
}  // namespace ponderon
