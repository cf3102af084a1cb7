#include "formula/formula.h"

namespace ponderon {

void ParseFormula(const std::string&, TMolecule& Molecule, MessageSink&) { Molecule = {}; }
double FormulaWeight(const TMolecule&, const TPonderons&, MessageSink&) { return 0.0; }
TBranchResult FormulaBranch(const std::string& text, const TPonderons&, std::string& InputText, TMolecule&,
                            double&, MessageSink&) {
  InputText = text;
  return TBranchResult::Finished(false);
}

}  // namespace ponderon
