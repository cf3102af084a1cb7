// The titles of the table of every record of a file: the window's, the kind
// an export names, and the composition window's for one of its rows.
// Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "batch/batch_types.h"
#include "ui/batch_table_rows.h"

namespace ponderon {

// The window's title: the file's name and the settings that weigh it.
// "proteome.fasta – protein, 1-letter code; allowed: uncertain codes – Molecular Weight Calculator"
std::string BatchWindowTitle(const std::string& fileName, const TBatchSettings& settings);

// The kind column of an export, as the command line names the kind:
// "formula", the strand type, or "protein".
std::string BatchKindName(const TBatchSettings& settings);

// A row has a composition table when the window would have shown its weight.
bool HasComposition(const TTableRow& row);
// The composition window's title for a row of the table: in a sequence's
// title the record's id takes the place of "sequence" ("Base composition of
// DNA contig7"); a formula's title holds the formula already.
std::string BatchCompositionTitle(const std::string& title, std::string_view id, MoleculeKind kind);

}  // namespace ponderon
