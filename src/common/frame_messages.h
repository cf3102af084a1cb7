// What the Calculate frame tells the user: the empty-box messages, the
// invalid-character message, and how a branch's result becomes the text of
// the error dialog or a shown weight. The command line words its errors with
// the same functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/branch.h"
#include "common/kind.h"

namespace ponderon {

// "Please, enter a molecule" and its two siblings (without "!").
std::string EmptyBoxMessage(MoleculeKind kind);

// "Invalid character \"x\" at position 4" (without "!").
std::string InvalidCharacterMessage(std::string_view character, int position);

// Shown instead of a weight that is infinite or not a number, which only a
// data file holding "Inf" or "Nan" can produce (without "!").
std::string NonFiniteWeightMessage();

// The frame's own message for a branch's result (without "!"): the invalid
// character, the branch's message, or the non-finite weight; empty when the
// branch dealt with everything itself.
std::string BranchMessage(const TBranchResult& result, double resultWeight);

struct TFrameOutcome {
  std::string error;        // the error dialog's text, "!" included; empty for none
  bool showResult = false;  // ResultWeight goes into the result box
};

// How Calculate ends for the selected `kind`: `branch` is the result of its
// branch, or nothing when the kind's box was empty and no branch ran.
TFrameOutcome FrameOutcome(MoleculeKind kind, const std::optional<TBranchResult>& branch,
                           double resultWeight);
// The same for a branch that may be null, without a copy of it.
TFrameOutcome FrameOutcome(MoleculeKind kind, const TBranchResult* branch, double resultWeight);

}  // namespace ponderon
