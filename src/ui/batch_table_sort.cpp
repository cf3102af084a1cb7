#include "ui/batch_table_sort.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace ponderon {
namespace {

// Below this many keys one thread sorts them all.
constexpr std::size_t kSortPiece = std::size_t{1} << 16;

// How many of the first `d` keys of the merge of sorted [a, a + na) and
// [b, b + nb) come from a.
template <typename Key, typename Less>
std::size_t FromFirst(const Key* a, std::size_t na, const Key* b, std::size_t nb, std::size_t d, Less& less) {
  std::size_t low = d > nb ? d - nb : 0, high = std::min(d, na);
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (less(a[mid], b[d - mid - 1]))
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

// Merges sorted [a, a + na) and [b, b + nb) into `out` in `parts` pieces of
// the output, each on a thread of `workers`.
template <typename Key, typename Less>
void MergeInParts(const Key* a, std::size_t na, const Key* b, std::size_t nb, Key* out, Less& less,
                  std::size_t parts, std::vector<std::jthread>& workers) {
  const std::size_t n = na + nb;
  for (std::size_t p = 0; p < parts; ++p) {
    const std::size_t d0 = n * p / parts, d1 = n * (p + 1) / parts;
    const std::size_t i0 = FromFirst(a, na, b, nb, d0, less), i1 = FromFirst(a, na, b, nb, d1, less);
    workers.emplace_back(
        [=, &less] { std::merge(a + i0, a + i1, b + (d0 - i0), b + (d1 - i1), out + d0, less); });
  }
}

// Sorts `keys` on up to `threads` threads: pieces sorted side by side, then
// merged pairwise, each merge itself cut into pieces for the threads. `less`
// is a strict total order, so the result is the one std::sort would give.
// False once `cancel` is set.
template <typename Key, typename Less>
bool ParallelSort(std::vector<Key>& keys, Less less, unsigned threads, const std::atomic<bool>& cancel) {
  const std::size_t n = keys.size();
  const std::size_t workers = std::max(1u, threads);
  const std::size_t pieces = std::clamp<std::size_t>(n / kSortPiece, 1, workers);
  std::vector<std::size_t> bounds(pieces + 1);
  for (std::size_t i = 0; i <= pieces; ++i) bounds[i] = n * i / pieces;
  {
    std::vector<std::jthread> sorting;
    for (std::size_t i = 1; i < pieces; ++i)
      sorting.emplace_back([&, i] { std::sort(keys.data() + bounds[i], keys.data() + bounds[i + 1], less); });
    std::sort(keys.data() + bounds[0], keys.data() + bounds[1], less);
  }
  if (pieces == 1) return !cancel;
  std::vector<Key> spare(n);
  Key* from = keys.data();
  Key* to = spare.data();
  for (std::size_t width = 1; width < pieces; width *= 2) {
    if (cancel) return false;
    const std::size_t merges = (pieces + 2 * width - 1) / (2 * width);
    const std::size_t parts = std::max<std::size_t>(1, workers / merges);
    std::vector<std::jthread> merging;
    for (std::size_t i = 0; i < pieces; i += 2 * width) {
      const std::size_t middle = std::min(i + width, pieces), last = std::min(i + 2 * width, pieces);
      MergeInParts(from + bounds[i], bounds[middle] - bounds[i], from + bounds[middle],
                   bounds[last] - bounds[middle], to + bounds[i], less, middle == last ? 1 : parts, merging);
    }
    merging.clear();
    std::swap(from, to);
  }
  if (from != keys.data()) std::copy(from, from + n, keys.data());
  return !cancel;
}

struct TNumberKey {
  double value;
  std::uint32_t row;
};

struct TTextKey {
  std::string_view text;
  std::uint32_t row;
};

// Sorts rows on a number each; rows without one go last, in file order, in
// either direction.
bool SortNumbers(std::vector<TNumberKey>& keys, std::vector<std::uint32_t>& empty, bool ascending,
                 unsigned threads, const std::atomic<bool>& cancel, std::vector<std::uint32_t>& out) {
  const bool sorted = ascending ? ParallelSort(
                                      keys,
                                      [](const TNumberKey& a, const TNumberKey& b) {
                                        return a.value < b.value || (a.value == b.value && a.row < b.row);
                                      },
                                      threads, cancel)
                                : ParallelSort(
                                      keys,
                                      [](const TNumberKey& a, const TNumberKey& b) {
                                        return b.value < a.value || (a.value == b.value && a.row < b.row);
                                      },
                                      threads, cancel);
  if (!sorted) return false;
  out.reserve(keys.size() + empty.size());
  for (const TNumberKey& key : keys) out.push_back(key.row);
  out.insert(out.end(), empty.begin(), empty.end());
  return true;
}

// Texts of many rows that share few values (messages, formulas) sort as the
// ranks of their distinct values; `compare` orders two values.
template <typename Compare>
void RankTexts(const std::vector<TTextKey>& texts, Compare compare, std::vector<TNumberKey>& keys) {
  std::map<std::string_view, double, Compare> ranks(compare);
  for (const TTextKey& key : texts) ranks.emplace(key.text, 0.0);
  double rank = 0;
  for (auto& [text, value] : ranks) value = rank++;
  keys.reserve(texts.size());
  for (const TTextKey& key : texts) keys.push_back({ranks.at(key.text), key.row});
}

struct TNaturalLess {
  bool operator()(std::string_view a, std::string_view b) const { return NaturalOrder(a, b) < 0; }
};

}  // namespace

std::optional<TRowOrder> OrderRows(const TRowsView& rows, const TRowOrderRequest& request,
                                   const std::atomic<bool>& cancel, unsigned threads) {
  TRowOrder order;
  const std::size_t count = rows.size();
  // The rows the filter lets through, in file order, and their tally.
  std::vector<std::uint32_t> shown;
  shown.reserve(request.filter.empty() ? count : 0);
  for (std::size_t i = 0; i < count; ++i) {
    if ((i & 0xFFFF) == 0 && cancel) return std::nullopt;
    const TTableRow& row = rows[i];
    if (!request.filter.empty() && !IdMatches(row.Id(), request.filter)) continue;
    shown.push_back(static_cast<std::uint32_t>(i));
    order.tally.Add(row);
  }
  if (!request.column) {
    order.rows = std::move(shown);
  } else {
    const TBatchColumn column = *request.column;
    std::vector<TNumberKey> numbers;
    std::vector<std::uint32_t> empty;
    if (column == TBatchColumn::Id) {
      std::vector<TTextKey> ids;
      ids.reserve(shown.size());
      for (const std::uint32_t i : shown) ids.push_back({rows[i].Id(), i});
      const bool ascending = request.ascending;
      if (!ParallelSort(
              ids,
              [ascending](const TTextKey& a, const TTextKey& b) {
                const int c = ascending ? NaturalOrder(a.text, b.text) : NaturalOrder(b.text, a.text);
                return c < 0 || (c == 0 && a.row < b.row);
              },
              threads, cancel))
        return std::nullopt;
      order.rows.reserve(ids.size());
      for (const TTextKey& key : ids) order.rows.push_back(key.row);
    } else {
      if (column == TBatchColumn::Message || column == TBatchColumn::Formula) {
        std::vector<TTextKey> texts;
        // The text of each distinct list of messages, made once.
        std::unordered_map<const unsigned char*, std::string> messages;
        for (const std::uint32_t i : shown) {
          std::string_view text;
          if (column == TBatchColumn::Formula) {
            if (i < request.formulas.size()) text = request.formulas[i];
          } else if (rows[i].HasMessages()) {
            auto [place, added] = messages.try_emplace(rows[i].messages);
            if (added) place->second = RowMessagesText(rows[i]);
            text = place->second;
          }
          if (text.empty())
            empty.push_back(i);
          else
            texts.push_back({text, i});
        }
        if (cancel) return std::nullopt;
        if (column == TBatchColumn::Formula)
          RankTexts(texts, TNaturalLess{}, numbers);
        else
          RankTexts(texts, std::less<std::string_view>{}, numbers);
      } else {
        numbers.reserve(shown.size());
        for (const std::uint32_t i : shown) {
          double value = 0.0;
          bool has = false;
          if (IsMadeColumn(column)) {
            value = i < request.massNumbers.size() ? request.massNumbers[i] : NAN;
            has = std::isfinite(value);
          } else {
            has = CellNumber(rows[i], column, nullptr, value);
          }
          if (has)
            numbers.push_back({value, i});
          else
            empty.push_back(i);
        }
      }
      if (!SortNumbers(numbers, empty, request.ascending, threads, cancel, order.rows)) return std::nullopt;
    }
  }
  if (cancel) return std::nullopt;
  order.position.assign(count, kRowNotShown);
  for (std::size_t place = 0; place < order.rows.size(); ++place)
    order.position[order.rows[place]] = static_cast<std::uint32_t>(place);
  return order;
}

TRowOrderer::TRowOrderer(const TTableRows& rows, std::function<void(std::uint64_t, TRowOrder&&)> done)
    : rows_(rows), done_(std::move(done)) {}

TRowOrderer::~TRowOrderer() {
  Cancel();
  Reap(true);
}

void TRowOrderer::Cancel() {
  for (const auto& job : jobs_) job->cancel = true;
}

void TRowOrderer::Reap(bool all) {
  std::erase_if(jobs_, [all](const std::unique_ptr<TJob>& job) {
    if (!all && !job->over) return false;
    job->thread.join();
    return true;
  });
}

std::uint64_t TRowOrderer::Start(TRowOrderRequest request) {
  Cancel();
  Reap(false);
  const std::uint64_t number = ++last_;
  auto job = std::make_unique<TJob>();
  TJob* raw = job.get();
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  raw->thread = std::thread([this, raw, number, threads, rows = rows_.View(), request = std::move(request)] {
    std::optional<TRowOrder> order = OrderRows(rows, request, raw->cancel, threads);
    if (order && !raw->cancel) done_(number, std::move(*order));
    raw->over = true;
  });
  jobs_.push_back(std::move(job));
  return number;
}

}  // namespace ponderon
