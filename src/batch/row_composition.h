// The composition table of one row of a batch run, for the command line's
// long lines and the table window's composition command.
#pragma once

#include "batch/batch_types.h"
#include "weighing/composition_rows.h"

namespace ponderon {

// The composition of a row of a batch run, built by the window's rules with
// the run's kind, strand type and code kind.
TComposition CompositionOf(const TBatchRow& row, const TWeighingRequest& request,
                           const TReferenceTables& tables);

}  // namespace ponderon
