// The four switches of the Options menu, read at the moment a routine runs.
#pragma once

namespace ponderon {

struct TOptions {
  bool BaseUC = true;        // "Allow uppercase base codes"
  bool Uracil = false;       // "Allow 't' instead of 'u' for uracil in RNA"
  bool AminoAcidLC = false;  // "Allow lowercase amino acid codes"
  bool Uncertain = false;    // "Allow uncertain IUP/IUPAC codes"
};

}  // namespace ponderon
