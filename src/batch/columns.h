// The columns of a result row, in one table: the command line's TSV, CSV and
// JSON lines, the table window's columns, its menu of hidden columns, its copy
// and both of its CSV exports are all made from it.
//
// How to add a column:
//  1. Give it an id in TColumn, at the place it takes in a row (Message
//     stays the last).
//  2. Give it its entry at the same place in kColumnTable (columns.cpp): its
//     name in files, its header in the table window (nullptr keeps it out of
//     the window), the menu item that shows it there (nullptr: always shown),
//     the command-line flags that add it, what it holds and with how many
//     decimals (common/decimals.h), and the field of TRowView it shows.
//  3. Give TRowView that field, and fill it where rows are viewed:
//     ViewOf below for the command line, the table window's view in
//     ui/batch_table_cells.cpp.
// A column of several lines a record (as the composition) names its cells
// and gives the lines and its JSON member instead of a field. A column the
// window must make for a row before it shows it (as the masses) names that
// in its source (TColumnSource); the window makes the masses' and the lab
// figures' columns and needs to learn any other source.
// The writers, the window's model, menu, copy and exports need no change;
// the order and count of the entries are checked when the table compiles.
#pragma once

#include <bitset>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_types.h"
#include "weighing/composition_rows.h"

namespace ponderon {

enum class TColumn : std::uint8_t {
  Id,
  Kind,
  Length,
  Weight,
  Uncertain,
  MinWeight,
  MaxWeight,
  Formula,
  Monoisotopic,
  AverageMass,
  MostAbundant,
  IonMz,
  IonMostAbundantMz,
  Composition,
  Fractions,
  Isotopes,
  Ions,
  IsoelectricPoint,
  ChargeAtPh,
  Extinction280,
  Extinction280Cystines,
  Absorbance1g,
  Absorbance1gCystines,
  Gravy,
  GcPercent,
  MeltingTemperature,
  Extinction260,
  NmolPerA260,
  UgPerA260,
  Message,
};
inline constexpr std::size_t kColumnCount = static_cast<std::size_t>(TColumn::Message) + 1;

// What a cell holds, and so how every writer writes it.
enum class TValue : std::uint8_t {
  Text,
  Count,    // a whole number
  Weight,   // kWeightPlaces decimals
  Decimal,  // the entry's decimals
  Lines,    // lines of their own after the row's columns
};

// What the table window must make for a row before it can show the column.
enum class TColumnSource : std::uint8_t { Row, Masses, Figures };

// One molecule as the columns read it. The command line views its rows, the
// table window its packed rows and their masses.
struct TRowView {
  std::string_view id;
  std::string_view kind;  // as the command line names it: "formula", the strand type, "protein"
  bool failed = false;
  std::uint64_t length = 0, uncertain = 0;
  double weight = kNoWeight, minWeight = kNoWeight, maxWeight = kNoWeight;
  // The masses, when they were made.
  std::string_view formula;
  double monoisotopic = kNoMass, average = kNoMass, mostAbundant = kNoMass;
  // The m/z of the table window's one chosen ion.
  double ionMz = kNoMass, ionMostAbundantMz = kNoMass;
  const std::vector<TMassFraction>* fractions = nullptr;
  const std::vector<TIsotopePeak>* peaks = nullptr;
  const std::vector<TRowIon>* ions = nullptr;
  const TComposition* composition = nullptr;
  // The lab figures, when they were asked for.
  double isoelectricPoint = kNoFigure, chargeAtPh = kNoFigure;
  double extinction280 = kNoFigure, extinction280Cystines = kNoFigure;
  double absorbance1g = kNoFigure, absorbance1gCystines = kNoFigure;
  double gravy = kNoFigure, gcPercent = kNoFigure, meltingTemperature = kNoFigure;
  double extinction260 = kNoFigure, nmolPerA260 = kNoFigure, ugPerA260 = kNoFigure;
  // The row's messages joined by "; ", then why masses are missing.
  std::string_view messages;
};

// A cell of a line of a Lines column: a text, or a number written with "."
// that a writer gives its own decimal mark.
struct TLineColumn {
  const char* name;
  bool number;
};
using TLineFields = std::vector<std::vector<std::string>>;

struct TColumnEntry {
  TColumn column = TColumn::Id;
  const char* name = "";  // in the header of TSV and CSV, the key in JSON
  TValue value = TValue::Text;
  int places = 0;                    // for Decimal
  const char* header = nullptr;      // in the table window; nullptr when the window has no such column
  const char* menuItem = nullptr;    // the window's check item that shows it; nullptr when always shown
  const char* actionName = nullptr;  // that item's object name
  // The command-line flags that add it, blank-separated; empty when every
  // row has it, unless `windowOnly`.
  std::string_view flags;
  bool windowOnly = false;  // the table window's alone: no command-line row has it
  TColumnSource source = TColumnSource::Row;
  // The field of the view that the cell shows, the one of its value. A
  // count is empty in a failed row, a number that is not finite is empty,
  // and so is an empty text when `emptyText` (JSON writes null for it).
  std::string_view TRowView::*text = nullptr;
  std::uint64_t TRowView::*count = nullptr;
  double TRowView::*number = nullptr;
  bool emptyText = false;
  // A Lines column: the cells of each line, the lines of a row, and its
  // member of a JSON object (appended after a comma).
  std::span<const TLineColumn> lineColumns = {};
  TLineFields (*lines)(const TRowView&) = nullptr;
  void (*json)(const TRowView&, std::string&) = nullptr;
};

// A cell as the view gives it; an empty one is written as nothing (null in
// JSON).
struct TCell {
  bool empty = true;
  std::uint64_t count = 0;  // Count
  double number = 0.0;      // Weight, Decimal
  std::string_view text;    // Text
};
inline TCell ReadCell(const TColumnEntry& entry, const TRowView& row) {
  TCell cell;
  switch (entry.value) {
    case TValue::Text:
      cell.text = row.*entry.text;
      cell.empty = entry.emptyText && cell.text.empty();
      break;
    case TValue::Count:
      cell.count = row.*entry.count;
      cell.empty = row.failed;
      break;
    case TValue::Weight:
    case TValue::Decimal:
      cell.number = row.*entry.number;
      cell.empty = !std::isfinite(cell.number);
      break;
    case TValue::Lines:
      break;
  }
  return cell;
}

const TColumnEntry& ColumnEntry(TColumn column);
std::span<const TColumnEntry> AllColumns();

// The columns a writer writes, in the table's order whatever the order they
// were added in.
class TOutputColumns {
public:
  // Every column that has no flag and is not the window's alone: each row
  // has those.
  TOutputColumns();

  bool Has(TColumn column) const { return set_.test(static_cast<std::size_t>(column)); }
  void Add(TColumn column) { set_.set(static_cast<std::size_t>(column)); }
  void Remove(TColumn column) { set_.reset(static_cast<std::size_t>(column)); }
  // Adds every column that `flag` ("--monoisotopic") adds.
  void AddShownBy(std::string_view flag);

  bool operator==(const TOutputColumns&) const = default;

private:
  std::bitset<kColumnCount> set_;
};

// Copies the numbers every kind of row holds (a command-line row, the table
// window's packed row, its masses) by their common names.
template <typename From, typename To>
void CopyRowNumbers(const From& from, To& to) {
  to.failed = from.failed;
  to.length = from.length;
  to.uncertain = from.uncertain;
  to.weight = from.weight;
  to.minWeight = from.minWeight;
  to.maxWeight = from.maxWeight;
}
template <typename From, typename To>
void CopyFigures(const From& from, To& to) {
  to.isoelectricPoint = from.isoelectricPoint;
  to.chargeAtPh = from.chargeAtPh;
  to.extinction280 = from.extinction280;
  to.extinction280Cystines = from.extinction280Cystines;
  to.absorbance1g = from.absorbance1g;
  to.absorbance1gCystines = from.absorbance1gCystines;
  to.gravy = from.gravy;
  to.gcPercent = from.gcPercent;
  to.meltingTemperature = from.meltingTemperature;
  to.extinction260 = from.extinction260;
  to.nmolPerA260 = from.nmolPerA260;
  to.ugPerA260 = from.ugPerA260;
}
template <typename From, typename To>
void CopyMasses(const From& from, To& to) {
  to.monoisotopic = from.monoisotopic;
  to.average = from.average;
  to.mostAbundant = from.mostAbundant;
}

// The view of a command-line row; `messages` is what MessagesText gives,
// when the message column is written.
inline TRowView ViewOf(const TBatchRow& row, std::string_view kind, const TComposition* composition,
                       std::string_view messages = {}) {
  const TRowMasses& m = row.Masses();
  TRowView view;
  view.id = row.id;
  view.kind = kind;
  CopyRowNumbers(row, view);
  view.formula = m.formula;
  CopyMasses(m, view);
  view.fractions = &m.fractions;
  view.peaks = &m.peaks;
  view.ions = &m.ions;
  view.composition = composition;
  CopyFigures(row.Figures(), view);
  view.messages = messages;
  return view;
}

// The texts of a row's messages, in order, then why its masses are missing,
// joined by "; ".
std::string MessagesText(const TBatchRow& row);

}  // namespace ponderon
