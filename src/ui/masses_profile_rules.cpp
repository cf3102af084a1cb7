#include "ui/masses_profile_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "common/decimals.h"
#include "masses/isotope_pattern.h"

namespace ponderon {

namespace {

// Takes out every `group` of the text.
void Remove(std::string& text, const std::string& group) {
  if (group.empty()) return;
  for (std::size_t at = text.find(group); at != std::string::npos; at = text.find(group, at))
    text.erase(at, group.size());
}

}  // namespace

std::optional<double> ReadWholeNumber(std::string_view text, const TSeparators& separators, double low,
                                      double high) {
  std::string number(text);
  // Digit groups may be set apart by the separator in use or by blanks.
  Remove(number, separators.thousands);
  for (const char* blank : {" ", "\t", "\u00a0", "\u202f"}) Remove(number, blank);
  const bool digits = !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (!digits || error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

TOutcome<double> ReadResolvingPower(std::string_view text, const TSeparators& separators) {
  using Result = TOutcome<double>;
  const std::optional<double> value =
      ReadWholeNumber(text, separators, kMinResolvingPower, kMaxResolvingPower);
  if (!value)
    return Result::Failed("Type the resolving power as a whole number from 100 to " +
                          FormatDecimal(kMaxResolvingPower, 0, separators) + ", such as " +
                          ResolvingPowerText(kDefaultResolvingPower, separators) + ".");
  return Result::Of(*value);
}

TOutcome<double> ReadThreshold(std::string_view text, const TSeparators& separators) {
  using Result = TOutcome<double>;
  std::string number(text);
  while (!number.empty() && std::isspace(static_cast<unsigned char>(number.back())) != 0) number.pop_back();
  const std::size_t first = number.find_first_not_of(" \t");
  number.erase(0, first == std::string::npos ? number.size() : first);
  if (!separators.decimal.empty() && separators.decimal != ".") {
    const std::size_t at = number.find(separators.decimal);
    if (at != std::string::npos) number.replace(at, separators.decimal.size(), ".");
  }
  const bool plain = !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == 'e' || c == 'E' || c == '-';
  });
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (!plain || error != std::errc() || end != number.data() + number.size() || !(value > 0) || !(value < 1))
    return Result::Failed("Type the threshold as a number above 0 and below 1, such as 0" +
                          (separators.decimal.empty() ? std::string(".") : separators.decimal) +
                          "0001 or 1e-6: a lower one shows rarer compositions.");
  return Result::Of(value);
}

TOutcome<std::size_t> ReadPeakCap(std::string_view text, const TSeparators& separators) {
  using Result = TOutcome<std::size_t>;
  const std::optional<double> value =
      ReadWholeNumber(text, separators, 1, static_cast<double>(kMaxFinePeakCap));
  if (!value)
    return Result::Failed("Type the peak cap as a whole number from 1 to " +
                          FormatDecimal(static_cast<double>(kMaxFinePeakCap), 0, separators) + ".");
  return Result::Of(static_cast<std::size_t>(*value));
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

void ScaleToHundred(TProfile& profile) {
  double tallest = 0.0;
  for (const TStick& point : profile.Points) tallest = std::max(tallest, point.Intensity);
  for (const TStick& apex : profile.Apexes) tallest = std::max(tallest, apex.Intensity);
  if (!(tallest > 0.0)) return;
  const double factor = 100.0 / tallest;
  for (TStick& point : profile.Points) point.Intensity *= factor;
  for (TStick& apex : profile.Apexes) apex.Intensity *= factor;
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

TOutcome<TIsotopePattern> FineStructureAsTyped(const TLabelledFormula& molecule, std::int64_t nucleons,
                                               std::string_view threshold, std::string_view peakCap,
                                               const TSeparators& separators) {
  const TOutcome<double> share = ReadThreshold(threshold, separators);
  if (!share) return TOutcome<TIsotopePattern>::Failed(share.message);
  const TOutcome<std::size_t> cap = ReadPeakCap(peakCap, separators);
  if (!cap) return TOutcome<TIsotopePattern>::Failed(cap.message);
  return NominalFineStructure(molecule, nucleons, *share, *cap);
}

TOutcome<TProfileView> ProfileViewAsTyped(const std::vector<TPlotPeak>& peaks, std::string_view power,
                                          TResolutionScaling scaling, bool mz, int places,
                                          const TSeparators& separators) {
  const TOutcome<double> read = ReadResolvingPower(power, separators);
  if (!read) return TOutcome<TProfileView>::Failed(read.message);
  const TResolution resolution{.Power = *read, .Scaling = scaling};
  TOutcome<TProfile> profile = ProfileOf(PeakSticks(peaks), resolution);
  if (!profile) return TOutcome<TProfileView>::Failed(profile.message);
  ScaleToHundred(*profile.value);
  TProfileView view;
  view.apexes = ApexesGrid(profile->Apexes, mz, places, separators);
  view.points = std::move(profile.value->Points);
  view.caption = ProfileCaption(resolution, separators);
  return TOutcome<TProfileView>::Of(std::move(view));
}

}  // namespace ponderon
