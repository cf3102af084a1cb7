// The texts of figures that are left out rather than guessed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ponderon {

// "Not given: uncertain code n" or "Not given: uncertain codes n, r".
std::string UncertainCodesNote(const std::vector<std::string>& codes);
// "Not given: no value for U" or "Not given: no values for U, O".
std::string NoValueNote(const std::vector<std::string>& codes);
// The two together when both kinds of code occur, uncertain ones first.
std::string LeftOutNote(const std::vector<std::string>& uncertain, const std::vector<std::string>& noValue);

}  // namespace ponderon
