// What the result box and the note beside it say: the texts the result box
// must be wide enough for, when a weight shown no longer belongs to what
// Calculate would weigh, and the note on uncertain codes left out of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "weighing/weighing.h"

namespace ponderon {

// The largest weight whose text the result box is sized for; a 10^8-base
// double strand weighs about 6.2 x 10^10.
inline constexpr double kLargestShownWeight = 1e15;

// 10^15 itself, and the fifteen-digit weights written with one digit
// throughout (111,111,...,111.111 to 999,999,...,999.999), so that a font
// whose digits differ in width is measured at its widest.
std::vector<std::string> WidestWeightTexts(const TSeparators& separators);

// Whether a weight calculated with the choice `weighed` is no longer what
// Calculate would give with the choice `now`: another kind, or a strand type,
// code kind or option that the weighed kind reads. An option that the kind
// never reads (the uracil rule for DNA, any option for a formula) and a typed
// type text that means the same leave the weight as it is.
bool ChoiceChangesWeight(const TWeighingRequest& weighed, const TWeighingRequest& now);

// The tooltip and accessible description of a weight, and of its note, once
// the molecule has changed since it was calculated.
inline constexpr const char* kStaleWeightText =
    "The molecule has changed since this weight was calculated: press Calculate again.";

// The note beside the result box when a shown weight leaves `uncertain`
// codes out: a line with their number, and a line with the lightest and the
// heaviest weight the molecule can have (the same weight once when both are
// written alike; no such line when the range is not known). Empty when no
// code was left out.
std::string LeftOutText(std::uint64_t uncertain, double minWeight, double maxWeight,
                        const TSeparators& separators);

// The widest notes, line by line, that weights up to 10^15 and as many
// uncertain codes give in the user's separators.
std::vector<std::string> WidestLeftOutLines(const TSeparators& separators);

}  // namespace ponderon
