// Chemical formulas: the parser, the weight and the formula branch of
// Calculate.
#pragma once

#include <string>
#include <vector>

#include "common/branch.h"
#include "common/messages.h"
#include "data/reference_tables.h"
#include "data/table_weighing.h"

namespace ponderon {

struct TElement {
  std::string Symbol;
  int Count = 0;
};

// Entries 1..Count in Elements; Elements[0] carries nothing. An empty
// molecule has Count 0 and no elements at all.
struct TMolecule {
  int Count = 0;
  std::vector<TElement> Elements;
};

// Formula text to molecule; on an invalid formula shows "Invalid molecule
// formula!" and leaves the molecule empty.
void ParseFormula(const std::string& Formula, TMolecule& Molecule, MessageSink& sink);

// The weight, or 0 after the first symbol the table lacks (with its message).
double FormulaWeight(const TMolecule& Molecule, const TPonderons& Table, MessageSink& sink);
// The same weighing with its exact decimal sum.
TWeightSum FormulaSum(const TMolecule& Molecule, const TPonderons& Table, MessageSink& sink);

// The formula branch of Calculate: removes "-", checks the characters, parses
// and weighs. Writes InputText always; Molecule once the characters pass;
// ResultWeight once the molecule holds an element.
TBranchResult FormulaBranch(const std::string& formulaBoxText, const TPonderons& ElementTable,
                            std::string& InputText, TMolecule& Molecule, double& ResultWeight,
                            MessageSink& sink);

}  // namespace ponderon
