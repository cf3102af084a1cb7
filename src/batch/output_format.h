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
  // Appends the lines of one weighed molecule to `out`; `composition` is its
  // composition when asked for.
  void Append(const TBatchRow& row, const TComposition* composition, std::string& out) const;

private:
  // The usual row, written straight into `out`.
  void AppendTsv(const TBatchRow& row, std::string& out) const;

  TOutputFormat format_;
  bool composition_;
  std::string kindName_;
  bool messageColumn_;
};

// A tab-separated field cannot hold a tab or a line break: each becomes a
// blank. The export and every copy to the clipboard write fields this way.
std::string TsvField(const std::string& text);

// The texts of a row's messages, in order, joined by "; ".
std::string MessagesText(const TBatchRow& row);

// A weight as the output writes it: three decimals, "." and no grouping;
// empty when there is none.
std::string WeightText(double weight);

}  // namespace ponderon
