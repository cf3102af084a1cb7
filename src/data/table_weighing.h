// Weighing counted codes against a reference table: the lookup rule that every
// analyser shares (first acceptable row in table order, -1 as the not-found
// mark) and the loop of the two sequence kinds over their entries, with the
// uncertain rule and its messages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "common/exact_decimal.h"
#include "common/messages.h"
#include "data/reference_tables.h"

namespace ponderon {

// The field of a row that a code is compared with.
enum class TableKey { Symbol, Code3 };

// Marks a code that no row accepts.
inline constexpr double kNotFound = -1.0;

// The weight of the first row whose key equals `code` (byte for byte) and
// whose weight is neither -1 nor, unless `zeroAccepted`, exactly 0; kNotFound
// when no row is accepted.
double LookUpWeight(const TPonderons& table, TableKey key, std::string_view code, bool zeroAccepted);
// The row that gives that weight; nullptr when no row is accepted.
const TPonderon* AcceptedRow(const TPonderons& table, TableKey key, std::string_view code, bool zeroAccepted);

// The rows a table accepts for each of its codes, found in one pass over the
// table: a run weighs millions of records against the same few codes. It
// points into the table, which must outlive it unchanged.
class TRowIndex {
public:
  TRowIndex(const TPonderons& table, TableKey key);

  // AcceptedRow(table, key, code, zeroAccepted), without a search of the table.
  const TPonderon* Accepted(std::string_view code, bool zeroAccepted) const {
    const TAccepted& accepted =
        code.size() == 1 ? single_[static_cast<unsigned char>(code[0])] : Longer(code);
    return zeroAccepted ? accepted.withZero : accepted.withoutZero;
  }
  const TPonderons& Table() const { return *table_; }
  TableKey Key() const { return key_; }

private:
  struct TAccepted {
    const TPonderon* withZero = nullptr;
    const TPonderon* withoutZero = nullptr;
  };
  const TAccepted& Longer(std::string_view code) const;

  const TPonderons* table_;
  TableKey key_;
  std::array<TAccepted, 256> single_{};  // codes of one byte
  // Codes of any other length, sorted, each once.
  std::vector<std::pair<std::string_view, TAccepted>> longer_;
};

// One entry of a counted sequence.
struct TCodeCount {
  std::string_view code;
  int count = 0;
};

// What weighing counted codes gives.
struct TWeightSum {
  // The double nearest to `exact` when that is known, else `doubles`.
  double weight = 0.0;
  // The sum of count x weight as exact decimals, known when every weighed
  // row's weight is: a molecule that weighs a row without one (a weight with
  // an exponent far out, Inf, Nan) is weighed in doubles.
  TExactSum exact = TExactSum::Zero();
  // The same sum in doubles, the terms added in entry order.
  double doubles = 0.0;
  // Occurrences of uncertain codes counted but not weighed; 0 after an
  // invalid code.
  std::uint64_t uncertain = 0;
  bool invalid = false;  // a code no row accepts was reported; the weight is 0
};

// How the messages of one kind of sequence name what they weigh.
struct TWeighingWords {
  const char* invalid;    // "Nucleotide contains invalid base "
  const char* uncertain;  // "base(s)"
};

// Sums count x weight in entry order. A code of weight 0 is uncertain under
// `allowUncertain`: counted, not weighed, and announced by a warning after the
// loop. The first code no row accepts is reported and makes the sum 0; no
// warning follows it.
TWeightSum WeighEntries(const TPonderons& table, TableKey key, const std::vector<TCodeCount>& entries,
                        bool allowUncertain, const TWeighingWords& words, MessageSink& sink);

// The same sum over `count` entries of an indexed table, entryAt(i) giving
// entry i as a TCodeCount, so that a record is weighed without a list of its
// entries being made.
template <typename EntryAt>
TWeightSum WeighEntries(const TRowIndex& rows, std::size_t count, EntryAt entryAt, bool allowUncertain,
                        const TWeighingWords& words, MessageSink& sink);
// The same, the sum not settled yet, for a weighing that adds more terms.
template <typename EntryAt>
TWeightSum AddEntries(const TRowIndex& rows, std::size_t count, EntryAt entryAt, bool allowUncertain,
                      const TWeighingWords& words, MessageSink& sink);

// Adds count x weight to both sums; SettleSum then sets the weight. An
// exact weight counts only with the double it was read with.
inline void AddToSum(TWeightSum& sum, std::int64_t count, double weight, const TExactWeight& exact) {
  if (exact.weight == weight)
    sum.exact.Add(count, exact);
  else
    sum.exact.Lose();
  sum.doubles += static_cast<double>(count) * weight;
}
inline void SettleSum(TWeightSum& sum) {
  // Where the exact sum was lost, the doubles are all there is.
  sum.weight = sum.exact.known ? NearestDouble(sum.exact.units) : sum.doubles;
}
// Whether the sum, settled, would weigh exactly 0.
inline bool WeighsNothing(const TWeightSum& sum) {
  return sum.exact.known ? sum.exact.units == 0 : sum.doubles == 0.0;
}

// The message of the first code no row accepts, and the sum it leaves: 0.
TWeightSum InvalidCode(std::string_view code, const TWeighingWords& words, MessageSink& sink);
// The warning after a sum that left `uncertain` occurrences out.
void WarnUncertain(std::uint64_t uncertain, const TWeighingWords& words, MessageSink& sink);

template <typename EntryAt>
TWeightSum AddEntries(const TRowIndex& rows, std::size_t count, EntryAt entryAt, bool allowUncertain,
                      const TWeighingWords& words, MessageSink& sink) {
  TWeightSum sum;
  for (std::size_t i = 0; i < count; ++i) {
    const TCodeCount entry = entryAt(i);
    const TPonderon* row = rows.Accepted(entry.code, allowUncertain);
    if (row == nullptr) return InvalidCode(entry.code, words, sink);
    // Each entry's count fits 32 bits; their total need not.
    if (row->Weight == 0.0)
      sum.uncertain += static_cast<std::uint64_t>(entry.count);
    else
      AddToSum(sum, entry.count, row->Weight, row->ExactWeight);
  }
  if (sum.uncertain > 0) WarnUncertain(sum.uncertain, words, sink);
  return sum;
}

template <typename EntryAt>
TWeightSum WeighEntries(const TRowIndex& rows, std::size_t count, EntryAt entryAt, bool allowUncertain,
                        const TWeighingWords& words, MessageSink& sink) {
  TWeightSum sum = AddEntries(rows, count, entryAt, allowUncertain, words, sink);
  SettleSum(sum);
  return sum;
}

}  // namespace ponderon
