// The arithmetic of a solution: any two of mass, volume and concentration
// give the third, in the units a bench uses; and a concentration from an
// absorbance through an extinction coefficient.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ponderon {

enum class MassUnit { g, mg, ug, ng };
enum class VolumeUnit { L, mL, uL };
// mg/mL is grams per litre: it needs no molar mass.
enum class ConcentrationUnit { M, mM, uM, nM, mgPerMl };

struct TMass {
  double value = 0.0;
  MassUnit unit = MassUnit::mg;
};
struct TVolume {
  double value = 0.0;
  VolumeUnit unit = VolumeUnit::mL;
};
struct TConcentration {
  double value = 0.0;
  ConcentrationUnit unit = ConcentrationUnit::mM;
};

double Grams(const TMass& m);
double Litres(const TVolume& v);
double InUnit(MassUnit unit, double grams);
double InUnit(VolumeUnit unit, double litres);

std::string_view UnitName(MassUnit unit);
std::string_view UnitName(VolumeUnit unit);
std::string_view UnitName(ConcentrationUnit unit);

// What is given; the one left empty is worked out, in the unit asked for.
struct TSolutionQuery {
  std::optional<TMass> mass;
  std::optional<TVolume> volume;
  std::optional<TConcentration> concentration;
  MassUnit massUnit = MassUnit::mg;
  VolumeUnit volumeUnit = VolumeUnit::mL;
  ConcentrationUnit concentrationUnit = ConcentrationUnit::mM;
};

enum class SolvedFor { Mass, Volume, Concentration };

struct TSolution {
  bool ok = false;
  std::string error;  // when not ok, as the user reads it
  SolvedFor solved = SolvedFor::Mass;
  double value = 0.0;  // in the unit the query asked for
};

// `molarMass` in g/mol; 0 or less when the molecule has none, which only a
// concentration in mg/mL can do without.
TSolution Solve(const TSolutionQuery& query, double molarMass);

// The concentration of a sample of absorbance `absorbance` over `pathCm`, for
// a molar extinction `extinction` (M^-1 cm^-1), in `unit`.
TSolution ConcentrationFromAbsorbance(double absorbance, double pathCm, double extinction, double molarMass,
                                      ConcentrationUnit unit);

}  // namespace ponderon
