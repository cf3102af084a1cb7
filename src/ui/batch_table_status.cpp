#include "ui/batch_table_status.h"

#include <algorithm>
#include <cmath>

namespace ponderon {
namespace {

std::string Plural(std::uint64_t count, const char* word, const TSeparators& separators) {
  return FormatCount(count, separators.thousands) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

void TBatchTally::Add(const TTableRow& row) {
  ++records;
  if (row.failed) ++failed;
  if (std::isfinite(row.weight)) totalWeight += row.weight;
  if (!row.failed && row.uncertain > 0) ++incomplete;
}

void TBatchWidest::Add(const TTableRow& row) {
  if (row.idSize > id_.size()) id_ = std::string(row.Id());
  if (row.messages != nullptr && row.messages != lastMessages_) {
    lastMessages_ = row.messages;
    std::string text = RowMessagesText(row);
    if (text.size() > message_.size()) message_ = std::move(text);
  }
  if (row.failed) return;
  length_ = std::max(length_, row.length);
  uncertain_ = std::max(uncertain_, row.uncertain);
  for (const double weight : {row.weight, row.minWeight, row.maxWeight})
    if (std::isfinite(weight)) weight_ = std::max(weight_, std::fabs(weight));
}

std::vector<std::string> TBatchWidest::Texts(const TSeparators& separators) const {
  // The masses columns are sized from the rows in view when they are shown.
  std::vector<std::string> texts(kColumnCount);
  const std::string weight = FormatWeight(weight_, separators);
  const auto text = [&texts](TBatchColumn column) -> std::string& {
    return texts[static_cast<std::size_t>(column)];
  };
  text(TBatchColumn::Id) = id_;
  text(TBatchColumn::Length) = FormatCount(length_, separators.thousands);
  text(TBatchColumn::Uncertain) = FormatCount(uncertain_, separators.thousands);
  text(TBatchColumn::Weight) = text(TBatchColumn::MinWeight) = text(TBatchColumn::MaxWeight) = weight;
  text(TBatchColumn::Message) = message_;
  return texts;
}

std::string BatchStatusText(const TBatchTally& all, const TBatchTally& shown, TBatchState state,
                            const TSeparators& separators, const std::string& why) {
  std::string text;
  switch (state) {
    case TBatchState::Running:
      text = "Weighing\xE2\x80\xA6 ";
      break;
    case TBatchState::Done:
      break;
    case TBatchState::Cancelled:
      text = "Cancelled: ";
      break;
    case TBatchState::Stopped:
      text = "Stopped: " + why + "; ";
      break;
  }
  text += Plural(all.records, "record", separators);
  const bool filtered = shown.records != all.records;
  if (filtered) text += " (" + FormatCount(shown.records, separators.thousands) + " shown)";
  text += filtered ? ", total weight of those shown " : ", total weight ";
  text += FormatWeight(shown.totalWeight, separators);
  if (shown.incomplete > 0) text += " (uncertain codes left out)";
  text += ", " + FormatCount(all.failed, separators.thousands) + " failed";
  return text;
}

std::string MassesProgressText(std::size_t made, std::size_t rows, const TSeparators& separators) {
  if (made >= rows) return {};
  return "; masses of " + FormatCount(made, separators.thousands) + " of " +
         FormatCount(rows, separators.thousands) + " rows";
}

std::string FiguresProgressText(const TTableFigures& figures, const TTableRows& rows,
                                const TSeparators& separators) {
  if (!figures.Error().empty()) return "; " + figures.Error();
  if (figures.Done(rows)) return {};
  return "; lab figures of " + FormatCount(std::min(figures.MadeCount(), rows.size()), separators.thousands) +
         " of " + FormatCount(rows.size(), separators.thousands) + " rows";
}

}  // namespace ponderon
