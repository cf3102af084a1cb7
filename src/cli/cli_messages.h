// What ponderon-cli writes on standard error: each message with the file and
// the record it concerns, and the one-line summaries of the warnings that
// would otherwise come once a record.
#pragma once

#include <cstdint>
#include <string>

#include "batch/batch_types.h"
#include "common/kind.h"

namespace ponderon {

// "a.fa: p1" for a record of a file, "a.fa" for a file of one molecule (named
// after the file), "acgt" for a molecule given as an argument; standard input
// is "standard input".
std::string RowPlace(const TBatchRow& row, const TBatchInput& input);

// "ponderon-cli: PLACE: TEXT\n", a NUL shown as \0 so that the line is whole.
std::string MessageLine(const std::string& place, const std::string& text);

// For a molecule argument that failed and is the name of a file: the hint
// to weigh the file with -f; empty otherwise.
std::string FileArgumentHint(const std::string& argument);

// "12,345 records left 678,901 uncertain bases out of their weight"
// (amino acids for proteins).
std::string UncertainSummary(MoleculeKind kind, std::uint64_t records, std::uint64_t codes);

// "3 records were empty: nothing to weigh".
std::string EmptySummary(std::uint64_t records);

// "3 records have no masses: their uncertain codes have no elemental
// formula".
std::string NoMassesSummary(std::uint64_t records);
// The figures that uncertain codes left out, summed up.
std::string FiguresLeftOutSummary(std::uint64_t records);

}  // namespace ponderon
