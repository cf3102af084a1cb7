// Ordering the rows of the table of every record off the window's thread:
// ten million compact rows sorted by weight, by id and by message, and
// filtered by id, on every core.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "ui/batch_table_sort.h"

namespace {

using ponderon::TBatchColumn;

// Rows as a proteome of UniProt-style ids gives them: weights spread out,
// every 50th row failed with one of a few messages.
const ponderon::TTableRows& TenMillionRows() {
  static const ponderon::TTableRows rows = [] {
    ponderon::TTableRows made;
    ponderon::TRowPacker packer;
    constexpr int kRows = 10'000'000, kBatch = 100'000;
    for (int start = 0; start < kRows; start += kBatch) {
      ponderon::TPackedRows packed;
      for (int i = start; i < start + kBatch; ++i) {
        ponderon::TBatchRow row;
        row.id = "sp|P" + std::to_string(i) + "|PROT" + std::to_string(i % 977) + "_HUMAN";
        if (i % 50 == 0) {
          row.failed = true;
          row.messages = {{ponderon::MessageKind::Error, "Invalid data",
                           "Invalid character \"" + std::to_string(i % 7) + "\" at position 3!"}};
        } else {
          row.length = static_cast<std::uint64_t>(i % 1000);
          row.weight = row.minWeight = row.maxWeight = static_cast<double>((i * 7919LL) % 10'000'019) / 10.0;
        }
        packed.rows.push_back(packer.Pack(std::move(row)));
      }
      packed.newCodes = packer.TakeNewCodes();
      packed.arena = packer.Arena();
      made.Append(std::move(packed));
    }
    return made;
  }();
  return rows;
}

void Order(benchmark::State& state, ponderon::TRowOrderRequest request) {
  const ponderon::TTableRows& rows = TenMillionRows();
  const std::atomic<bool> never{false};
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (auto _ : state) {
    auto order = ponderon::OrderRows(rows.View(), request, never, threads);
    benchmark::DoNotOptimize(order);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows.size()));
}

}  // namespace

BENCHMARK_CAPTURE(Order, ByWeight, {.column = TBatchColumn::Weight})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Order, ByWeightDescending, {.column = TBatchColumn::Weight, .ascending = false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Order, ById, {.column = TBatchColumn::Id})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Order, ByMessage, {.column = TBatchColumn::Message})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Order, FilterById, {.filter = "PROT97_"})->Unit(benchmark::kMillisecond);
