// The composition of a molecule as numbers: how many atoms, bases or residues
// of each kind the record of the selected kind holds, with the uncertain
// codes and the total, and the title. The composition window, its copy, the
// table of records and the command line each format these numbers their own
// way; one builder makes them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/kind.h"
#include "data/reference_tables.h"
#include "formula/formula.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"

namespace ponderon {

// What the table is built from; every pointer is set.
struct TCompositionInput {
  MoleculeKind kind = MoleculeKind::Formula;  // the main window's selection now
  const TMolecule* molecule = nullptr;
  const TNucleotide* nucleotide = nullptr;
  const TProtein* protein = nullptr;
  const TPonderons* elementTable = nullptr;
  const TPonderons* dnaTable = nullptr;
  const TPonderons* rnaTable = nullptr;
  const TPonderons* aminoAcidTable = nullptr;
  std::string strandType;  // text of cobNucleotide now
  std::string codeKind;    // text of cobProtein now
  std::string inputText;   // InputText as the last Calculate left it
};

struct TCompositionRow {
  std::string label;  // "Hydrogen (H)", "Unknown (Xy)" or "Uncertain"
  std::int64_t count = 0;
  bool uncertain = false;  // the row of the uncertain codes
};

struct TComposition {
  MoleculeKind kind = MoleculeKind::Formula;
  std::string title;
  // The labelled rows in entry order, then the uncertain row when the record
  // met uncertain codes.
  std::vector<TCompositionRow> rows;
  std::int64_t total = 0;  // of every row, the uncertain one included
};

// "Name (code)": the label of a row.
std::string CompositionLabel(const std::string& name, const std::string& code);

TComposition BuildCompositionRows(const TCompositionInput& input);

// The labels of every row of the four tables, as a row shows them
// ("Hydrogen (H)"; amino acids with their one- and three-letter codes), and
// those of the uncertain and total rows; a table left out is skipped. A
// window sizes its label column once for all of them; a record's own rows
// do not need them.
std::vector<std::string> TableLabels(const TCompositionInput& input);
std::vector<std::string> TableLabels(const TReferenceTables& tables);

// The share of `count` in `total` in percent, with two decimals, a half away
// from zero, the decimal separator given: "12.50". Empty when total is 0.
std::string ShareText(std::int64_t count, std::int64_t total, const std::string& decimalSeparator);
// Whether the share is below 10 before rounding.
bool ShareBelowTen(std::int64_t count, std::int64_t total);

}  // namespace ponderon
