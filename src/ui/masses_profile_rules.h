// What the masses window shows of the profile, the pattern as an instrument
// of finite resolving power draws it, without any widget: the resolving
// power as typed, the sticks the profile is made of, the axis title that
// names the resolution, and the table of the profile's apexes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/number_format.h"
#include "masses/outcome.h"
#include "masses/profile.h"
#include "ui/masses_rules.h"

namespace ponderon {

// The resolving power shown first.
inline constexpr double kDefaultResolvingPower = 60'000;

// A resolving power as typed: digits, grouped or not ("60000", "60,000",
// "60 000"), blanks around them ignored. Fails, saying what to type, for any
// other text and for a value outside 100 to 10^8.
TOutcome<double> ReadResolvingPower(std::string_view text, const TSeparators& separators);

// "60,000": the resolving power as the field shows it.
std::string ResolvingPowerText(double power, const TSeparators& separators);

// The plotted peaks as the sticks of the profile.
std::vector<TStick> PeakSticks(const std::vector<TPlotPeak>& peaks);

// "profile at R 60,000 at m/z 400 (Orbitrap)", "profile at R 20,000 (TOF)":
// what the plot's axis title adds when the profile is drawn.
std::string ProfileCaption(const TResolution& resolution, const TSeparators& separators);

// One row per apex of the profile: its m/z (or mass, when `mz` is false) with
// `places` decimals and its height in % of the tallest stick.
TMassesTable ApexesGrid(const std::vector<TStick>& apexes, bool mz, int places,
                        const TSeparators& separators);

}  // namespace ponderon
