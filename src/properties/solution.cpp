#include "properties/solution.h"

#include <cmath>

namespace ponderon {

namespace {

constexpr double kMassScale[] = {1.0, 1e-3, 1e-6, 1e-9};
constexpr double kVolumeScale[] = {1.0, 1e-3, 1e-6};
constexpr double kMolarScale[] = {1.0, 1e-3, 1e-6, 1e-9};

std::size_t Index(auto unit) { return static_cast<std::size_t>(unit); }

bool IsMassPerVolume(ConcentrationUnit unit) { return unit == ConcentrationUnit::mgPerMl; }

// A concentration as grams per litre, or as moles per litre.
double Amount(const TConcentration& c) {
  return IsMassPerVolume(c.unit) ? c.value : c.value * kMolarScale[Index(c.unit)];
}

double FromAmount(ConcentrationUnit unit, double amount) {
  return IsMassPerVolume(unit) ? amount : amount / kMolarScale[Index(unit)];
}

bool Positive(double v) { return std::isfinite(v) && v > 0.0; }

TSolution Fail(std::string error) { return {false, std::move(error), SolvedFor::Mass, 0.0}; }

TSolution Done(SolvedFor solved, double value) {
  if (!std::isfinite(value)) return Fail("The result is too large to show");
  return {true, {}, solved, value};
}

}  // namespace

double Grams(const TMass& m) { return m.value * kMassScale[Index(m.unit)]; }
double Litres(const TVolume& v) { return v.value * kVolumeScale[Index(v.unit)]; }
double InUnit(MassUnit unit, double grams) { return grams / kMassScale[Index(unit)]; }
double InUnit(VolumeUnit unit, double litres) { return litres / kVolumeScale[Index(unit)]; }

std::string_view UnitName(MassUnit unit) {
  constexpr std::string_view names[] = {"g", "mg", "\u00b5g", "ng"};
  return names[Index(unit)];
}
std::string_view UnitName(VolumeUnit unit) {
  constexpr std::string_view names[] = {"L", "mL", "\u00b5L"};
  return names[Index(unit)];
}
std::string_view UnitName(ConcentrationUnit unit) {
  constexpr std::string_view names[] = {"M", "mM", "\u00b5M", "nM", "mg/mL"};
  return names[Index(unit)];
}

TSolution Solve(const TSolutionQuery& q, double molarMass) {
  const int given = q.mass.has_value() + q.volume.has_value() + q.concentration.has_value();
  if (given != 2) return Fail("Give two of mass, volume and concentration");
  if ((q.mass && !Positive(q.mass->value)) || (q.volume && !Positive(q.volume->value)) ||
      (q.concentration && !Positive(q.concentration->value)))
    return Fail("Mass, volume and concentration must be numbers greater than 0");
  // Grams per litre take the mass as it is; moles per litre through the
  // molar mass.
  const ConcentrationUnit cUnit = q.concentration ? q.concentration->unit : q.concentrationUnit;
  const bool molar = !IsMassPerVolume(cUnit);
  if (molar && !Positive(molarMass)) return Fail("A molar concentration needs the weight of the molecule");
  const double perAmount = molar ? molarMass : 1.0;  // grams per unit of Amount and litre

  if (!q.mass) {
    const double grams = Amount(*q.concentration) * Litres(*q.volume) * perAmount;
    return Done(SolvedFor::Mass, InUnit(q.massUnit, grams));
  }
  if (!q.volume) {
    const double litres = Grams(*q.mass) / (Amount(*q.concentration) * perAmount);
    return Done(SolvedFor::Volume, InUnit(q.volumeUnit, litres));
  }
  const double amount = Grams(*q.mass) / perAmount / Litres(*q.volume);
  return Done(SolvedFor::Concentration, FromAmount(q.concentrationUnit, amount));
}

TSolution ConcentrationFromAbsorbance(double absorbance, double pathCm, double extinction, double molarMass,
                                      ConcentrationUnit unit) {
  if (!std::isfinite(absorbance) || absorbance < 0.0)
    return Fail("The absorbance must be a number of 0 or more");
  if (!Positive(pathCm)) return Fail("The path length must be a number greater than 0");
  if (!Positive(extinction)) return Fail("The molecule has no extinction coefficient to go by");
  const double molar = absorbance / (extinction * pathCm);
  if (IsMassPerVolume(unit)) {
    if (!Positive(molarMass)) return Fail("A concentration in mg/mL needs the weight of the molecule");
    return Done(SolvedFor::Concentration, molar * molarMass);
  }
  return Done(SolvedFor::Concentration, FromAmount(unit, molar));
}

}  // namespace ponderon
