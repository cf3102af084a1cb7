// Protein core over a 10^7-residue random protein: the counting alone and the
// whole branch, in one-letter and three-letter codes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "protein/protein.h"

namespace {

using namespace ponderon;

constexpr std::size_t kResidues = 10'000'000;

// The twenty standard residues, one-letter and three-letter.
constexpr const char* kSymbols = "ACDEFGHIKLMNPQRSTVWY";
constexpr const char* kCodes3[] = {"Ala", "Cys", "Asp", "Glu", "Phe", "Gly", "His", "Ile", "Lys", "Leu",
                                   "Met", "Asn", "Pro", "Gln", "Arg", "Ser", "Thr", "Val", "Trp", "Tyr"};

// The same residues on every run: a fixed linear congruential generator.
const std::vector<unsigned>& Residues() {
  static const std::vector<unsigned> residues = [] {
    std::vector<unsigned> r(kResidues);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (unsigned& k : r) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      k = static_cast<unsigned>((state >> 33) % 20);
    }
    return r;
  }();
  return residues;
}

// One-letter codes in capitals, as a user pastes them.
const std::string& OneLetter() {
  static const std::string text = [] {
    std::string s;
    s.reserve(kResidues);
    for (const unsigned k : Residues()) s += kSymbols[k];
    return s;
  }();
  return text;
}

// Three-letter codes in the form the folding leaves (AlaGly...).
const std::string& ThreeLetter() {
  static const std::string text = [] {
    std::string s;
    s.reserve(3 * kResidues);
    for (const unsigned k : Residues()) s += kCodes3[k];
    return s;
  }();
  return text;
}

// Three-letter codes typed in capitals, so the branch has folding to do.
const std::string& ThreeLetterCapitals() {
  static const std::string text = [] {
    std::string s = ThreeLetter();
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return s;
  }();
  return text;
}

const TPonderons& AminoAcids() {
  static const TPonderons table = [] {
    constexpr double kWeights[] = {71.079,  103.139, 115.088, 129.115, 147.177, 57.052, 137.142,
                                   113.160, 128.175, 113.160, 131.193, 114.104, 97.117, 128.131,
                                   156.189, 87.078,  101.105, 99.133,  186.214, 163.176};
    TPonderons t;
    for (int k = 0; k < 20; ++k)
      t.push_back({kCodes3[k], std::string(1, kSymbols[k]), kCodes3[k], kWeights[k]});
    return t;
  }();
  return table;
}

void BM_CountProteinCodes(benchmark::State& state, std::string_view kind, const std::string& (*text)()) {
  // Folding an already folded sequence changes nothing, so one copy serves
  // every iteration.
  std::string sequence = text();
  for (auto _ : state) {
    TProteinCounter counter(ParseCodeKind(kind), TOptions{});
    counter.Add(sequence.data(), sequence.size());
    benchmark::DoNotOptimize(counter.Tallies());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sequence.size()));
}

// The branch as Calculate runs it; the joined text is handed over by move, so
// making the copy is left out of the time.
void BM_ProteinBranch(benchmark::State& state, std::string_view kind, const std::string& (*text)(),
                      bool aminoAcidLC) {
  const std::string& sequence = text();
  TOptions options;
  options.AminoAcidLC = aminoAcidLC;
  std::string inputText;
  TProtein record;
  double weight = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string joined = sequence;
    RecordingSink sink;
    state.ResumeTiming();
    benchmark::DoNotOptimize(ProteinBranch(ParseCodeKind(kind), std::move(joined), options, AminoAcids(),
                                           inputText, record, weight, sink));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sequence.size()));
}

BENCHMARK_CAPTURE(BM_CountProteinCodes, one_letter, kOneLetterCode, OneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountProteinCodes, three_letters, kThreeLetterCode, ThreeLetter)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProteinBranch, one_letter, kOneLetterCode, OneLetter, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProteinBranch, one_letter_lowercase_allowed, kOneLetterCode, OneLetter, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProteinBranch, three_letters, kThreeLetterCode, ThreeLetterCapitals, false)
    ->Unit(benchmark::kMillisecond);

}  // namespace
