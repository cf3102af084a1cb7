// The rows of a result table as ponderon-cli writes them and the window's
// table exports them: a header and one row per molecule, in TSV, CSV or JSON
// lines, weights with three decimals, "." as decimal point and no grouping;
// with the composition, one row per composition row (TSV, CSV) or the table
// inside the molecule's object (JSON).
#pragma once

#include <string>

#include "batch/batch_types.h"
#include "batch/composition_rows.h"

namespace ponderon {

enum class TOutputFormat { Tsv, Csv, Json };

class TRowFormatter {
public:
  // With `messageColumn`, every row ends in a "message" column holding the
  // row's messages, and a failed row is written too, its numbers empty.
  TRowFormatter(TOutputFormat format, bool composition, std::string kindName, bool messageColumn = false);

  // The header row with its line end; empty for JSON.
  std::string Header() const;
  // Appends the lines of one weighed molecule to `out`; `rows` is its
  // composition table when asked for.
  void Append(const TBatchRow& row, const TCompositionRows* rows, std::string& out) const;

private:
  TOutputFormat format_;
  bool composition_;
  std::string kindName_;
  bool messageColumn_;
};

// A TSV field cannot hold a tab or a line break: each becomes a blank.
std::string TsvField(const std::string& text);

// The texts of a row's messages, in order, joined by "; ".
std::string MessagesText(const TBatchRow& row);

// A weight as the output writes it: three decimals, "." and no grouping;
// empty when there is none.
std::string WeightText(double weight);

// The composition table of a weighed row, built by the composition window's
// own rules; shares with `decimalSeparator`.
TCompositionRows CompositionOf(const TBatchRow& row, const TBatchSettings& settings,
                               const TReferenceTables& tables, const std::string& decimalSeparator = ".");

}  // namespace ponderon
