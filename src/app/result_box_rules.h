// The texts that the result box must be wide enough for: the widest weights
// it can show up to 10^15, in the user's separators.
#pragma once

#include <string>
#include <vector>

#include "common/number_format.h"

namespace ponderon {

// The largest weight whose text the result box is sized for; a 10^8-base
// double strand weighs about 6.2 x 10^10.
inline constexpr double kLargestShownWeight = 1e15;

// 10^15 itself, and the fifteen-digit weights written with one digit
// throughout (111,111,...,111.111 to 999,999,...,999.999), so that a font
// whose digits differ in width is measured at its widest.
std::vector<std::string> WidestWeightTexts(const TSeparators& separators);

}  // namespace ponderon
