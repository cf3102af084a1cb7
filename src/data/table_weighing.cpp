#include "data/table_weighing.h"

namespace ponderon {

const TPonderon* AcceptedRow(const TPonderons& table, TableKey key, std::string_view code,
                             bool zeroAccepted) {
  for (const TPonderon& row : table) {
    const std::string& field = key == TableKey::Symbol ? row.Symbol : row.Code3;
    if (field != code || row.Weight == kNotFound) continue;
    if (row.Weight != 0.0 || zeroAccepted) return &row;
  }
  return nullptr;
}

double LookUpWeight(const TPonderons& table, TableKey key, std::string_view code, bool zeroAccepted) {
  const TPonderon* row = AcceptedRow(table, key, code, zeroAccepted);
  return row != nullptr ? row->Weight : kNotFound;
}

void AddToSum(TWeightSum& sum, std::int64_t count, double weight, const TExactWeight& exact) {
  if (exact.weight == weight)
    sum.exact.Add(count, exact);
  else
    sum.exact.Lose();
  sum.doubles += static_cast<double>(count) * weight;
}

void SettleSum(TWeightSum& sum) {
  // Where the exact sum was lost, the doubles are all there is.
  sum.weight = sum.exact.known ? NearestDouble(sum.exact.units) : sum.doubles;
}

TWeightSum WeighEntries(const TPonderons& table, TableKey key, const std::vector<TCodeCount>& entries,
                        bool allowUncertain, const TWeighingWords& words, MessageSink& sink) {
  TWeightSum sum;
  for (const TCodeCount& entry : entries) {
    const TPonderon* row = AcceptedRow(table, key, entry.code, allowUncertain);
    if (row == nullptr) {
      sink.Error(words.invalid + std::string(entry.code) + "!");
      TWeightSum invalid;
      invalid.invalid = true;
      return invalid;
    }
    // Each entry's count fits 32 bits; their total need not.
    if (row->Weight == 0.0)
      sum.uncertain += static_cast<std::uint64_t>(entry.count);
    else
      AddToSum(sum, entry.count, row->Weight, row->ExactWeight);
  }
  if (sum.uncertain > 0)
    sink.Warning("Calculation doesn't include molecular weight of " + std::to_string(sum.uncertain) +
                 " uncertain " + words.uncertain + "!");
  SettleSum(sum);
  return sum;
}

}  // namespace ponderon
