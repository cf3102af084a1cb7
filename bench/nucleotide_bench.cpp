// Oligonucleotide core over a 100 Mbp random acgt sequence: the counting
// alone, the complement, and the whole branch for one and two strands.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "nucleotide/nucleotide.h"

namespace {

using namespace ponderon;

constexpr std::size_t kLength = 100'000'000;

// The same sequence on every run: a fixed linear congruential generator.
const std::string& Sequence() {
  static const std::string sequence = [] {
    std::string s(kLength, '\0');
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (char& c : s) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      c = "acgt"[state >> 62];
    }
    return s;
  }();
  return sequence;
}

const TPonderons& DnaTable() {
  static const TPonderons table = {{"Adenine", "a", "", 313.21},
                                   {"Cytosine", "c", "", 289.18},
                                   {"Guanine", "g", "", 329.21},
                                   {"Thymine", "t", "", 304.2},
                                   {"any base", "n", "", 0.0}};
  return table;
}

const TPonderons& RnaTable() {
  static const TPonderons table = {{"Adenine", "a", "", 329.21},
                                   {"Cytosine", "c", "", 305.18},
                                   {"Guanine", "g", "", 345.21},
                                   {"Uracil", "u", "", 306.17},
                                   {"any base", "n", "", 0.0}};
  return table;
}

void BM_CountBytes(benchmark::State& state) {
  const std::string& sequence = Sequence();
  const auto* bytes = reinterpret_cast<const unsigned char*>(sequence.data());
  for (auto _ : state) {
    TByteCounts counts{};
    AddByteCounts(bytes, sequence.size(), counts);
    benchmark::DoNotOptimize(counts);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sequence.size()));
}

// What every door counts a strand with: the histogram, the order of first
// occurrence and the entries. The sequence is lower case already, so that
// folding it in place leaves it as it was.
void CountStrand(benchmark::State& state, std::string sequence) {
  const TStrandType strand = ParseStrandType("ssDNA");
  const TOptions options;
  TNucleotide record;
  for (auto _ : state) {
    TNucleotideCounter counter(strand, options);
    counter.Add(sequence.data(), sequence.size());
    benchmark::DoNotOptimize(counter.Fill(record));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sequence.size()));
}

void BM_Counting(benchmark::State& state) { CountStrand(state, Sequence()); }

// The same with one base that first occurs at the very end.
void BM_CountingLateNewBase(benchmark::State& state) {
  std::string sequence = Sequence();
  sequence.back() = 'n';
  CountStrand(state, std::move(sequence));
}

void BM_ComplementSequence(benchmark::State& state) {
  const std::string& sequence = Sequence();
  for (auto _ : state) benchmark::DoNotOptimize(ComplementSequence("DNA", sequence));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sequence.size()));
}

// The branch as Calculate runs it; the joined text is handed over by move, so
// making the copy is left out of the time. Bytes are those of the input strand.
void BM_NucleotideBranch(benchmark::State& state, const char* type) {
  const std::string& sequence = Sequence();
  const TOptions options;
  std::string inputText;
  TNucleotide record;
  double weight = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string joined = sequence;
    RecordingSink sink;
    state.ResumeTiming();
    benchmark::DoNotOptimize(NucleotideBranch(ParseStrandType(type), std::move(joined), options, DnaTable(),
                                              RnaTable(), inputText, record, weight, sink));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sequence.size()));
}

BENCHMARK(BM_CountBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Counting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountingLateNewBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComplementSequence)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NucleotideBranch, ssDNA, "ssDNA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NucleotideBranch, dsDNA, "dsDNA")->Unit(benchmark::kMillisecond);

}  // namespace
