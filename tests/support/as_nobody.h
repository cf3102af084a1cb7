// Runs this test program once more as the user nobody. Root reads a file of
// mode 000 all the same, so a test of an unreadable file that runs as root
// repeats itself this way. No Qt: the data tests use it too.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct NobodyRun {
  bool switched = false;  // false: this machine cannot switch to nobody
  bool passed = false;    // the child ended with exit code 0
  std::string output;     // what it wrote, standard error included
};

// Runs this program (found by a relative name in its own folder, so that it
// works wherever the build tree lies, even below a folder closed to others)
// with `arguments` and the extra `environment`, as nobody.
NobodyRun RunThisProgramAsNobody(const std::vector<std::string>& arguments,
                                 const std::vector<std::pair<std::string, std::string>>& environment);

}  // namespace test_support
