// Arbitrary bytes as a sequence box: the first byte picks the options, the
// second the strand type or code kind (or a typed text), the rest is the
// joined text of the box. Both sequence branches run on it.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"

namespace {

using ponderon::TPonderons;

const TPonderons& Dna() {
  static const TPonderons table = {{"Adenine", "a", "", 313.21},
                                   {"Cytosine", "c", "", 289.18},
                                   {"Guanine", "g", "", 329.21},
                                   {"Thymine", "t", "", 304.2},
                                   {"Any", "n", "", 0.0}};
  return table;
}

const TPonderons& Rna() {
  static const TPonderons table = {{"Adenine", "a", "", 329.21},
                                   {"Cytosine", "c", "", 305.18},
                                   {"Guanine", "g", "", 345.21},
                                   {"Uracil", "u", "", 306.17},
                                   {"Any", "n", "", 0.0}};
  return table;
}

const TPonderons& AminoAcids() {
  static const TPonderons table = {{"Alanine", "A", "Ala", 71.08},
                                   {"Lysine", "K", "Lys", 128.17},
                                   {"Methionine", "M", "Met", 131.19},
                                   {"Unknown", "X", "Xaa", 0.0}};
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

void CheckBranch(const ponderon::TBranchResult& result, const std::string& joined,
                 const std::string& inputText, const ponderon::RecordingSink& sink) {
  for (const ponderon::Message& message : sink.messages) FUZZ_CHECK(!message.text.empty());
  if (result.outcome == ponderon::TBranchResult::Outcome::InvalidCharacter) {
    FUZZ_CHECK(result.position >= 1 && static_cast<std::size_t>(result.position) <= inputText.size());
    FUZZ_CHECK(inputText.compare(static_cast<std::size_t>(result.position - 1), result.character.size(),
                                 result.character) == 0);
    // InputText is the joined text without blanks, and the character is
    // its first byte that is no letter.
    std::string withoutBlanks;
    for (char c : joined)
      if (c != ' ') withoutBlanks += c;
    FUZZ_CHECK(inputText == withoutBlanks);
    for (int i = 0; i < result.position; ++i) {
      const char c = inputText[static_cast<std::size_t>(i)];
      FUZZ_CHECK(((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) == (i + 1 < result.position));
    }
  }
  if (result.outcome == ponderon::TBranchResult::Outcome::FrameMessage) FUZZ_CHECK(!result.message.empty());
  FUZZ_CHECK(inputText.find(' ') == std::string::npos);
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
  const std::string codeKind(PickText(data[1], codeKinds, rest));
  const std::string joined(rest);

  {
    std::string inputText;
    ponderon::TNucleotide nucleotide;
    double weight = -7.0;
    ponderon::RecordingSink sink;
    const auto result = ponderon::NucleotideBranch(typeText, joined, options, Dna(), Rna(), inputText,
                                                   nucleotide, weight, sink);
    CheckBranch(result, joined, inputText, sink);
    if (result.outcome == ponderon::TBranchResult::Outcome::Done) {
      FUZZ_CHECK(nucleotide.Bases.size() == static_cast<std::size_t>(nucleotide.Count) + 1 ||
                 (nucleotide.Count == 0 && nucleotide.Bases.size() <= 1));
      std::set<char> seen;
      long long total = 0;
      for (int i = 1; i <= nucleotide.Count; ++i) {
        const ponderon::TBase& base = nucleotide.Bases[static_cast<std::size_t>(i)];
        FUZZ_CHECK(base.Count >= 1);
        FUZZ_CHECK(seen.insert(base.Base).second);
        total += base.Count;
      }
      // Every character of the final sequence is counted once.
      FUZZ_CHECK(total == static_cast<long long>(inputText.size()));
      FUZZ_CHECK(result.showResult == (weight != 0.0));
      FUZZ_CHECK(sink.messages.size() <= 1);
    } else {
      FUZZ_CHECK(weight == -7.0 && nucleotide.Count == 0);
    }
  }
  {
    std::string inputText;
    ponderon::TProtein protein;
    double weight = -7.0;
    ponderon::RecordingSink sink;
    const auto result =
        ponderon::ProteinBranch(codeKind, joined, options, AminoAcids(), inputText, protein, weight, sink);
    CheckBranch(result, joined, inputText, sink);
    // Only three-letter codes have a length check, and it lets through whole
    // codes only.
    const bool threeLetters = codeKind == ponderon::kThreeLetterCode;
    if (result.outcome == ponderon::TBranchResult::Outcome::FrameMessage)
      FUZZ_CHECK(threeLetters && result.message == "Invalid 3-letter code format" &&
                 inputText.size() % 3 != 0);
    if (result.outcome == ponderon::TBranchResult::Outcome::Done) {
      if (threeLetters) FUZZ_CHECK(inputText.size() % 3 == 0);
      for (int i = 1; threeLetters && i <= protein.Count; ++i)
        FUZZ_CHECK(protein.AminoAcids[static_cast<std::size_t>(i)].Code.size() == 3);
      FUZZ_CHECK(protein.AminoAcids.size() == static_cast<std::size_t>(protein.Count) + 1 ||
                 (protein.Count == 0 && protein.AminoAcids.size() <= 1));
      std::set<std::string> seen;
      long long letters = 0;
      for (int i = 1; i <= protein.Count; ++i) {
        const ponderon::TAminoAcid& acid = protein.AminoAcids[static_cast<std::size_t>(i)];
        FUZZ_CHECK(acid.Count >= 1 && !acid.Code.empty() && acid.Code.size() <= 3);
        FUZZ_CHECK(seen.insert(acid.Code).second);
        letters += static_cast<long long>(acid.Code.size()) * acid.Count;
      }
      FUZZ_CHECK(letters == static_cast<long long>(inputText.size()));
      FUZZ_CHECK(result.showResult == (weight != 0.0));
      FUZZ_CHECK(sink.messages.size() <= 1);
    } else {
      FUZZ_CHECK(weight == -7.0 && protein.Count == 0);
    }
  }
  return 0;
}
