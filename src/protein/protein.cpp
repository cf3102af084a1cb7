#include "protein/protein.h"

namespace ponderon {

void ParseProtein(std::string_view, std::string&, TProtein& p, const TOptions&) { p = {}; }
double ProteinWeight(std::string_view, const TProtein&, const TPonderons&, const TOptions&, MessageSink&) {
  return 0.0;
}
TBranchResult ProteinBranch(std::string_view, std::string, const TOptions&, const TPonderons&, std::string&,
                            TProtein&, double&, MessageSink&) {
  return TBranchResult::Finished(false);
}

}  // namespace ponderon
