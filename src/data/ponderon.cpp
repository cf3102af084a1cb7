#include "data/ponderon.h"

namespace ponderon {

// Placeholder until the reader lands.
double ParseWeightText(std::string_view) { return 0.0; }
TPonderon ParsePonderonLine(std::string_view) { return {}; }
TPonderons ParsePonderonText(std::string_view) { return {}; }
TPonderons ReadPonderonFile(const std::string&) { return {}; }
void ReadDataFiles(TPonderons& e, TPonderons& d, TPonderons& r, TPonderons& a) {
  e.clear();
  d.clear();
  r.clear();
  a.clear();
}

}  // namespace ponderon
