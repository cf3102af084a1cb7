// The tables the program ships with, read once for the tests that weigh.
#pragma once

#include <string>

#include "data/reference_tables.h"
#include "weighing/weighing.h"

namespace ponderon::test {

inline const TReferenceTables& ShippedTables() {
  static const TReferenceTables tables = [] {
    const std::string share = PONDERON_SHARE_DIR;
    return TReferenceTables{ReadPonderonFile(share + "/elements.txt"), ReadPonderonFile(share + "/dna.txt"),
                            ReadPonderonFile(share + "/rna.txt"), ReadPonderonFile(share + "/aa.txt")};
  }();
  return tables;
}

}  // namespace ponderon::test
