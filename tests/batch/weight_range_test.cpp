// The weight range of uncertain codes against brute force: every way the
// uncertain codes of the typed sequence can be read (for a double strand the
// typed strand, its partner derived from it), weighed by the window's own
// branch, gives the lightest and heaviest weight of a batch row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "data/table_weighing.h"

namespace ponderon {
namespace {

TPonderons Shipped(const char* name) {
  return ReadPonderonFile(std::string(PONDERON_SHARE_DIR) + "/" + name);
}

TReferenceTables ShippedTables() {
  return {Shipped("elements.txt"), Shipped("dna.txt"), Shipped("rna.txt"), Shipped("aa.txt")};
}

TPonderon Row(const char* symbol, double weight) { return {"user row", symbol, "", weight}; }

// IUPAC: what each ambiguity code may stand for, in an RNA strand with u
// for t.
std::string BaseMeanings(char code, bool rna) {
  static const std::pair<char, const char*> kCodes[] = {
      {'m', "ac"},  {'r', "ag"},  {'w', "at"},  {'s', "cg"},  {'y', "ct"},  {'k', "gt"},
      {'v', "acg"}, {'h', "act"}, {'d', "agt"}, {'b', "cgt"}, {'n', "acgt"}};
  for (const auto& [ambiguous, bases] : kCodes) {
    if (ambiguous != code) continue;
    std::string meanings = bases;
    if (rna) std::replace(meanings.begin(), meanings.end(), 't', 'u');
    return meanings;
  }
  return "";
}

const char* const kTwenty[] = {"A", "C", "D", "E", "F", "G", "H", "I", "K", "L",
                               "M", "N", "P", "Q", "R", "S", "T", "V", "W", "Y"};
const char* const kTwentyCode3[] = {"Ala", "Cys", "Asp", "Glu", "Phe", "Gly", "His", "Ile", "Lys", "Leu",
                                    "Met", "Asn", "Pro", "Gln", "Arg", "Ser", "Thr", "Val", "Trp", "Tyr"};

std::vector<std::string> ResidueMeanings(const std::string& code) {
  if (code == "B") return {"D", "N"};
  if (code == "Z") return {"E", "Q"};
  if (code == "J") return {"I", "L"};
  if (code == "X") return {std::begin(kTwenty), std::end(kTwenty)};
  if (code == "Asx") return {"Asp", "Asn"};
  if (code == "Glx") return {"Glu", "Gln"};
  if (code == "Xle") return {"Ile", "Leu"};
  if (code == "Xaa") return {std::begin(kTwentyCode3), std::end(kTwentyCode3)};
  return {};
}

struct TExtremes {
  double low = kNoWeight, high = kNoWeight;
};

// Every reading of `codes`: an uncertain code (weight 0 in the weighing with
// uncertain codes allowed) stands for each of its meanings in turn, any
// other code for itself. `weigh` gives the branch's weight of one reading,
// or NaN when the branch says anything (an invalid code, a code still
// uncertain); the extremes are over the readings it weighs.
TExtremes BruteForce(const std::vector<std::string>& codes,
                     const std::function<bool(const std::string&)>& uncertain,
                     const std::function<std::vector<std::string>(const std::string&)>& meanings,
                     const std::function<double(const std::string&)>& weigh) {
  std::vector<std::vector<std::string>> choices;
  for (const std::string& code : codes)
    choices.push_back(uncertain(code) ? meanings(code) : std::vector{code});
  TExtremes extremes;
  std::vector<std::size_t> pick(codes.size(), 0);
  for (;;) {
    if (std::any_of(choices.begin(), choices.end(), [](const auto& c) { return c.empty(); })) return extremes;
    std::string reading;
    for (std::size_t k = 0; k < codes.size(); ++k) reading += choices[k][pick[k]];
    const double w = weigh(reading);
    if (!std::isnan(w)) {
      if (std::isnan(extremes.low) || w < extremes.low) extremes.low = w;
      if (std::isnan(extremes.high) || w > extremes.high) extremes.high = w;
    }
    std::size_t k = 0;
    while (k < codes.size() && ++pick[k] == choices[k].size()) pick[k++] = 0;
    if (k == codes.size()) return extremes;
  }
}

struct TCase {
  const char* what;
  TBatchSettings settings;
  TReferenceTables tables;
  std::vector<std::string> alphabet;  // the codes random sequences are made of
};

TBatchSettings Nucleotide(const char* type, bool uracil = false, bool upperCase = true) {
  TBatchSettings s;
  s.kind = MoleculeKind::Nucleotide;
  s.strandType = type;
  s.options.Uncertain = true;
  s.options.Uracil = uracil;
  s.options.BaseUC = upperCase;
  return s;
}

TBatchSettings Protein(std::string_view codeKind, bool lowerCase = false) {
  TBatchSettings s;
  s.kind = MoleculeKind::Protein;
  s.codeKind = codeKind;
  s.options.Uncertain = true;
  s.options.AminoAcidLC = lowerCase;
  return s;
}

std::vector<std::string> Letters(const std::string& letters) {
  std::vector<std::string> all;
  for (const char c : letters) all.emplace_back(1, c);
  return all;
}

// The codes of one sequence, as the branch folds them.
std::string Folded(const TCase& c, std::string code) {
  const TBatchSettings& s = c.settings;
  if (s.kind == MoleculeKind::Nucleotide) {
    if (s.options.BaseUC) code[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(code[0])));
    if (s.options.Uracil && ParseStrandType(s.strandType).rna && code == "t") code = "u";
    return code;
  }
  if (s.codeKind == kThreeLetterCode) {
    for (char& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    code[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
  } else if (s.options.AminoAcidLC) {
    code[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
  }
  return code;
}

// The branch's weight of one reading; NaN when it shows a message or no weight.
double WeighReading(const TCase& c, const std::string& reading) {
  RecordingSink sink;
  std::string inputText;
  double weight = 0.0;
  TBranchResult result;
  const TBatchSettings& s = c.settings;
  if (s.kind == MoleculeKind::Nucleotide) {
    TNucleotide record;
    result = NucleotideBranch(ParseStrandType(s.strandType), reading, s.options, c.tables.DnaTable,
                              c.tables.RnaTable, inputText, record, weight, sink);
  } else {
    TProtein record;
    result = ProteinBranch(ParseCodeKind(s.codeKind), reading, s.options, c.tables.AminoAcidTable, inputText,
                           record, weight, sink);
  }
  return sink.messages.empty() && result.showResult ? weight : kNoWeight;
}

std::vector<std::string> Meanings(const TCase& c, const std::string& code) {
  if (c.settings.kind != MoleculeKind::Nucleotide) return ResidueMeanings(code);
  return Letters(BaseMeanings(code[0], ParseStrandType(c.settings.strandType).rna));
}

TExtremes Expected(const TCase& c, const std::vector<std::string>& typed) {
  const TBatchSettings& s = c.settings;
  const bool nucleotide = s.kind == MoleculeKind::Nucleotide;
  const TPonderons& table = !nucleotide                         ? c.tables.AminoAcidTable
                            : ParseStrandType(s.strandType).dna ? c.tables.DnaTable
                                                                : c.tables.RnaTable;
  const TableKey key = nucleotide || s.codeKind == kOneLetterCode ? TableKey::Symbol : TableKey::Code3;
  std::vector<std::string> codes;
  for (const std::string& code : typed) codes.push_back(Folded(c, code));
  return BruteForce(
      codes, [&](const std::string& code) { return LookUpWeight(table, key, code, true) == 0.0; },
      [&](const std::string& code) { return Meanings(c, code); },
      [&](const std::string& reading) { return WeighReading(c, reading); });
}

std::size_t Readings(const TCase& c, const std::vector<std::string>& typed) {
  std::size_t n = 1;
  for (const std::string& code : typed) n *= std::max<std::size_t>(1, Meanings(c, Folded(c, code)).size());
  return n;
}

std::vector<TCase> Cases() {
  const TReferenceTables shipped = ShippedTables();
  const std::vector<std::string> bases = Letters("acgtumrwsykvhdbnACGTN");
  std::vector<std::string> oneLetter = Letters("ACDEFGHIKLMNPQRSTVWYUOBZJXbzjxa");
  std::vector<std::string> threeLetter = {"Ala", "Gly", "Trp", "Met", "Asx",
                                          "ASX", "glx", "Xle", "Xaa", "xAA"};

  TReferenceTables noG = shipped;
  std::erase_if(noG.DnaTable, [](const TPonderon& row) { return row.Symbol == "g"; });
  TReferenceTables meaningless = shipped;  // x has weight 0 and stands for nothing
  meaningless.DnaTable.push_back(Row("x", 0));
  TReferenceTables zeroFirst = shipped;  // the first row of t marks it uncertain
  zeroFirst.DnaTable.insert(zeroFirst.DnaTable.begin(), Row("t", 0));
  TReferenceTables rnaWithT = shipped;
  rnaWithT.RnaTable.push_back(Row("t", 320.19));
  // A user's table where codes that stand for nothing have weight 0: O and
  // Pyl, and in DNA u.
  TReferenceTables userZeros = shipped;
  for (TPonderon& row : userZeros.AminoAcidTable)
    if (row.Symbol == "O") row.Weight = 0;
  userZeros.DnaTable.push_back(Row("u", 0));
  TReferenceTables upper = shipped;  // capitals of their own, without a complement
  upper.DnaTable.push_back(Row("A", 313.21));
  upper.DnaTable.push_back(Row("N", 0));

  return {
      {"ssDNA", Nucleotide("ssDNA"), shipped, bases},
      {"dsDNA", Nucleotide("dsDNA"), shipped, bases},
      {"ssRNA", Nucleotide("ssRNA"), shipped, bases},
      {"ssRNA, t for u", Nucleotide("ssRNA", true), shipped, bases},
      {"dsRNA", Nucleotide("dsRNA"), shipped, bases},
      {"dsRNA, t for u", Nucleotide("dsRNA", true), shipped, bases},
      {"dsRNA keeping a t", Nucleotide("dsRNA"), rnaWithT, bases},
      {"typed type text", Nucleotide("Hybrid"), shipped, bases},
      {"typed double-strand type text", Nucleotide("dsHybrid"), rnaWithT, bases},
      {"dsDNA, capitals unfolded", Nucleotide("dsDNA", false, false), upper, bases},
      {"dsDNA without g", Nucleotide("dsDNA"), noG, Letters("actswnmkrybdhv")},
      {"dsDNA, x for nothing", Nucleotide("dsDNA"), meaningless, Letters("acgtnswx")},
      {"dsDNA, t first of weight 0", Nucleotide("dsDNA"), zeroFirst, Letters("acgnswmk")},
      {"protein, 1-letter", Protein(kOneLetterCode), shipped, oneLetter},
      {"protein, 1-letter, lower case", Protein(kOneLetterCode, true), shipped, oneLetter},
      {"protein, 3-letters", Protein(kThreeLetterCode), shipped, threeLetter},
      {"protein, O for nothing", Protein(kOneLetterCode), userZeros, Letters("AGWOXB")},
      {"protein, 3-letters, Pyl for nothing",
       Protein(kThreeLetterCode),
       userZeros,
       {"Ala", "Gly", "Pyl", "Xaa", "Asx"}},
      {"ssDNA, u for nothing", Nucleotide("ssDNA"), userZeros, Letters("acgun")},
  };
}

TEST(WeightRange, EqualsTheExtremesOfEveryReadingWeighedByTheBranch) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::mt19937 random(20260);
    std::uniform_int_distribution<std::size_t> length(1, 6), pick(0, c.alphabet.size() - 1);
    std::vector<std::vector<std::string>> sequences;
    std::vector<TBatchInput> inputs;
    while (sequences.size() < 150) {
      std::vector<std::string> typed(length(random));
      for (std::string& code : typed) code = c.alphabet[pick(random)];
      if (Readings(c, typed) > 4096) continue;
      std::string text;
      for (const std::string& code : typed) text += code;
      sequences.push_back(typed);
      inputs.push_back({TBatchInput::Source::Text, text});
    }
    TBatchProgress progress;
    std::vector<TBatchRow> rows;
    RunBatch(inputs, c.settings, c.tables, progress,
             [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
    ASSERT_EQ(rows.size(), sequences.size());
    int ranged = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (rows[k].failed) continue;
      SCOPED_TRACE(rows[k].id);
      const TExtremes expected = Expected(c, sequences[k]);
      EXPECT_EQ(std::isnan(rows[k].minWeight), std::isnan(expected.low));
      EXPECT_EQ(std::isnan(rows[k].maxWeight), std::isnan(expected.high));
      if (!std::isnan(expected.low)) {
        EXPECT_NEAR(rows[k].minWeight, expected.low, 1e-9);
        EXPECT_NEAR(rows[k].maxWeight, expected.high, 1e-9);
      }
      ranged += rows[k].uncertain > 0 ? 1 : 0;
    }
    // The draw must give the comparison something to compare.
    EXPECT_GT(ranged, 10);
  }
}

// Where one member of a pair is uncertain and the other has a weight of its
// own, the uncertain one stands for its meanings alone, and the other keeps
// its weight: r across from y of 300 is a (313.21) or g (329.21).
TEST(WeightRange, AnUncertainCodeAcrossFromAWeighedOneIsReadAlone) {
  TReferenceTables tables = ShippedTables();
  for (TPonderon& row : tables.DnaTable)
    if (row.Symbol == "y") row.Weight = 300;
  TBatchProgress progress;
  std::vector<TBatchRow> rows;
  RunBatch({{TBatchInput::Source::Text, "ar"}, {TBatchInput::Source::Text, "yn"}}, Nucleotide("dsDNA"),
           tables, progress, [&](TBatchRow&& row) { rows.push_back(std::move(row)); });
  ASSERT_EQ(rows.size(), 2u);
  // ar and ty: a 313.21, t 304.2, y 300, -61.96 per strand.
  EXPECT_NEAR(rows[0].weight, 313.21 + 304.2 + 300 - 123.92, 1e-9);
  EXPECT_EQ(rows[0].uncertain, 1u);
  EXPECT_NEAR(rows[0].minWeight, 313.21 + 304.2 + 300 + 313.21 - 123.92, 1e-9);
  EXPECT_NEAR(rows[0].maxWeight, 313.21 + 304.2 + 300 + 329.21 - 123.92, 1e-9);
  // yn and rn: y 300, r a or g, and the pair of n a·t (617.41) or c·g (618.39).
  EXPECT_EQ(rows[1].uncertain, 3u);
  EXPECT_NEAR(rows[1].minWeight, 300 + 313.21 + 617.41 - 123.92, 1e-9);
  EXPECT_NEAR(rows[1].maxWeight, 300 + 329.21 + 618.39 - 123.92, 1e-9);
}

}  // namespace
}  // namespace ponderon
