// The lab figures per record, for what they add to a run over many records:
// the profile of a weighed protein and all of its figures, and the profile,
// Tm and extinction of oligonucleotides and of a long strand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "properties/melting.h"
#include "properties/oligo_extinction.h"
#include "properties/protein_properties.h"

namespace {

using namespace ponderon;

std::string Random(const char* letters, std::size_t kinds, std::size_t length) {
  std::string s(length, ' ');
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (char& c : s) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    c = letters[(state >> 33) % kinds];
  }
  return s;
}

// A protein of 450 residues, the mean length of a proteome's, counted as the
// weighing counts it.
TProtein Counted(const std::string& chain) {
  TProtein protein{0, {TAminoAcid{}}};
  for (const char c : std::string("ACDEFGHIKLMNPQRSTVWY")) {
    const auto n = static_cast<int>(std::count(chain.begin(), chain.end(), c));
    if (n > 0) protein.AminoAcids.push_back({std::string(1, c), n});
  }
  protein.Count = static_cast<int>(protein.AminoAcids.size()) - 1;
  return protein;
}

void BM_ProteinFigures(benchmark::State& state) {
  const std::string chain = Random("ACDEFGHIKLMNPQRSTVWY", 20, 450);
  const TProtein protein = Counted(chain);
  const TCodeKind code = ParseCodeKind("1-letter code");
  const TPonderons none;
  for (auto _ : state) {
    const TProteinProfile profile = ProfileProtein(code, protein, chain, none);
    benchmark::DoNotOptimize(ProteinFigures(profile, {PkSetKind::Bjellqvist, 7.0, 50000.0}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProteinFigures);

void BM_PrimerFigures(benchmark::State& state) {
  const std::string primer = Random("acgt", 4, 24);
  for (auto _ : state) {
    const TOligoProfile p = ProfileOligo(primer);
    benchmark::DoNotOptimize(
        MeltingTemperature(p, NucleicAcid::Dna, Pairing::SingleInExcess, {50, 1.5, 0.8, 250}));
    benchmark::DoNotOptimize(Extinction260(p, NucleicAcid::Dna, false));
    benchmark::DoNotOptimize(GcContent(p));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrimerFigures);

// The one pass over a whole strand: bases, stacks and ends, then the check
// against its partner.
void BM_OligoProfile(benchmark::State& state) {
  const std::string strand = Random("acgt", 4, 100'000'000);
  for (auto _ : state) benchmark::DoNotOptimize(ProfileOligo(strand));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * strand.size()));
}
BENCHMARK(BM_OligoProfile)->Unit(benchmark::kMillisecond);

// The same for a strand read in pieces, whose partner check is a hash.
void BM_OligoProfileInPieces(benchmark::State& state) {
  const std::string strand = Random("acgt", 4, 100'000'000);
  constexpr std::size_t kPiece = 1 << 16;
  for (auto _ : state) {
    TOligoProfiler profiler;
    for (std::size_t at = 0; at < strand.size(); at += kPiece)
      profiler.Add(strand.data() + at, std::min(kPiece, strand.size() - at));
    benchmark::DoNotOptimize(profiler.Finish());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * strand.size()));
}
BENCHMARK(BM_OligoProfileInPieces)->Unit(benchmark::kMillisecond);

}  // namespace
