// The three kinds of molecule the user can choose.
#pragma once

namespace ponderon {

enum class MoleculeKind { Formula, Nucleotide, Protein };

}  // namespace ponderon
