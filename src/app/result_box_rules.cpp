#include "app/result_box_rules.h"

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

}  // namespace ponderon
