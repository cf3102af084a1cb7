// What the Properties window shows, as plain text: the figures of the last
// weighed molecule in rows, the text a copy gives, the charge curve of a
// protein, and the solution calculator's fields read and answered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_format.h"
#include "properties/molecule_properties.h"
#include "properties/solution.h"

namespace ponderon {

struct TPropertiesSettings {
  PkSetKind pkSet = PkSetKind::Bjellqvist;
  double pH = 7.0;  // of the net charge
  TMeltingConditions melting;
};

struct TPropertyRow {
  std::string label;
  std::string value;  // the figure with its unit, or why it is not given
  bool known = true;
};

// "Properties of protein MKTAYIAKQR… (270 residues)", as the masses
// window's title names the molecule.
std::string PropertiesTitle(MoleculeKind kind, const std::string& strandType, const std::string& inputText,
                            std::uint64_t length, const std::string& thousands);

std::vector<TPropertyRow> PropertyRows(const TMoleculeProperties& molecule,
                                       const TPropertiesSettings& settings, const TSeparators& separators);

// How the figures were worked out, in a sentence or two.
std::string MethodText(const TMoleculeProperties& molecule, const TPropertiesSettings& settings);

// The title, then one "label<TAB>value" line a row.
std::string PropertiesCopyText(const std::string& title, const std::vector<TPropertyRow>& rows);

// |value| rounded to `places` decimals, grouped by three; "-" before a
// negative value that does not round to 0, "+" before a positive one when
// `sign`.
std::string FormatNumber(double value, int places, const TSeparators& separators, bool sign = false);
// Four significant digits (at most ten decimals), for the calculator's
// answers.
std::string FormatSignificant(double value, const TSeparators& separators);

// A number as typed: digits with at most one decimal mark (the user's or a
// point), an exponent allowed, blanks around it; nothing for anything else.
std::optional<double> ReadNumber(std::string_view text, const TSeparators& separators);

// The net charge at `points` pH values evenly from 0 to 14.
struct TChargePoint {
  double pH, charge;
};
std::vector<TChargePoint> ChargeCurve(const TProteinProfile& profile, PkSetKind set, int points);

// The calculator's fields as typed; `find` is the one worked out.
struct TSolutionForm {
  SolvedFor find = SolvedFor::Mass;
  std::string mass, volume, concentration;
  MassUnit massUnit = MassUnit::mg;
  VolumeUnit volumeUnit = VolumeUnit::mL;
  ConcentrationUnit concentrationUnit = ConcentrationUnit::mM;
};

struct TFormAnswer {
  bool ok = false;
  std::string text;     // the answer for its field, or nothing
  std::string message;  // what the user must change, or an empty text
};

TFormAnswer AnswerSolution(const TSolutionForm& form, double molarMass, const TSeparators& separators);

// The concentration from an absorbance and a path length, in `unit`.
TFormAnswer AnswerAbsorbance(const std::string& absorbance, const std::string& path, double extinction,
                             double molarMass, ConcentrationUnit unit, const TSeparators& separators);

}  // namespace ponderon
