// The rows ponderon-cli writes: a header and one row per molecule, in TSV,
// CSV or JSON lines, weights with three decimals, "." as decimal point and no
// grouping; with --composition one row per composition row (TSV, CSV) or the
// table inside the molecule's object (JSON).
#pragma once

#include <string>

#include "batch/batch_types.h"
#include "batch/composition_rows.h"
#include "cli/arguments.h"

namespace ponderon {

class TRowFormatter {
public:
  TRowFormatter(TOutputFormat format, bool composition, std::string kindName);

  // The header row with its line end; empty for JSON.
  std::string Header() const;
  // Appends the lines of one weighed molecule to `out`; `rows` is its
  // composition table when asked for.
  void Append(const TBatchRow& row, const TCompositionRows* rows, std::string& out) const;

private:
  TOutputFormat format_;
  bool composition_;
  std::string kindName_;
};

// A weight as the output writes it: three decimals, "." and no grouping;
// empty when there is none.
std::string WeightText(double weight);

// The composition table of a weighed row, built by the composition window's
// own rules.
TCompositionRows CompositionOf(const TBatchRow& row, const TBatchSettings& settings,
                               const TReferenceTables& tables);

}  // namespace ponderon
