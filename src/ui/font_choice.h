// Which monospaced font family the sequence boxes, the help text and the
// composition grid use: the design face where it is installed, else the first
// of the faces that a stock Debian desktop ships.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ponderon {

// Best first.
const std::vector<std::string>& MonospaceFamilies();

// The first of `preferred` for which `installed` is true; empty when none is.
std::string FirstInstalled(const std::vector<std::string>& preferred,
                           const std::function<bool(const std::string&)>& installed);

}  // namespace ponderon
