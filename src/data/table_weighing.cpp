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

double WeighEntries(const TPonderons& table, TableKey key, const std::vector<TCodeCount>& entries,
                    bool allowUncertain, const TWeighingWords& words, MessageSink& sink) {
  double sum = 0.0;
  // Each entry's count fits 32 bits; their total need not.
  std::int64_t uncertain = 0;
  for (const TCodeCount& entry : entries) {
    const double weight = LookUpWeight(table, key, entry.code, allowUncertain);
    if (weight == kNotFound) {
      sink.Error(words.invalid + std::string(entry.code) + "!");
      return 0.0;
    }
    if (weight == 0.0)
      uncertain += entry.count;
    else
      sum += static_cast<double>(entry.count) * weight;
  }
  if (uncertain > 0)
    sink.Warning("Calculation doesn't include molecular weight of " + std::to_string(uncertain) +
                 " uncertain " + words.uncertain + "!");
  return sum;
}

}  // namespace ponderon
