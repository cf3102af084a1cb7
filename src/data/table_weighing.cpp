#include "data/table_weighing.h"

namespace ponderon {

double LookUpWeight(const TPonderons& table, TableKey key, std::string_view code, bool zeroAccepted) {
  for (const TPonderon& row : table) {
    const std::string& field = key == TableKey::Symbol ? row.Symbol : row.Code3;
    if (field != code || row.Weight == kNotFound) continue;
    if (row.Weight != 0.0 || zeroAccepted) return row.Weight;
  }
  return kNotFound;
}

TWeightSum WeighEntries(const TPonderons& table, TableKey key, const std::vector<TCodeCount>& entries,
                        bool allowUncertain, const TWeighingWords& words, MessageSink& sink) {
  TWeightSum sum;
  for (const TCodeCount& entry : entries) {
    const double weight = LookUpWeight(table, key, entry.code, allowUncertain);
    if (weight == kNotFound) {
      sink.Error(words.invalid + std::string(entry.code) + "!");
      return {0.0, 0, true};
    }
    // Each entry's count fits 32 bits; their total need not.
    if (weight == 0.0)
      sum.uncertain += static_cast<std::uint64_t>(entry.count);
    else
      sum.weight += static_cast<double>(entry.count) * weight;
  }
  if (sum.uncertain > 0)
    sink.Warning("Calculation doesn't include molecular weight of " + std::to_string(sum.uncertain) +
                 " uncertain " + words.uncertain + "!");
  return sum;
}

}  // namespace ponderon
