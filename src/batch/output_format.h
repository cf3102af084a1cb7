// The rows of a result table as ponderon-cli writes them and the window's
// table exports them: a header and one row per molecule, in TSV, CSV or JSON
// lines, in the columns of batch/columns.h, numbers with "." as decimal
// point (or the mark given) and no grouping. A column of several lines a
// molecule (the composition, the mass fractions, the isotope peaks) adds
// lines after the molecule's columns (TSV, CSV), each line filling the
// columns of its own kind, or a member of the molecule's object (JSON).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "batch/batch_types.h"
#include "batch/columns.h"
#include "batch/field_text.h"
#include "common/number_text.h"
#include "weighing/composition_rows.h"

namespace ponderon {

enum class TOutputFormat { Tsv, Csv, Json };

class TRowFormatter {
public:
  // CSV with `separator` between fields and `decimal` as the decimal mark:
  // a spreadsheet of a language with a decimal comma reads ";" and ",".
  TRowFormatter(TOutputFormat format, TOutputColumns columns, std::string kindName, char separator = ',',
                char decimal = '.');
  // With `messageColumn`, every row ends in a "message" column holding the
  // row's messages, and a failed row is written too, its numbers empty.
  TRowFormatter(TOutputFormat format, bool composition, std::string kindName, bool messageColumn = false);

  // The header row with its line end; empty for JSON.
  std::string Header() const;
  // Appends the lines of one weighed molecule to `out`; `composition` is its
  // composition when asked for, its masses come with the row.
  void Append(const TBatchRow& row, const TComposition* composition, std::string& out) const;
  // The same for a row as the columns view it.
  void Append(const TRowView& row, std::string& out) const;
  // Whether a row's view needs its messages.
  bool WritesMessages() const { return messages_; }

private:
  // The line of a row of the columns every row has, written in one run of
  // plain writers; false, with nothing written, for a row that needs the
  // general way (a failed row, an id to quote or clean).
  bool AppendEveryRowLine(const TBatchRow& row, std::string& out) const;
  // The cells of `columns`, each after a separator but the first of the row
  // when `first`, and the line's end when `endLine`.
  void AppendCells(const TRowView& row, const std::vector<const TColumnEntry*>& columns, bool first,
                   bool endLine, std::string& out) const;
  void AppendLines(const TRowView& row, std::string& out) const;
  void AppendJson(const TRowView& row, std::string& out) const;
  void AppendText(std::string_view text, std::string& out) const;
  // Whether a text goes into a field as it is.
  bool Plain(std::string_view text) const;

  TOutputFormat format_;
  std::string kindName_;
  char separator_;
  char decimal_;
  bool messages_ = false;
  std::array<bool, 256> special_{};
  bool kindPlain_ = false;
  // The columns, resolved once: those before the first of several lines a
  // molecule, those, and those after them (the message). JSON writes them
  // all in order.
  std::vector<const TColumnEntry*> before_, lines_, after_, all_;
  // The run's line is that of the columns every row has, in their order,
  // with "." as the decimal mark and a kind that goes in as it is.
  bool everyRowLine_ = false;
};

}  // namespace ponderon
