#include "common/frame_messages.h"

#include <cmath>

namespace ponderon {

std::string EmptyBoxMessage(MoleculeKind kind) {
  switch (kind) {
    case MoleculeKind::Formula:
      return "Please, enter a molecule";
    case MoleculeKind::Nucleotide:
      return "Please, enter a nucleotide or select a DNA/RNA file";
    case MoleculeKind::Protein:
      return "Please, enter a protein or select a protein file";
  }
  return {};
}

std::string InvalidCharacterMessage(std::string_view character, int position) {
  std::string text = "Invalid character \"";
  text += character;
  text += "\" at position ";
  text += std::to_string(position);
  return text;
}

std::string NonFiniteWeightMessage() {
  return "The molecular weight cannot be computed: a weight in the data files is not a finite number";
}

std::string BranchMessage(const TBranchResult& result, double resultWeight) {
  switch (result.outcome) {
    case TBranchResult::Outcome::InvalidCharacter:
      return InvalidCharacterMessage(result.character, result.position);
    case TBranchResult::Outcome::FrameMessage:
      return result.message;
    case TBranchResult::Outcome::Done:
      break;
  }
  return result.showResult && !std::isfinite(resultWeight) ? NonFiniteWeightMessage() : std::string();
}

TFrameOutcome FrameOutcome(MoleculeKind kind, const std::optional<TBranchResult>& branch,
                           double resultWeight) {
  return FrameOutcome(kind, branch ? &*branch : nullptr, resultWeight);
}

TFrameOutcome FrameOutcome(MoleculeKind kind, const TBranchResult* branch, double resultWeight) {
  std::string message = branch != nullptr ? BranchMessage(*branch, resultWeight) : EmptyBoxMessage(kind);
  if (!message.empty()) return {std::move(message) + "!", false};
  return {{}, branch->showResult};
}

}  // namespace ponderon
