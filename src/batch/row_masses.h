// The masses columns of one record of a batch run: the Hill formula of the
// molecule a spectrometer sees (a formula's molecule, a protein's free chain
// with its water, a single strand with its ends, the duplex of a double
// strand), its monoisotopic, average and most abundant masses, its mass
// fractions, its tallest isotope peaks and the m/z of its ions, each as asked,
// with the strands' chosen ends and the molecule's labelled atoms. They come
// from the record's counts, with the residue formulas made once per run, on
// the worker that weighed it; the table window makes them from its compact
// rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "weighing/molecule_masses.h"

namespace ponderon {

// The isotope peaks given when --isotopes names no number.
inline constexpr std::size_t kDefaultIsotopePeaks = 5;

struct TRowMassesRequest {
  bool formula = false;      // the Hill formula
  bool exact = false;        // the monoisotopic, average and most abundant masses
  bool fractions = false;    // the mass fraction of each element
  std::size_t isotopes = 0;  // the tallest peaks of the aggregated pattern; 0 for none
  // The formula files, read when the first record needs them; a formula
  // needs none.
  const TLazyFormulaTables* formulas = nullptr;
  std::vector<TAdduct> ions{};  // the m/z of these ions
  // The ends of every strand, and the labelled atoms of every molecule
  // (SILAC labels on each of its lysines and arginines).
  TStrandEnds ends{};
  TLabelRequest labels{};

  bool Any() const { return formula || exact || fractions || isotopes > 0 || !ions.empty(); }
};

// One ion's line of a row.
struct TRowIon {
  std::string name;  // "[M+Na]+"
  int charge = 0;
  double monoisotopic = kNoMass;  // m/z
  double mostAbundant = kNoMass;  // m/z
};

struct TRowMasses {
  bool made = false;  // the row's masses were asked for and looked for
  std::string formula;
  double monoisotopic = kNoMass;
  double average = kNoMass;  // from the formula and elements.txt's weights
  double mostAbundant = kNoMass;
  std::vector<TMassFraction> fractions;  // in Hill order
  std::vector<TIsotopePeak> peaks;       // the tallest, lightest first
  std::vector<TRowIon> ions;             // one per ion asked for, in its order
  // Why something asked for is missing (a code without a formula, too many
  // atoms for a pattern); empty when nothing is, and when the formula files
  // are missing, which the run says once.
  std::string message;
};

class TRowMassesMaker {
public:
  TRowMassesMaker(const TMoleculeRules& rules, const TReferenceTables& tables,
                  const TRowMassesRequest& request);

  // Why no record of this run gets masses: the formula files could not be
  // read (naming the file). Empty when they could, or none are needed.
  const std::string& FilesMessage() const { return filesMessage_; }

  // The masses of a weighed record: a formula's molecule, or the counts of a
  // protein or of an oligonucleotide's first strand (`firstStrand`, what
  // TWeighing::firstStrand holds; for a single strand the record itself
  // will do).
  TRowMasses Make(const TRecord& record, const TNucleotide& firstStrand) const;

private:
  TOutcome<TFormula> MeasuredFormula(const TRecord& record, const TNucleotide& firstStrand) const;
  // The fast way for a protein or single strand of one-byte codes.
  bool Counted(const TRecord& record, const TNucleotide& firstStrand, TSlotAtoms& atoms) const;
  void FromCounts(const TSlotAtoms& atoms, TRowMasses& masses) const;
  bool ExactFromCounts(const TSlotAtoms& atoms, TRowMasses& masses) const;
  // Everything asked but what `done` says is made, from the formula.
  struct TDone {
    bool formula = false;
    bool exact = false;  // the monoisotopic and average masses
  };
  void FromFormula(const TLabelledFormula& molecule, TDone done, TRowMasses& masses) const;
  void AddIons(const TLabelledFormula& molecule, TRowMasses& masses) const;

  TMoleculeRules rules_;
  TElementWeights weights_;
  TRowMassesRequest request_;
  std::optional<TResidueFormulas> residues_;
  // Each slot's monoisotopic mass, mass number and elements.txt weight;
  // only when every slot's element has them.
  struct TSlotMass {
    double monoisotopic = 0.0;
    std::int64_t massNumber = 0;
    double weight = 0.0;
  };
  std::vector<TSlotMass> slotMasses_;
  std::string filesMessage_;
};

// The `count` tallest peaks of a pattern (the lighter of equals first), in
// the pattern's order, lightest first.
std::vector<TIsotopePeak> TallestPeaks(const TIsotopePattern& pattern, std::size_t count);

}  // namespace ponderon
