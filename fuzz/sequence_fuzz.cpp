// Arbitrary bytes as a sequence box: the first byte picks the options (bits
// 0-3) and a piece length (bits 4-7), the second the strand type or code kind
// (or a typed text), the rest is the joined text of the box. Both sequence
// branches run on it, on the whole text and on the text counted piece by
// piece as the batch core counts a record; both parsing routines run on the
// raw bytes, which the branches' letters-only check would stop. Each result
// must equal its slow twin's exactly: InputText, the outcome, every entry and
// count in order, the weight, the text the result box shows for it and the
// messages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_format.h"
#include "fuzz_check.h"
#include "fuzz_compare.h"
#include "nucleotide/nucleotide.h"
#include "nucleotide/nucleotide_counter.h"
#include "oracle_sequence.h"
#include "protein/protein.h"
#include "protein/protein_counter.h"

namespace {

// Besides the plain codes: uncertain codes (weight 0), a first row of weight
// 0 before a weighed one, a row of weight -1 (no match) before a weighed
// one, an uppercase symbol, and symbols no single character matches; weights
// with a fourth decimal, and rows without an exact decimal (too many
// decimals, too large), which make a molecule weigh in doubles.
const oracle::Table& Dna() {
  static const oracle::Table table = oracle::MakeTable({
      {"Adenine", "a", "", "313.21"},
      {"Cytosine", "c", "", "289.18"},
      {"Guanine", "g", "", "329.21"},
      {"Thymine", "t", "", "304.2"},
      {"Any", "n", "", "0"},
      {"Purine", "r", "", "0"},
      {"Strong", "s", "", "0"},
      {"Strong", "s", "", "618.39"},
      {"Weak", "w", "", "-1"},
      {"Weak", "w", "", "617.41"},
      {"Upper", "A", "", "313.5"},
      {"Pair", "ac", "", "602.39"},
      {"Empty", "", "", "1"},
      {"Half", "m", "", "100.0005"},
      {"Half", "y", "", "0.2105"},
      {"Tiny", "x", "", "1e-11"},
      {"Huge", "K", "", "1e10"},
  });
  return table;
}

const oracle::Table& Rna() {
  static const oracle::Table table = oracle::MakeTable({
      {"Adenine", "a", "", "329.21"},
      {"Cytosine", "c", "", "305.18"},
      {"Guanine", "g", "", "345.21"},
      {"Uracil", "u", "", "306.17"},
      {"Any", "n", "", "0"},
      {"Strong", "s", "", "650.39"},
      {"Keto", "k", "", "-1"},
      {"Half", "m", "", "-0.0005"},
      {"Tiny", "x", "", "1.5e-15"},
  });
  return table;
}

// One-letter codes in capitals, three-letter codes as capital, small,
// small; an uncertain code, a duplicate whose first row weighs 0, a row of
// weight -1, and one-letter entries in the Code3 column, which a code kind
// that is neither item looks up; weights with a fourth decimal and one
// without an exact decimal.
const oracle::Table& AminoAcids() {
  static const oracle::Table table = oracle::MakeTable({
      {"Alanine", "A", "Ala", "71.08"},
      {"Lysine", "K", "Lys", "128.17"},
      {"Methionine", "M", "Met", "131.19"},
      {"Glycine", "G", "Gly", "57.05"},
      {"Unknown", "X", "Xaa", "0"},
      {"Asx", "B", "Asx", "0"},
      {"Asx", "B", "Asx", "114.6"},
      {"Wrong", "W", "Trp", "-1"},
      {"Tryptophan", "W", "Trp", "186.21"},
      {"Small e", "", "e", "2.5"},
      {"Capital M", "", "M", "3.25"},
      {"Lower k", "k", "", "1.75"},
      {"Half", "H", "His", "137.1415"},
      {"Half", "C", "Cys", "103.1385"},
      {"Tiny", "Y", "Tyr", "1e-12"},
  });
  return table;
}

std::string_view PickText(std::uint8_t selector, std::string_view items[4], std::string_view& rest) {
  if (selector < 200) return items[selector % 4];
  // A typed text of up to 7 bytes taken from the input.
  const std::size_t length = std::min<std::size_t>(selector % 8, rest.size());
  std::string_view typed = rest.substr(0, length);
  rest.remove_prefix(length);
  return typed;
}

// Whether counters of consecutive pieces may be merged: always for bases,
// only for one character a code for amino acids.
bool CanMerge(const ponderon::TNucleotideCounter&) { return true; }
bool CanMerge(const ponderon::TProteinCounter& counter) { return counter.CanMerge(); }

// Where the pieces of a text end: every `pieceLength` bytes or a little
// later, where the byte before is ASCII and no blank. The batch core's reader
// never cuts a UTF-8 character either, so a bad character is named whole.
std::vector<std::size_t> PieceEnds(const std::string& text, std::size_t pieceLength) {
  std::vector<std::size_t> ends;
  std::size_t end = 0;
  while (end < text.size()) {
    end = std::min(end + pieceLength, text.size());
    while (end < text.size() && (static_cast<unsigned char>(text[end - 1]) >= 0x80 || text[end - 1] == ' '))
      ++end;
    ends.push_back(end);
  }
  return ends;
}

// The text fed piece by piece to a letter scan and a counter, as the batch
// core feeds the pieces of a record: blanks go first, and once a non-letter
// is met nothing more is counted. The second half of the pieces goes to a
// second scan and counter that are then merged into the first, as for a
// record counted on two threads; where the cutting of codes depends on where
// a piece starts, one counter takes every piece.
template <typename Counter>
void CountInPieces(std::string text, std::size_t pieceLength, ponderon::TLetterScan& scan, Counter& counter,
                   Counter later) {
  const std::vector<std::size_t> ends = PieceEnds(text, pieceLength);
  const std::size_t firstHalf = CanMerge(counter) ? ends.size() / 2 : ends.size();
  ponderon::TLetterScan laterScan;
  std::size_t start = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    ponderon::TLetterScan& s = k < firstHalf ? scan : laterScan;
    Counter& c = k < firstHalf ? counter : later;
    const bool failedBefore = s.Failed();
    const std::size_t kept = s.Add(text.data() + start, ends[k] - start);
    if (!failedBefore && !s.Failed()) c.Add(text.data() + start, kept);
    start = ends[k];
  }
  const bool failedBefore = scan.Failed();
  scan.Merge(laterScan);
  if (!failedBefore && !laterScan.Failed() && CanMerge(counter)) counter.Merge(later);
}

// The end of a branch, InputText (when the branch has one), ResultWeight, the
// text the result box shows for it and the messages against the twin's.
void CheckOutcome(const ponderon::TBranchResult& result, const std::string* inputText, double weight,
                  const ponderon::RecordingSink& sink, const oracle::SequenceOutcome& expected) {
  using Outcome = ponderon::TBranchResult::Outcome;
  using End = oracle::SequenceOutcome::End;
  if (inputText != nullptr) FUZZ_CHECK_EQUAL(*inputText, expected.inputText);
  const Outcome outcome = expected.end == End::InvalidCharacter ? Outcome::InvalidCharacter
                          : expected.end == End::FrameMessage   ? Outcome::FrameMessage
                                                                : Outcome::Done;
  FUZZ_CHECK_EQUAL(result.outcome, outcome);
  if (outcome == Outcome::InvalidCharacter) {
    FUZZ_CHECK_EQUAL(result.character, expected.character);
    FUZZ_CHECK_EQUAL(result.position, expected.position);
  }
  if (outcome == Outcome::FrameMessage) FUZZ_CHECK_EQUAL(result.message, expected.frameMessage);
  FUZZ_CHECK_EQUAL(weight, expected.weighed ? expected.weight : -7.0);
  if (expected.weighed)
    FUZZ_CHECK_EQUAL(ponderon::FormatWeight(weight, result.exactWeight, {".", ","}), expected.shown);
  FUZZ_CHECK_EQUAL(result.showResult, expected.weighed && expected.weight != 0.0);
  CheckMessages(sink.messages, expected.messages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  ponderon::TOptions options;
  options.BaseUC = (data[0] & 1) != 0;
  options.Uracil = (data[0] & 2) != 0;
  options.AminoAcidLC = (data[0] & 4) != 0;
  options.Uncertain = (data[0] & 8) != 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string_view strandTypes[4] = {"ssDNA", "ssRNA", "dsDNA", "dsRNA"};
  std::string_view codeKinds[4] = {"1-letter code", "3-letters code", "1-letter code", "3-letters code"};
  const std::string typeText(PickText(data[1], strandTypes, rest));
  const std::string codeKindText(PickText(data[1], codeKinds, rest));
  const ponderon::TStrandType strand = ponderon::ParseStrandType(typeText);
  const ponderon::TCodeKind codeKind = ponderon::ParseCodeKind(codeKindText);
  const std::string joined(rest);

  // Pieces of 1 to 16 bytes for the branches that count piece by piece.
  const std::size_t pieceLength = 1 + (data[0] >> 4);

  const oracle::SequenceOutcome nucleotideExpected =
      oracle::NucleotideBranch(typeText, joined, options, Dna(), Rna());
  for (const bool inPieces : {false, true}) {
    // What an earlier Calculate left, which a stopped branch must keep.
    std::string inputText;
    ponderon::TNucleotide nucleotide;
    nucleotide.Count = 1;
    nucleotide.Bases = {{}, {'Q', 5}};
    double weight = -7.0;
    ponderon::RecordingSink sink;
    ponderon::TBranchResult result;
    if (inPieces) {
      ponderon::TLetterScan scan;
      ponderon::TNucleotideCounter counter(strand, options);
      CountInPieces(joined, pieceLength, scan, counter, ponderon::TNucleotideCounter(strand, options));
      result = ponderon::CountedNucleotideBranch(strand, scan, counter, options, Dna().rows, Rna().rows,
                                                 nucleotide, weight, sink);
    } else {
      result = ponderon::NucleotideBranch(strand, joined, options, Dna().rows, Rna().rows, inputText,
                                          nucleotide, weight, sink);
    }
    CheckOutcome(result, inPieces ? nullptr : &inputText, weight, sink, nucleotideExpected);
    if (nucleotideExpected.parsed)
      CheckNucleotide(nucleotide, nucleotideExpected.record.entries);
    else
      FUZZ_CHECK(nucleotide.Count == 1 && nucleotide.Bases.size() == 2 && nucleotide.Bases[1].Base == 'Q');
  }

  const oracle::SequenceOutcome proteinExpected =
      oracle::ProteinBranch(codeKindText, joined, options, AminoAcids());
  for (const bool inPieces : {false, true}) {
    std::string inputText;
    ponderon::TProtein protein;
    protein.Count = 1;
    protein.AminoAcids = {{}, {"Qqq", 5}};
    double weight = -7.0;
    ponderon::RecordingSink sink;
    ponderon::TBranchResult result;
    if (inPieces) {
      ponderon::TLetterScan scan;
      ponderon::TProteinCounter counter(codeKind, options);
      CountInPieces(joined, pieceLength, scan, counter, ponderon::TProteinCounter(codeKind, options));
      result = ponderon::CountedProteinBranch(codeKind, scan, counter, options, AminoAcids().rows, protein,
                                              weight, sink);
    } else {
      result = ponderon::ProteinBranch(codeKind, joined, options, AminoAcids().rows, inputText, protein,
                                       weight, sink);
    }
    CheckOutcome(result, inPieces ? nullptr : &inputText, weight, sink, proteinExpected);
    if (proteinExpected.parsed)
      CheckProtein(protein, proteinExpected.record.entries);
    else
      FUZZ_CHECK(protein.Count == 1 && protein.AminoAcids.size() == 2 && protein.AminoAcids[1].Code == "Qqq");
  }
  CheckParsers(typeText, codeKindText, joined, options);
  return 0;
}
