// The pK sets the isoelectric point and the net charge are worked out with.
#pragma once

#include <array>
#include <string_view>

namespace ponderon {

enum class PkSetKind { Bjellqvist, Emboss };

// pK values by one-letter code (index letter - 'A'); 0 marks a residue whose
// side chain is not counted. The ends have their own values, which a set may
// change for the residue at the end.
struct TPkSet {
  double nTerminus = 0.0;
  double cTerminus = 0.0;
  std::array<double, 26> positive{};   // side chains that take a proton: K, R, H
  std::array<double, 26> negative{};   // side chains that give one: D, E, C, Y
  std::array<double, 26> nTerminal{};  // the N-terminus when this residue is first; 0 for nTerminus
  std::array<double, 26> cTerminal{};  // the C-terminus when this residue is last; 0 for cTerminus
};

const TPkSet& PkSet(PkSetKind kind);
std::string_view PkSetName(PkSetKind kind);

}  // namespace ponderon
