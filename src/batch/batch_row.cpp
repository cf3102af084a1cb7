#include "batch/batch_types.h"
#include "common/number_format.h"

namespace ponderon {

std::string EmptyRecordMessage(MoleculeKind kind) {
  return kind == MoleculeKind::Formula ? "Nothing to weigh: the formula holds no element symbol"
                                       : "Nothing to weigh: the record is empty";
}

void FillRow(TWeighing&& weighing, MoleculeKind kind, std::size_t input, bool keepRecord, TBatchRow& row) {
  row.input = input;
  row.unreadable = false;
  if (!weighing.frameError.empty())
    row.messages.push_back({MessageKind::Error, kInvalidDataCaption, std::move(weighing.frameError)});
  row.failed = weighing.failed;
  row.length = weighing.length;
  // A record with nothing to weigh gets a word of its own, which the window
  // would not give: its box would be empty or show nothing.
  const bool empty = kind == MoleculeKind::Formula
                         ? weighing.branch.outcome == TBranchResult::Outcome::Done && !weighing.branch.weighed
                         : weighing.length == 0;
  // An empty record is no fault in a sequence file (a search without hits
  // writes headers only): its row says so and has length 0. A formula line
  // without a symbol is a bad formula.
  if (!row.failed && empty) {
    if (kind == MoleculeKind::Formula) {
      row.messages.push_back({MessageKind::Error, kInvalidDataCaption, EmptyRecordMessage(kind)});
      row.failed = true;
    } else {
      row.messages.push_back({MessageKind::Warning, kIncompleteDataCaption, EmptyRecordMessage(kind)});
    }
  }
  row.uncertain = 0;
  row.weight = row.minWeight = row.maxWeight = kNoWeight;
  if (!row.failed) {
    row.uncertain = weighing.uncertain;
    // Each weight as the result box rounds it, so that every text made of
    // the row's doubles writes the same three decimals.
    row.weight = weighing.shown ? ShownWeight(weighing.weight, weighing.exactWeight) : kNoWeight;
    // Without uncertain codes both bounds are the weight itself.
    const bool boundsAreTheWeight = weighing.shown && !weighing.UncertainMet();
    row.minWeight = boundsAreTheWeight ? row.weight : ShownWeight(weighing.minWeight, weighing.exactMin);
    row.maxWeight = boundsAreTheWeight ? row.weight : ShownWeight(weighing.maxWeight, weighing.exactMax);
  }
  row.inputText = std::move(weighing.inputText);
  // A failed row has no composition: its record would only take room.
  if (keepRecord && !row.failed)
    row.record = std::move(weighing.record);
  else if (row.record.index() != 0)
    row.record = TRecord{};
}

}  // namespace ponderon
