// Comparisons of the program's records with their slow twins, shared by the
// fuzz targets.
#pragma once

#include <string>
#include <vector>

#include "common/messages.h"
#include "fuzz_check.h"
#include "nucleotide/nucleotide.h"
#include "oracle_sequence.h"
#include "protein/protein.h"

// Every message the user would see, in order: kind, caption and text.
inline void CheckMessages(const std::vector<ponderon::Message>& actual,
                          const std::vector<ponderon::Message>& expected) {
  FUZZ_CHECK_EQUAL(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    FUZZ_CHECK_EQUAL(actual[i].kind, expected[i].kind);
    FUZZ_CHECK_EQUAL(actual[i].caption, expected[i].caption);
    FUZZ_CHECK_EQUAL(actual[i].text, expected[i].text);
  }
}

// A parsed record, entry by entry.
inline void CheckNucleotide(const ponderon::TNucleotide& record, const std::vector<oracle::Entry>& expected) {
  FUZZ_CHECK_EQUAL(record.Count, static_cast<int>(expected.size()));
  // Element 0 carries nothing, also in a record without entries.
  FUZZ_CHECK_EQUAL(record.Bases.size(), expected.size() + 1);
  FUZZ_CHECK(record.Bases[0].Base == '\0' && record.Bases[0].Count == 0);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    FUZZ_CHECK_EQUAL(std::string(1, record.Bases[i + 1].Base), expected[i].code);
    FUZZ_CHECK_EQUAL(static_cast<long long>(record.Bases[i + 1].Count), expected[i].count);
  }
}

inline void CheckProtein(const ponderon::TProtein& record, const std::vector<oracle::Entry>& expected) {
  FUZZ_CHECK_EQUAL(record.Count, static_cast<int>(expected.size()));
  FUZZ_CHECK_EQUAL(record.AminoAcids.size(), expected.size() + 1);
  FUZZ_CHECK(record.AminoAcids[0].Code.empty() && record.AminoAcids[0].Count == 0);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    FUZZ_CHECK_EQUAL(record.AminoAcids[i + 1].Code, expected[i].code);
    FUZZ_CHECK_EQUAL(static_cast<long long>(record.AminoAcids[i + 1].Count), expected[i].count);
  }
}
