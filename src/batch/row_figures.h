// The lab figures of one record of a batch run: a protein's isoelectric
// point, net charge, extinction at 280 nm, absorbance of 1 g/L and GRAVY; an
// oligonucleotide's GC content, melting temperature and extinction at 260 nm
// with what an A260 unit holds. Each is asked for on its own; a figure that a
// code of the record would make a guess is left out, and the row says why.
// They come from the record's counts and from what a TFigureWatcher saw of
// its letters while the worker weighed it, so no record is held for them.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "properties/melting.h"
#include "properties/oligo_profile.h"
#include "properties/pk_sets.h"
#include "properties/protein_profile.h"
#include "weighing/weighing.h"

namespace ponderon {

inline constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();

struct TRowFiguresRequest {
  bool isoelectricPoint = false;
  std::optional<double> chargeAt;  // the pH of the net charge
  bool extinction = false;         // at 280 nm for a protein, at 260 nm for an oligonucleotide
  bool gravy = false;
  bool gc = false;
  bool meltingTemperature = false;
  TMeltingConditions melting{};
  PkSetKind pkSet = PkSetKind::Bjellqvist;

  bool Any() const {
    return isoelectricPoint || chargeAt.has_value() || extinction || gravy || gc || meltingTemperature;
  }
};

// NaN for a figure not asked for or left out.
struct TRowFigures {
  double isoelectricPoint = kNoFigure, chargeAtPh = kNoFigure;
  double extinction280 = kNoFigure, extinction280Cystines = kNoFigure;
  double absorbance1g = kNoFigure, absorbance1gCystines = kNoFigure;
  double gravy = kNoFigure;
  double gcPercent = kNoFigure, meltingTemperature = kNoFigure;
  double extinction260 = kNoFigure, nmolPerA260 = kNoFigure, ugPerA260 = kNoFigure;
  // Which figures were left out and why, and the bases the GC content
  // leaves out; empty when nothing was.
  std::string message;
};

// Watches a protein's first and last code, or an oligonucleotide's given
// strand, as the weigher counts them.
class TFigureWatcher : public TLetterWatcher {
public:
  // A strand is hashed, to tell whether it is its own reverse complement,
  // only for the Tm.
  TFigureWatcher(const TMoleculeRules& rules, const TRowFiguresRequest& request);
  std::unique_ptr<TLetterWatcher> Fresh() const override;
  void Add(const char* data, std::size_t size) override;
  void Merge(const TLetterWatcher& later) override;
  void Reset() override;

  // The first and last code folded as the weighing folds them.
  TProteinEnds Ends() const;
  TOligoProfile Profile() const { return oligo_.Finish(); }

private:
  bool protein_;
  TCodeKind codeKind_;
  bool upperCase_;  // one-letter codes of any case, taken as capitals
  bool hashed_;
  TProteinEnds ends_;
  TOligoProfiler oligo_;
};

// The figures of a weighed record that did not fail; `watcher` watched its
// letters.
TRowFigures MakeRowFigures(const TRowFiguresRequest& request, const TMoleculeRules& rules,
                           const TWeighing& weighing, const TFigureWatcher& watcher,
                           const TTableView& tables);

}  // namespace ponderon
