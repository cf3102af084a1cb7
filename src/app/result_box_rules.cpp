#include "app/result_box_rules.h"

#include <cmath>

namespace ponderon {

std::vector<std::string> WidestWeightTexts(const TSeparators& separators) {
  std::vector<std::string> texts = {FormatWeight(kLargestShownWeight, separators)};
  for (char digit = '1'; digit <= '9'; ++digit) {
    // d x 111,111,111,111,111 is exact in a double; its three decimals, all
    // zero, become the same digit.
    const double integer = (digit - '0') * 111111111111111.0;
    std::string text = FormatWeight(integer, separators);
    text.replace(text.size() - 3, 3, 3, digit);
    texts.push_back(text);
  }
  return texts;
}

bool ChoiceChangesWeight(const TWeighingRequest& weighed, const TWeighingRequest& now) {
  if (weighed.kind != now.kind) return true;
  const TMoleculeRules before = ReadRequest(weighed);
  const TMoleculeRules after = ReadRequest(now);
  const TOptions& a = before.options;
  const TOptions& b = after.options;
  switch (weighed.kind) {
    case MoleculeKind::Formula:
      return false;
    case MoleculeKind::Nucleotide: {
      const TStrandType& s = before.strand;
      const TStrandType& t = after.strand;
      if (s.kind != t.kind || s.dna != t.dna || s.rna != t.rna || s.doubleStrand != t.doubleStrand)
        return true;
      if (a.BaseUC != b.BaseUC || a.Uncertain != b.Uncertain) return true;
      return s.rna && a.Uracil != b.Uracil;
    }
    case MoleculeKind::Protein:
      return before.code.oneLetter != after.code.oneLetter ||
             before.code.threeLetters != after.code.threeLetters || a.AminoAcidLC != b.AminoAcidLC ||
             a.Uncertain != b.Uncertain;
  }
  return true;
}

namespace {

std::string CountLine(std::uint64_t uncertain, const TSeparators& separators) {
  return FormatCount(uncertain, separators.thousands) + (uncertain == 1
                                                             ? " uncertain code left out of this weight"
                                                             : " uncertain codes left out of this weight");
}

// The range line; one weight when both are written alike, unless `both`.
std::string RangeLine(const std::string& lightest, const std::string& heaviest, bool both = false) {
  std::string line = "The molecule weighs ";
  line += lightest;
  if (both || heaviest != lightest) {
    line += " to ";
    line += heaviest;
  }
  return line;
}

}  // namespace

std::string LeftOutText(std::uint64_t uncertain, double minWeight, double maxWeight,
                        const TSeparators& separators) {
  if (uncertain == 0) return {};
  std::string text = CountLine(uncertain, separators);
  if (std::isfinite(minWeight) && std::isfinite(maxWeight))
    text += "\n" + RangeLine(FormatWeight(minWeight, separators), FormatWeight(maxWeight, separators));
  return text;
}

std::vector<std::string> WidestLeftOutLines(const TSeparators& separators) {
  std::vector<std::string> lines;
  for (const std::string& weight : WidestWeightTexts(separators)) {
    // The count line of as many codes as the weight has digits, in the same
    // digit; the range line of two such weights.
    std::string count = weight.substr(0, weight.size() - separators.decimal.size() - 3);
    lines.push_back(count + " uncertain codes left out of this weight");
    lines.push_back(RangeLine(weight, weight, true));
  }
  return lines;
}

}  // namespace ponderon
