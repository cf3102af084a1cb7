// How many decimals each kind of number shows, wherever a user sees it: the
// main window, the table of records, the masses window and the files the
// command line and the table write.
#pragma once

namespace ponderon {

inline constexpr int kWeightPlaces = 3;
// Monoisotopic and most abundant masses, m/z and peak masses: a millionth of
// a unit, finer than any spectrometer tells apart.
inline constexpr int kMassPlaces = 6;
// An average mass is a weight, from the same atomic weights.
inline constexpr int kAverageMassPlaces = kWeightPlaces;
// Percentages: shares of a composition, mass fractions, abundances.
inline constexpr int kSharePlaces = 2;

}  // namespace ponderon
