#include "cli/failure_summary.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_messages.h"
#include "common/number_format.h"
#include "data/table_weighing.h"

namespace ponderon {

bool IsUncertainCodeFailure(const std::string& message, const TReferenceTables& tables) {
  struct TKindWords {
    std::string_view prefix;
    std::vector<const TPonderons*> tables;
  };
  const TKindWords kinds[] = {{"Nucleotide contains invalid base ", {&tables.DnaTable, &tables.RnaTable}},
                              {"Protein contains invalid amino acid ", {&tables.AminoAcidTable}}};
  for (const TKindWords& kind : kinds) {
    if (!message.starts_with(kind.prefix) || !message.ends_with("!")) continue;
    // The code as the table would see it.
    const std::string_view code =
        std::string_view(message).substr(kind.prefix.size(), message.size() - kind.prefix.size() - 1);
    for (const TPonderons* table : kind.tables) {
      for (const TableKey key : {TableKey::Symbol, TableKey::Code3}) {
        const TPonderon* row = AcceptedRow(*table, key, code, true);
        if (row != nullptr && row->Weight == 0.0) return true;
      }
    }
  }
  return false;
}

std::string TFailureSummary::Add(const TFailureLine& failure) {
  ++count_;
  uncertainCode_ = uncertainCode_ || failure.uncertainCode;
  const auto found = perMessage_.find(failure.message);
  if (found != perMessage_.end())
    ++found->second;
  else if (perMessage_.size() < kMessagesCounted)
    perMessage_.emplace(failure.message, 1);
  else
    ++others_;
  return count_ <= kFailuresShown && !everyOne_ ? failure.line : std::string();
}

std::string TFailureSummary::Closing(bool uncertain) const {
  std::string text;
  if (count_ > kFailuresShown && !everyOne_) {
    text +=
        MessageLine({}, FormatCount(count_, ",") + " records could not be weighed (the first " +
                            std::to_string(kFailuresShown) + " are named above, --verbose names every one):");
    // The most frequent message first.
    std::vector<std::pair<std::string, std::uint64_t>> counts(perMessage_.begin(), perMessage_.end());
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [message, count] : counts)
      text += MessageLine({}, "  " + FormatCount(count, ",") + ": " + message);
    if (others_ > 0) text += MessageLine({}, "  " + FormatCount(others_, ",") + ": other messages");
  }
  if (uncertainCode_ && !uncertain)
    text += MessageLine({}, "use --uncertain to weigh around uncertain codes");
  return text;
}

}  // namespace ponderon
