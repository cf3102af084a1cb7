// The rows of a result table as ponderon-cli writes them and the window's
// table exports them: a header and one row per molecule, in TSV, CSV or JSON
// lines, weights with three decimals, exact masses with six, "." as decimal
// point and no grouping. The composition, the mass fractions and the isotope
// peaks add lines per molecule after its columns (TSV, CSV), each line
// filling the columns of its own kind, or a member of the molecule's object
// (JSON).
#pragma once

#include <string>

#include "batch/batch_types.h"
#include "weighing/composition_rows.h"

namespace ponderon {

enum class TOutputFormat { Tsv, Csv, Json };

// What a row holds besides the weight's columns.
struct TOutputColumns {
  bool composition = false;
  bool formula = false;  // "formula"
  // "monoisotopic_mass", "average_mass", "most_abundant_mass"
  bool monoisotopic = false, average = false, mostAbundant = false;
  bool fractions = false;  // "element", "mass_percentage" lines
  bool isotopes = false;   // "peak_mass", "peak_nominal_mass", "peak_abundance" lines
  // Every row ends in a "message" column holding the row's messages, and a
  // failed row is written too, its numbers empty.
  bool message = false;

  // The columns of --formula and of --monoisotopic.
  void SetFormula() { formula = true; }
  void SetExactMasses() { formula = monoisotopic = average = mostAbundant = true; }
};

class TRowFormatter {
public:
  TRowFormatter(TOutputFormat format, TOutputColumns columns, std::string kindName);
  // With `messageColumn`, every row ends in a "message" column holding the
  // row's messages, and a failed row is written too, its numbers empty.
  TRowFormatter(TOutputFormat format, bool composition, std::string kindName, bool messageColumn = false);

  // The header row with its line end; empty for JSON.
  std::string Header() const;
  // Appends the lines of one weighed molecule to `out`; `composition` is its
  // composition when asked for, its masses come with the row.
  void Append(const TBatchRow& row, const TComposition* composition, std::string& out) const;

private:
  // The molecule's own columns, written straight into `out`.
  void AppendFields(const TBatchRow& row, std::string& out) const;
  void AppendMessage(const TBatchRow& row, std::string& out) const;
  void AppendJson(const TBatchRow& row, const TComposition* composition, std::string& out) const;
  // The lines of one kind that follow the molecule's columns, each after
  // `line` and the empty cells of the kinds before it.
  void AppendLines(const TBatchRow& row, const TComposition* composition, const std::string& line,
                   std::string& out) const;

  TOutputFormat format_;
  TOutputColumns columns_;
  std::string kindName_;
  char separator_;
};

// A tab-separated field cannot hold a tab or a line break: each becomes a
// blank. The export and every copy to the clipboard write fields this way.
std::string TsvField(const std::string& text);

// The texts of a row's messages, in order, then why its masses are missing,
// joined by "; ".
std::string MessagesText(const TBatchRow& row);

// A weight as the output writes it: three decimals, "." and no grouping;
// empty when there is none.
std::string WeightText(double weight);

// Exact masses go out with six decimals (a millionth of a unit), average
// masses with three as the weight, percentages with two.
inline constexpr int kExactMassPlaces = 6;
inline constexpr int kAverageMassPlaces = 3;
inline constexpr int kPercentPlaces = 2;

// `value` with `places` decimals as the output writes it (a half away from
// zero on the shortest digits that read back as the value, "." and no
// grouping); empty when it is not finite.
std::string DecimalText(double value, int places);

}  // namespace ponderon
