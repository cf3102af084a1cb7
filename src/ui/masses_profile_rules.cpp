#include "ui/masses_profile_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "common/decimals.h"

namespace ponderon {

namespace {

// Takes out every `group` of the text.
void Remove(std::string& text, const std::string& group) {
  if (group.empty()) return;
  for (std::size_t at = text.find(group); at != std::string::npos; at = text.find(group, at))
    text.erase(at, group.size());
}

}  // namespace

TOutcome<double> ReadResolvingPower(std::string_view text, const TSeparators& separators) {
  using Result = TOutcome<double>;
  const std::string range = "from 100 to 100" + separators.thousands + "000" + separators.thousands + "000";
  std::string number(text);
  // Digit groups may be set apart by the separator in use or by blanks.
  Remove(number, separators.thousands);
  for (const char* blank : {" ", "\t", "\u00a0", "\u202f"}) Remove(number, blank);
  const bool digits = !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (!digits || error != std::errc() || end != number.data() + number.size())
    return Result::Failed("Type the resolving power as a whole number " + range + ", such as 60" +
                          separators.thousands + "000.");
  if (value < kMinResolvingPower || value > kMaxResolvingPower)
    return Result::Failed("The resolving power must be " + range + ".");
  return Result::Of(value);
}

std::string ResolvingPowerText(double power, const TSeparators& separators) {
  return FormatDecimal(power, 0, separators);
}

std::vector<TStick> PeakSticks(const std::vector<TPlotPeak>& peaks) {
  std::vector<TStick> sticks;
  sticks.reserve(peaks.size());
  for (const TPlotPeak& peak : peaks) sticks.push_back({peak.x, peak.abundance});
  return sticks;
}

std::string ProfileCaption(const TResolution& resolution, const TSeparators& separators) {
  const std::string power = "profile at R " + ResolvingPowerText(resolution.Power, separators);
  if (resolution.Scaling == TResolutionScaling::Constant) return power + " (TOF)";
  return power + " at m/z " + FormatDecimal(resolution.ReferenceMz, 0, separators) + " (Orbitrap)";
}

TMassesTable ApexesGrid(const std::vector<TStick>& apexes, bool mz, int places,
                        const TSeparators& separators) {
  return Table({mz ? "m/z of the apex" : "Mass of the apex (u)", "Height (%)"}, separators,
               [&](const TSeparators& sep) {
                 std::vector<std::vector<std::string>> rows;
                 rows.reserve(apexes.size());
                 for (const TStick& apex : apexes)
                   rows.push_back({FormatDecimal(apex.Mz, places, sep),
                                   FormatDecimal(apex.Intensity, kSharePlaces, sep)});
                 return rows;
               });
}

}  // namespace ponderon
