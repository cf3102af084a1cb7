// What the masses window shows of the profile, the pattern as an instrument
// of finite resolving power draws it, without any widget: the resolving
// power as typed, the sticks the profile is made of, the axis title that
// names the resolution, the table of the profile's apexes, and the fine
// structure of one nominal mass with its threshold and peak cap as typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_format.h"
#include "masses/labelled_masses.h"
#include "masses/outcome.h"
#include "masses/profile.h"
#include "ui/masses_rules.h"

namespace ponderon {

// The resolving power shown first.
inline constexpr double kDefaultResolvingPower = 60'000;

// A whole number as typed: digits, grouped or not ("60000", "60,000",
// "60 000"), blanks around them ignored; nothing for any other text or a
// value outside `low` to `high`.
std::optional<double> ReadWholeNumber(std::string_view text, const TSeparators& separators, double low,
                                      double high);

// A resolving power as typed: digits, grouped or not ("60000", "60,000",
// "60 000"), blanks around them ignored. Fails, saying what to type, for any
// other text and for a value outside 100 to 10^8.
TOutcome<double> ReadResolvingPower(std::string_view text, const TSeparators& separators);

// The fine structure's probability threshold as typed: a decimal number or
// one in exponent form ("0.0001", "1e-6", "1E-6"), above 0 and below 1.
// Fails, saying what to type.
TOutcome<double> ReadThreshold(std::string_view text, const TSeparators& separators);

// The fine structure's peak cap as typed: a whole number from 1 to
// kMaxFinePeakCap. Fails, saying what to type.
TOutcome<std::size_t> ReadPeakCap(std::string_view text, const TSeparators& separators);

// The fine structure of the nominal mass `nucleons` of `molecule`, as
// NominalFineStructure gives it, with the threshold and the peak cap as
// typed; fails as ReadThreshold, then ReadPeakCap, does for text they refuse.
TOutcome<TIsotopePattern> FineStructureAsTyped(const TLabelledFormula& molecule, std::int64_t nucleons,
                                               std::string_view threshold, std::string_view peakCap,
                                               const TSeparators& separators);
// "60,000": the resolving power as the field shows it.
std::string ResolvingPowerText(double power, const TSeparators& separators);

// The plotted peaks as the sticks of the profile.
std::vector<TStick> PeakSticks(const std::vector<TPlotPeak>& peaks);

// "profile at R 60,000 at m/z 400 (Orbitrap)", "profile at R 20,000 (TOF)":
// what the plot's axis title adds when the profile is drawn.
std::string ProfileCaption(const TResolution& resolution, const TSeparators& separators);

// The profile drawn over sticks in % of the tallest: scaled so that its
// tallest point is 100 too. Where the peaks overlap (a large molecule at a
// modest resolving power) the summed curve rises above every stick, and
// unscaled it would leave the plot.
void ScaleToHundred(TProfile& profile);

// What the plot draws of a profile and the table beside it.
struct TProfileView {
  std::vector<TStick> points;  // the curve, in % of its tallest point
  std::string caption;         // what the axis title adds, as ProfileCaption
  TMassesTable apexes;         // as ApexesGrid
};
// The profile of the plotted `peaks` at the resolving power as typed, with
// the scaling chosen; `mz` and `places` as ApexesGrid takes them. Fails as
// ReadResolvingPower, then ProfileOf, does.
TOutcome<TProfileView> ProfileViewAsTyped(const std::vector<TPlotPeak>& peaks, std::string_view power,
                                          TResolutionScaling scaling, bool mz, int places,
                                          const TSeparators& separators);

// One row per apex of the profile: its m/z (or mass, when `mz` is false) with
// `places` decimals and its height in % of the curve's tallest point.
TMassesTable ApexesGrid(const std::vector<TStick>& apexes, bool mz, int places,
                        const TSeparators& separators);

}  // namespace ponderon
