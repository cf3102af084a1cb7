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

// ParseNucleotide and ParseProtein on any bytes (blanks, digits, bytes from 128
// up, a last three-letter group of one or two) against their twins: the
// rewritten sequence and every entry.
inline void CheckParsers(const std::string& typeText, const std::string& codeKind, const std::string& text,
                         const ponderon::TOptions& options) {
  {
    std::string sequence = text;
    ponderon::TNucleotide nucleotide;
    const bool counted =
        ponderon::ParseNucleotide(ponderon::ParseStrandType(typeText), sequence, nucleotide, options);
    const oracle::Parsed expected = oracle::ParseNucleotide(typeText, text, options);
    FUZZ_CHECK_EQUAL(counted, !expected.tooLong);
    FUZZ_CHECK_EQUAL(sequence, expected.sequence);
    CheckNucleotide(nucleotide, expected.entries);
  }
  {
    std::string sequence = text;
    ponderon::TProtein protein;
    const bool counted =
        ponderon::ParseProtein(ponderon::ParseCodeKind(codeKind), sequence, protein, options);
    const oracle::Parsed expected = oracle::ParseProtein(codeKind, text, options);
    FUZZ_CHECK_EQUAL(counted, !expected.tooLong);
    FUZZ_CHECK_EQUAL(sequence, expected.sequence);
    CheckProtein(protein, expected.entries);
  }
}
