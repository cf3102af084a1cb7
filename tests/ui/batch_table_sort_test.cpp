// The order of the table's rows worked out off the window's thread: the same
// order as RowLess gives, ties and empty cells as the table puts them, the
// filter and its tally, on any number of threads, and a cancel that stops it.
#include "ui/batch_table_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

namespace ponderon {
namespace {

TBatchRow Weighed(std::string id, double weight, std::uint64_t length) {
  TBatchRow row;
  row.id = std::move(id);
  row.weight = row.minWeight = row.maxWeight = weight;
  row.length = length;
  return row;
}

TBatchRow Failed(std::string id, std::string message) {
  TBatchRow row;
  row.id = std::move(id);
  row.failed = true;
  row.messages = {{MessageKind::Error, "Invalid data", std::move(message)}};
  return row;
}

std::vector<std::string> Ids(const TTableRows& rows, const std::vector<std::uint32_t>& order) {
  std::vector<std::string> ids;
  for (const std::uint32_t i : order) ids.emplace_back(rows[i].Id());
  return ids;
}

TRowOrder Order(const TTableRows& rows, TRowOrderRequest request, unsigned threads = 4) {
  const std::atomic<bool> never{false};
  std::optional<TRowOrder> order = OrderRows(rows.View(), request, never, threads);
  EXPECT_TRUE(order.has_value());
  return order ? std::move(*order) : TRowOrder{};
}

// Worked by hand: weights sort as numbers, ids naturally, rows without a
// weight go last either way, rows that tie keep their file order.
TEST(OrderRows, SortsAsTheTableDoes) {
  TTableRows rows;
  rows.Add(Weighed("p10", 228.208, 4));
  rows.Add(Failed("bad", "Invalid character \"1\" at position 3!"));
  rows.Add(Weighed("p2", 186214.0, 1000));
  rows.Add(Weighed("p1", 489.694, 4));
  rows.Add(Weighed("P1b", 228.208, 7));
  rows.Add(Failed("worse", "Abc"));

  const struct {
    TBatchColumn column;
    bool ascending;
    std::vector<std::string> ids;
  } cases[] = {
      {TBatchColumn::Weight, true, {"p10", "P1b", "p1", "p2", "bad", "worse"}},
      {TBatchColumn::Weight, false, {"p2", "p1", "p10", "P1b", "bad", "worse"}},
      {TBatchColumn::Length, true, {"p10", "p1", "P1b", "p2", "bad", "worse"}},
      // Bytes but for the numbers: "P" before "b" before "p".
      {TBatchColumn::Id, true, {"P1b", "bad", "p1", "p2", "p10", "worse"}},
      {TBatchColumn::Id, false, {"worse", "p10", "p2", "p1", "bad", "P1b"}},
      // Messages in plain order; rows without one last.
      {TBatchColumn::Message, true, {"worse", "bad", "p10", "p2", "p1", "P1b"}},
      {TBatchColumn::Message, false, {"bad", "worse", "p10", "p2", "p1", "P1b"}},
  };
  for (const auto& c : cases) {
    const TRowOrder order = Order(rows, {.column = c.column, .ascending = c.ascending});
    EXPECT_EQ(Ids(rows, order.rows), c.ids) << static_cast<int>(c.column) << " " << c.ascending;
    for (std::size_t place = 0; place < order.rows.size(); ++place)
      EXPECT_EQ(order.position[order.rows[place]], place);
  }
  // File order.
  EXPECT_EQ(Ids(rows, Order(rows, {}).rows),
            (std::vector<std::string>{"p10", "bad", "p2", "p1", "P1b", "worse"}));
}

TEST(OrderRows, TheFilterKeepsItsRowsAndTalliesThem) {
  TTableRows rows;
  rows.Add(Weighed("p10", 228.208, 4));
  rows.Add(Failed("bad", "x"));
  rows.Add(Weighed("p2", 186214.0, 1000));
  rows.Add(Weighed("P1b", 489.694, 4));
  const TRowOrder order = Order(rows, {.filter = " p1 ", .column = TBatchColumn::Weight, .ascending = false});
  EXPECT_EQ(Ids(rows, order.rows), (std::vector<std::string>{"P1b", "p10"}));
  EXPECT_EQ(order.position, (std::vector<std::uint32_t>{1, kRowNotShown, kRowNotShown, 0}));
  EXPECT_EQ(order.tally.records, 2u);
  EXPECT_EQ(order.tally.failed, 0u);
  EXPECT_DOUBLE_EQ(order.tally.totalWeight, 228.208 + 489.694);
}

// The masses columns sort on what the window read from their store.
TEST(OrderRows, MassesColumnsSortOnTheCellsGiven) {
  TTableRows rows;
  for (const char* id : {"a", "b", "c", "d"}) rows.Add(Weighed(id, 1.0, 1));
  TRowOrderRequest numbers{.column = TBatchColumn::Monoisotopic, .massNumbers = {5.0, NAN, 2.0, 5.0}};
  EXPECT_EQ(Ids(rows, Order(rows, numbers).rows), (std::vector<std::string>{"c", "a", "d", "b"}));
  TRowOrderRequest formulas{.column = TBatchColumn::Formula, .formulas = {"C10H2", "C9H2", "", "C10H2"}};
  EXPECT_EQ(Ids(rows, Order(rows, formulas).rows), (std::vector<std::string>{"b", "a", "d", "c"}));
}

// Enough rows for many pieces on many threads, more threads than cores and
// a count of pieces that is not a power of two; many ties. The expected
// order is that of a stable sort on the weight, which each row's weight is
// made from its number to give.
TEST(OrderRows, ManyRowsOnAnyNumberOfThreadsGiveTheStableOrder) {
  constexpr std::uint32_t kRows = 400'000;
  TTableRows rows;
  for (std::uint32_t i = 0; i < kRows; ++i)
    rows.Add(i % 97 == 0 ? Failed("f" + std::to_string(i), "x")
                         : Weighed("r" + std::to_string(i), static_cast<double>((i * 7919u) % 1000u), 1));
  // By hand: ascending weights w = (7919 i) mod 1000, ties in file order,
  // failed rows last in file order.
  std::vector<std::uint32_t> expected(kRows);
  std::iota(expected.begin(), expected.end(), 0u);
  std::stable_sort(expected.begin(), expected.end(), [](std::uint32_t a, std::uint32_t b) {
    const bool fa = a % 97 == 0, fb = b % 97 == 0;
    if (fa || fb) return !fa && fb;
    return (a * 7919u) % 1000u < (b * 7919u) % 1000u;
  });
  for (const unsigned threads : {1u, 3u, 7u, 64u}) {
    const TRowOrder order = Order(rows, {.column = TBatchColumn::Weight}, threads);
    EXPECT_TRUE(order.rows == expected) << threads << " threads";
  }
}

TEST(OrderRows, ACancelledOrderIsNone) {
  TTableRows rows;
  for (int i = 0; i < 1000; ++i) rows.Add(Weighed("r" + std::to_string(i), i, 1));
  const std::atomic<bool> cancelled{true};
  EXPECT_FALSE(OrderRows(rows.View(), {.column = TBatchColumn::Weight}, cancelled, 4).has_value());
}

// A new request cancels the one that runs: the last order handed on is that
// of the last request.
TEST(RowOrderer, TheLastRequestIsHandedOnLast) {
  TTableRows rows;
  for (int i = 0; i < 300'000; ++i) rows.Add(Weighed("r" + std::to_string(i), -i, 1));
  std::mutex mutex;
  std::condition_variable came;
  std::vector<std::uint64_t> handed;
  std::vector<std::uint32_t> first;
  std::uint64_t last = 0;
  {
    TRowOrderer orderer(rows, [&](std::uint64_t number, TRowOrder&& order) {
      const std::lock_guard lock(mutex);
      handed.push_back(number);
      if (!order.rows.empty()) first.push_back(order.rows.front());
      came.notify_all();
    });
    for (int i = 0; i < 5; ++i) last = orderer.Start({.column = TBatchColumn::Id, .ascending = i % 2 == 0});
    last = orderer.Start({.column = TBatchColumn::Weight});
    std::unique_lock lock(mutex);
    came.wait(lock, [&] { return !handed.empty() && handed.back() == last; });
  }
  ASSERT_FALSE(handed.empty());
  EXPECT_EQ(handed.back(), last);
  EXPECT_EQ(first.back(), 299'999u);  // the lightest
}

// The table goes on taking rows while an order is made: the order is of the
// rows there when it was asked for, and the rows added meanwhile disturb it
// not (the ordering thread reads blocks that never move).
TEST(RowOrderer, RowsAddedMeanwhileLeaveTheOrderOfThoseThereBefore) {
  TTableRows rows;
  constexpr int kBefore = 200'000, kAfter = 100'000;
  for (int i = 0; i < kBefore; ++i) rows.Add(Weighed("r" + std::to_string(i), (i * 7919) % kBefore, 1));
  std::mutex mutex;
  std::condition_variable came;
  std::optional<TRowOrder> made;
  TRowOrderer orderer(rows, [&](std::uint64_t, TRowOrder&& order) {
    const std::lock_guard lock(mutex);
    made = std::move(order);
    came.notify_all();
  });
  orderer.Start({.column = TBatchColumn::Weight});
  for (int i = 0; i < kAfter; ++i) rows.Add(Weighed("late" + std::to_string(i), -1.0, 1));
  std::unique_lock lock(mutex);
  came.wait(lock, [&] { return made.has_value(); });
  ASSERT_EQ(made->rows.size(), static_cast<std::size_t>(kBefore));
  // 7919 is prime to 200,000: the weights are 0 to 199,999, once each.
  for (std::size_t place = 0; place < made->rows.size(); ++place)
    EXPECT_EQ(rows[made->rows[place]].weight, static_cast<double>(place)) << place;
}

}  // namespace
}  // namespace ponderon
