#include "ui/properties_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ui/masses_rules.h"

namespace ponderon {

namespace {

constexpr const char* kPerMolarCm = " M\u207b\u00b9 cm\u207b\u00b9";

TPropertyRow Row(std::string label, const TFigure& figure, int places, const TSeparators& s,
                 const std::string& unit = {}, bool sign = false) {
  if (!figure.Known()) return {std::move(label), figure.note, false};
  return {std::move(label), FormatNumber(*figure.value, places, s, sign) + unit, true};
}

void ProteinRows(const TMoleculeProperties& m, const TPropertiesSettings& settings, const TSeparators& s,
                 std::vector<TPropertyRow>& rows) {
  const TProteinFigures f = ProteinFigures(*m.protein, {settings.pkSet, settings.pH, m.chainMass});
  const std::string set = std::string(PkSetName(settings.pkSet));
  rows.push_back(Row("Isoelectric point (" + set + ")", f.isoelectricPoint, 2, s));
  rows.push_back(Row("Net charge at pH " + FormatNumber(settings.pH, 2, s), f.charge, 2, s, {}, true));
  rows.push_back(Row("Extinction at 280 nm, cysteines reduced", f.extinction280, 0, s, kPerMolarCm));
  rows.push_back(Row("Extinction at 280 nm, all as cystines", f.extinction280Cystines, 0, s, kPerMolarCm));
  rows.push_back(Row("Absorbance of 1 g/L, cysteines reduced", f.absorbance1g, 3, s));
  rows.push_back(Row("Absorbance of 1 g/L, all as cystines", f.absorbance1gCystines, 3, s));
  rows.push_back(Row("GRAVY (Kyte-Doolittle)", f.gravy, 3, s, {}, true));
}

void OligoRows(const TMoleculeProperties& m, const TPropertiesSettings& settings, const TSeparators& s,
               std::vector<TPropertyRow>& rows) {
  const TOligoProfile& p = *m.oligo;
  const TGcContent gc = GcContent(p);
  if (!gc.known) {
    rows.push_back({"GC content", gc.note, false});
  } else {
    rows.push_back({"GC content", FormatNumber(gc.percent, 1, s) + " %", true});
    if (gc.leftOut > 0) {
      std::string codes;
      for (const std::string& code : p.uncertain) codes += (codes.empty() ? "" : ", ") + code;
      rows.push_back(
          {"Left out of the GC content",
           FormatCount(gc.leftOut, s.thousands) + (gc.leftOut == 1 ? " base (" : " bases (") + codes + ")",
           true});
    }
  }
  const TFigure e = Extinction260(p, m.acid, m.doubleStrand);
  rows.push_back(Row(m.doubleStrand ? "Extinction at 260 nm of the duplex" : "Extinction at 260 nm", e, 0, s,
                     kPerMolarCm));
  if (e.Known()) {
    rows.push_back(Row("nmol per A260 unit", TFigure::Of(NmolPerA260(*e.value)), 3, s));
    rows.push_back(Row("\u00b5g per A260 unit", TFigure::Of(MicrogramsPerA260(*e.value, m.weight)), 3, s));
  } else {
    rows.push_back({"nmol per A260 unit", e.note, false});
    rows.push_back({"\u00b5g per A260 unit", e.note, false});
  }
  rows.push_back(Row("Tm (nearest neighbours)", MeltingTemperature(p, m.acid, PairingOf(m), settings.melting),
                     1, s, " \u00b0C"));
  if (p.Certain() && p.length >= 2)
    rows.push_back({"Self-complementary", p.selfComplementary ? "yes" : "no", true});
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::string PropertiesTitle(MoleculeKind kind, const std::string& strandType, const std::string& inputText,
                            std::uint64_t length, const std::string& thousands) {
  constexpr std::string_view kMasses = "Masses of ";
  return "Properties of " +
         MassesTitle(kind, strandType, inputText, length, thousands).substr(kMasses.size());
}

std::vector<TPropertyRow> PropertyRows(const TMoleculeProperties& m, const TPropertiesSettings& settings,
                                       const TSeparators& s) {
  std::vector<TPropertyRow> rows;
  rows.push_back({"Weight", FormatWeight(m.weight, s) + " g/mol", true});
  if (m.protein) ProteinRows(m, settings, s, rows);
  if (m.oligo) OligoRows(m, settings, s, rows);
  return rows;
}

std::string MethodText(const TMoleculeProperties& m, const TPropertiesSettings& settings) {
  if (m.protein)
    return "pI and charge with the " + std::string(PkSetName(settings.pkSet)) +
           " pK set; extinction in water after Pace et al. (1995); absorbance of 1 g/L from the free chain's "
           "average mass (residues and one water).";
  if (!m.oligo) return {};
  std::string text = m.acid == NucleicAcid::Dna ? "Tm by the nearest neighbours of SantaLucia (1998)"
                                                : "Tm by the nearest neighbours of Xia et al. (1998)";
  text += settings.melting.magnesiumMm > 0.0 ? ", Mg\u00b2\u207a correction of Owczarzy et al. (2008)"
                                             : ", Na\u207a correction of SantaLucia (1998)";
  text += m.doubleStrand ? ", two strands of equal concentration" : ", the strand in excess over its target";
  if (m.oligo->selfComplementary) text = text.substr(0, text.rfind(',')) + ", the strand paired with itself";
  return text + "; extinction at 260 nm by nearest neighbours.";
}

std::string PropertiesCopyText(const std::string& title, const std::vector<TPropertyRow>& rows) {
  std::string text = title + "\n";
  for (const TPropertyRow& row : rows) text += row.label + "\t" + row.value + "\n";
  return text;
}

std::string FormatNumber(double value, int places, const TSeparators& s, bool sign) {
  if (!std::isfinite(value)) return "-";
  const TRoundedDecimal r = RoundDecimal(value, places);
  std::string grouped = FormatCount(std::strtoull(r.integer.c_str(), nullptr, 10), s.thousands);
  if (r.integer.size() > 19) grouped = r.integer;  // past 64 bits, no grouping
  std::string text = grouped;
  if (places > 0) text += s.decimal + r.fraction;
  if (!r.zero) {
    if (value < 0)
      text = "-" + text;
    else if (sign)
      text = "+" + text;
  }
  return text;
}

std::string FormatSignificant(double value, const TSeparators& s) {
  if (!std::isfinite(value) || value == 0.0) return FormatNumber(value, 0, s);
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return FormatNumber(value, std::clamp(3 - magnitude, 0, 10), s);
}

std::optional<double> ReadNumber(std::string_view typed, const TSeparators& s) {
  std::string text = Trimmed(typed);
  if (text.empty()) return std::nullopt;
  // The user's decimal mark becomes a point; a second mark is an error.
  if (s.decimal != ".")
    for (std::size_t at = text.find(s.decimal); at != std::string::npos; at = text.find(s.decimal, at + 1))
      text.replace(at, s.decimal.size(), ".");
  for (const char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '-' ||
          c == '+'))
      return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<TChargePoint> ChargeCurve(const TProteinProfile& profile, PkSetKind set, int points) {
  std::vector<TChargePoint> curve;
  if (points < 2) return curve;
  curve.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const double pH = 14.0 * i / (points - 1);
    curve.push_back({pH, NetCharge(profile, PkSet(set), pH)});
  }
  return curve;
}

TFormAnswer AnswerSolution(const TSolutionForm& form, double molarMass, const TSeparators& s) {
  TSolutionQuery query;
  query.massUnit = form.massUnit;
  query.volumeUnit = form.volumeUnit;
  query.concentrationUnit = form.concentrationUnit;
  auto read = [&](SolvedFor field, const std::string& text) -> std::optional<double> {
    if (form.find == field) return std::nullopt;
    return ReadNumber(text, s);
  };
  const std::optional<double> mass = read(SolvedFor::Mass, form.mass);
  const std::optional<double> volume = read(SolvedFor::Volume, form.volume);
  const std::optional<double> concentration = read(SolvedFor::Concentration, form.concentration);
  const bool typed =
      form.find == SolvedFor::Mass     ? !Trimmed(form.volume).empty() && !Trimmed(form.concentration).empty()
      : form.find == SolvedFor::Volume ? !Trimmed(form.mass).empty() && !Trimmed(form.concentration).empty()
                                       : !Trimmed(form.mass).empty() && !Trimmed(form.volume).empty();
  if (!typed) return {false, {}, "Type the other two values"};
  if (mass) query.mass = TMass{*mass, form.massUnit};
  if (volume) query.volume = TVolume{*volume, form.volumeUnit};
  if (concentration) query.concentration = TConcentration{*concentration, form.concentrationUnit};
  if (query.mass.has_value() + query.volume.has_value() + query.concentration.has_value() != 2)
    return {false, {}, "Type numbers, such as 12" + s.decimal + "5"};
  const TSolution solution = Solve(query, molarMass);
  if (!solution.ok) return {false, {}, solution.error};
  return {true, FormatSignificant(solution.value, s), {}};
}

TFormAnswer AnswerAbsorbance(const std::string& absorbance, const std::string& path, double extinction,
                             double molarMass, ConcentrationUnit unit, const TSeparators& s) {
  if (Trimmed(absorbance).empty()) return {false, {}, "Type the absorbance"};
  const std::optional<double> a = ReadNumber(absorbance, s);
  const std::optional<double> l = ReadNumber(path, s);
  if (!a || !l) return {false, {}, "Type numbers, such as 0" + s.decimal + "5"};
  const TSolution solution = ConcentrationFromAbsorbance(*a, *l, extinction, molarMass, unit);
  if (!solution.ok) return {false, {}, solution.error};
  return {true, FormatSignificant(solution.value, s) + " " + std::string(UnitName(unit)), {}};
}

}  // namespace ponderon
