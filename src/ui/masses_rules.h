// What the masses window shows, without any widget: its title, the formula
// with sub-scripted counts and its caption, the strand ends chosen, the
// cells of its tables and what a copy of each gives, the peaks of the plot
// at a charge state, the axis ticks and which peaks get a label.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/kind.h"
#include "common/number_format.h"
#include "weighing/molecule_masses.h"

namespace ponderon {

// A sequence is named by its first bases or residues only.
inline constexpr std::size_t kTitleSequenceChars = 24;

// "Masses of C8H10N4O2", "Masses of protein MKTAYIAKQR… (270 residues)",
// "Masses of dsDNA acgt (4 bases)". `inputText` is the formula without its
// hyphens or the normalised sequence; `length` counts the bases of the given
// strand or the residues, grouped by three with `thousands`.
std::string MassesTitle(MoleculeKind kind, const std::string& strandType, const std::string& inputText,
                        std::uint64_t length, const std::string& thousands);

// The name a saved plot is offered under, without its extension, made from
// the window's title: "C8H10N4O2-isotope-pattern",
// "protein-MKTAYIAKQR-270-residues-isotope-pattern"; letters, digits, "+"
// and "_" are kept, every other run of characters becomes one "-".
std::string PlotFileName(const std::string& title);

// "C<sub>8</sub>H<sub>10</sub>N<sub>4</sub>O<sub>2</sub>": the Hill formula
// as rich text, each count but 1 sub-scripted.
std::string FormulaRichText(const TFormula& formula);

// "Formula of the free chain:", "Formula of the duplex:", "Formula of the
// strand:" for those species, "Formula:" for the others.
std::string FormulaCaption(TSpeciesRole role);

// The ends a strand is weighed again with, from those shown: none chosen when
// they are the kind's own, so that the kind's row of end_groups.txt gives
// them, and none for a molecule other than an oligonucleotide.
TStrandEnds ChosenStrandEnds(MoleculeKind kind, bool dna, TFivePrime five, TThreePrime three);

// The species whose average weight the main window shows: the molecule, a
// protein's residues, the single strand or the duplex.
std::size_t WeighedSpecies(const TMoleculeMasses& masses);

// A table as the window shows it and as a copy gives it.
struct TMassesTable {
  std::vector<std::string> header;             // one per column, the label column's first
  std::vector<std::vector<std::string>> rows;  // one cell per column
  std::string copyText;                        // tab-separated, the header line first
};

std::string TableCopyText(const std::vector<std::string>& header,
                          const std::vector<std::vector<std::string>>& rows);

// A table whose rows `make` builds with the given separators: the window
// groups digits by three, a copy does not, so that every program reads the
// numbers back.
template <typename Make>
TMassesTable Table(std::vector<std::string> header, const TSeparators& separators, Make make) {
  TMassesTable table;
  table.header = std::move(header);
  table.rows = make(separators);
  table.copyText = TableCopyText(table.header, make(TSeparators{separators.decimal, ""}));
  return table;
}

// Rows: the formula, the weight as the main window shows it, the average
// mass from the formula, the monoisotopic, nominal and most abundant
// masses; one column per species.
TMassesTable MassesGrid(const TMoleculeMasses& masses, const TSeparators& separators);
// One row per element of the species: its symbol and its share of the mass.
TMassesTable FractionsGrid(const TSpeciesMasses& species, const TSeparators& separators);
// One row per ion: its name, its m/z from the monoisotopic and from the most
// abundant mass.
TMassesTable ChargesGrid(const TSpeciesMasses& species, const TSeparators& separators);

// "[M+H]+", "[M+2H]2+", "[M-H]-", "[M-3H]3-"; "M" for charge 0.
std::string IonName(int charge);
// (M + z x proton) / z, or (M - z x proton) / z for a negative charge; M for 0.
double IonMz(double mass, int charge);

// The aggregated peaks are a unit apart, the fine structure's a few
// thousandths: their labels need that many decimals.
inline constexpr int kPatternPlaces = 4;
inline constexpr int kFinePlaces = 5;

struct TPlotPeak {
  double x = 0.0;          // m/z at the charge state, or the mass for charge 0
  double abundance = 0.0;  // % of the tallest
  std::int64_t nucleons = 0;
};

// Round steps of 1, 2 or 5 times a power of ten, at most `maxTicks` of them
// from `low` to `high`; the decimals a tick's label needs follow.
struct TAxisTicks {
  std::vector<double> values;
  int decimals = 0;
};
TAxisTicks AxisTicks(double low, double high, int maxTicks);

// A peak's label as the plot draws it: its left edge and the height of its
// lower edge above the plot's bottom, in pixels.
struct TPeakLabel {
  std::size_t peak = 0;
  double left = 0, base = 0;
  bool operator==(const TPeakLabel&) const = default;
};

// Where the peaks' labels go, in pixels, heights measured up from the plot's
// bottom. The tallest peak first, each label is centred on its peak's x (kept
// within [`low`, `high`]) and sits `lift` above the tallest bar under it, so
// that it never covers a bar; a label that would come within `gap` of one
// already placed, or whose top would pass `ceiling`, is left out. The bars
// are 3 pixels wide. In x order.
struct TLabelRoom {
  double labelHeight = 0, lift = 0, gap = 0, ceiling = 0, low = 0, high = 0;
};
std::vector<TPeakLabel> PlacePeakLabels(const std::vector<double>& xs, const std::vector<double>& widths,
                                        const std::vector<double>& heights, const TLabelRoom& room);

}  // namespace ponderon
