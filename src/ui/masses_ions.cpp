#include "ui/masses_ions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "common/decimals.h"

namespace ponderon {

namespace {

// An m/z error is read to a tenth of a ppm and a hundredth of a mDa.
constexpr int kPpmPlaces = 2;
constexpr int kMilliDaPlaces = 3;

std::string Signed(double value, int places, const TSeparators& separators) {
  const std::string text = FormatDecimal(value, places, separators);
  return value > 0 && text.find_first_not_of("0.,") != std::string::npos ? "+" + text : text;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::size_t FirstIon(MoleculeKind kind, const std::vector<TAdduct>& ions) {
  const std::string wanted = kind == MoleculeKind::Nucleotide ? "[M-H]-" : "[M+H]+";
  const auto at =
      std::find_if(ions.begin(), ions.end(), [&](const TAdduct& ion) { return ion.Name == wanted; });
  return at == ions.end() ? 0 : static_cast<std::size_t>(at - ions.begin());
}

TLabelledFormula MeasuredMolecule(const TMoleculeMasses& masses) {
  return {masses.Measured().formula, masses.Measured().labels};
}

TMassesTable IonsGrid(const std::vector<TAdduct>& adducts, const std::vector<TOutcome<TIon>>& ions,
                      const TSeparators& separators) {
  return Table(
      {"Ion", "Charge", "m/z (monoisotopic)", "m/z (most abundant)"}, separators,
      [&](const TSeparators& sep) {
        std::vector<std::vector<std::string>> rows;
        rows.reserve(ions.size());
        for (std::size_t i = 0; i < ions.size() && i < adducts.size(); ++i) {
          const TOutcome<TIon>& ion = ions[i];
          const std::string charge =
              std::to_string(std::abs(adducts[i].Charge)) + (adducts[i].Charge > 0 ? "+" : "-");
          if (!ion) {
            rows.push_back({adducts[i].Name, charge, ion.message, ""});
            continue;
          }
          rows.push_back({ion.value->Name, charge, FormatDecimal(ion.value->MonoisotopicMz, kMassPlaces, sep),
                          std::isnan(ion.value->MostAbundantMz)
                              ? ion.value->MostAbundantMessage
                              : FormatDecimal(ion.value->MostAbundantMz, kMassPlaces, sep)});
        }
        return rows;
      });
}

std::vector<TPlotPeak> PlotPeaks(const TIsotopePattern& pattern, const TIon* ion) {
  std::vector<TPlotPeak> peaks;
  peaks.reserve(pattern.Peaks.size());
  for (const TIsotopePeak& peak : pattern.Peaks)
    peaks.push_back({ion ? ion->MzOf(peak.Mass) : peak.Mass, peak.Abundance, peak.Nucleons});
  return peaks;
}

std::string PeakAxisTitle(const TIon* ion) { return ion ? "m/z of " + ion->Name : "Mass (u)"; }

TMassesTable PeaksGrid(const std::vector<TPlotPeak>& peaks, const TIon* ion, int places,
                       const TSeparators& separators) {
  std::vector<std::string> header{
      ion ? "m/z" : "Mass (u)",
      ion ? "Nominal mass of " + ion->Name + " (z = " + std::to_string(std::abs(ion->Charge)) + ")"
          : "Nominal mass of M",
      "Abundance (%)"};
  return Table(std::move(header), separators, [&](const TSeparators& sep) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(peaks.size());
    for (const TPlotPeak& peak : peaks)
      rows.push_back({FormatDecimal(peak.x, places, sep),
                      FormatDecimal(static_cast<double>(peak.nucleons), 0, sep),
                      FormatDecimal(peak.abundance, kSharePlaces, sep)});
    return rows;
  });
}

TOutcome<double> ReadMeasuredMz(std::string_view text, const TSeparators& separators) {
  using Result = TOutcome<double>;
  std::string number(Trimmed(text));
  if (number.empty()) return Result::Failed("Type the measured m/z, such as 195.0877.");
  if (!separators.decimal.empty() && separators.decimal != ".") {
    const std::size_t at = number.find(separators.decimal);
    if (at != std::string::npos) number.replace(at, separators.decimal.size(), ".");
  }
  const bool digits = std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.';
  });
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (!digits || error != std::errc() || end != number.data() + number.size())
    return Result::Failed("The measured m/z \"" + std::string(Trimmed(text)) +
                          "\" is not a number: type digits and the decimal separator, such as 195" +
                          (separators.decimal.empty() ? "." : separators.decimal) + "0877.");
  if (!(value > 0) || !std::isfinite(value)) return Result::Failed("The measured m/z must be above 0.");
  return Result::Of(value);
}

std::vector<TIon> FormedIons(const std::vector<TOutcome<TIon>>& ions) {
  std::vector<TIon> formed;
  for (const TOutcome<TIon>& ion : ions)
    if (ion) formed.push_back(*ion.value);
  return formed;
}

TMassesTable MzErrorsGrid(const std::vector<TMzError>& errors, const TSeparators& separators) {
  return Table(
      {"Ion", "m/z (monoisotopic)", "Error (ppm)", "Error (mDa)"}, separators, [&](const TSeparators& sep) {
        std::vector<std::vector<std::string>> rows;
        rows.reserve(errors.size());
        for (const TMzError& error : errors)
          rows.push_back({error.Name, FormatDecimal(error.Mz, kMassPlaces, sep),
                          Signed(error.Ppm, kPpmPlaces, sep), Signed(error.MilliDa, kMilliDaPlaces, sep)});
        return rows;
      });
}

TMassesTable MeasuredErrorsGrid(std::string_view measured, const std::vector<TOutcome<TIon>>& ions,
                                const TSeparators& separators) {
  const TOutcome<double> mz = ReadMeasuredMz(measured, separators);
  TOutcome<std::vector<TMzError>> errors =
      mz ? MzErrors(*mz, FormedIons(ions), false) : TOutcome<std::vector<TMzError>>::Failed(mz.message);
  if (errors) return MzErrorsGrid(*errors.value, separators);
  TMassesTable table = MzErrorsGrid({}, separators);
  table.rows.push_back({errors.message, "", "", ""});
  return table;
}

TOutcome<TIsotopePattern> IonPattern(const std::vector<TOutcome<TIon>>& ions, int index) {
  if (index < 0 || index >= static_cast<int>(ions.size())) return {};
  const TOutcome<TIon>& ion = ions[static_cast<std::size_t>(index)];
  if (!ion) return TOutcome<TIsotopePattern>::Failed(ion.message);
  return AggregatedPattern(ion->Formula);
}

}  // namespace ponderon
