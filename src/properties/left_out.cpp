#include "properties/left_out.h"

namespace ponderon {

namespace {

std::string Listed(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) {
    if (!text.empty()) text += ", ";
    text += code;
  }
  return text;
}

}  // namespace

std::string UncertainCodesNote(const std::vector<std::string>& codes) {
  return (codes.size() == 1 ? "Not given: uncertain code " : "Not given: uncertain codes ") + Listed(codes);
}

std::string NoValueNote(const std::vector<std::string>& codes) {
  return (codes.size() == 1 ? "Not given: no value for " : "Not given: no values for ") + Listed(codes);
}

std::string LeftOutNote(const std::vector<std::string>& uncertain, const std::vector<std::string>& noValue) {
  if (noValue.empty()) return UncertainCodesNote(uncertain);
  if (uncertain.empty()) return NoValueNote(noValue);
  return UncertainCodesNote(uncertain) + "; " + (noValue.size() == 1 ? "no value for " : "no values for ") +
         Listed(noValue);
}

}  // namespace ponderon
