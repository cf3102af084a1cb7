#include "nucleotide/nucleotide.h"

namespace ponderon {

bool IsDnaType(std::string_view) { return false; }
bool IsRnaType(std::string_view) { return false; }
bool IsDoubleStrand(std::string_view) { return false; }
std::string ComplementSequence(std::string_view, std::string_view) { return {}; }
void ParseNucleotide(std::string_view, std::string&, TNucleotide& n, const TOptions&) { n = {}; }
double NucleotideWeight(std::string_view, const TNucleotide&, const TPonderons&, const TOptions&, MessageSink&) {
  return 0.0;
}
TBranchResult NucleotideBranch(std::string_view, std::string, const TOptions&, const TPonderons&, const TPonderons&,
                               std::string&, TNucleotide&, double&, MessageSink&) {
  return TBranchResult::Finished(false);
}

}  // namespace ponderon
