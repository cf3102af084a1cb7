// Masses core: the formula and exact masses of a counted protein (what every
// record of a streamed file may cost), isotope patterns of a 30 kDa and a
// titin-sized protein from their sequences, and the one masses call of a
// weighed molecule.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "common/messages.h"
#include "data/reference_tables.h"
#include "masses/ions.h"
#include "masses/isotope_pattern.h"
#include "masses/masses.h"
#include "masses/profile.h"
#include "masses/sequence_formulas.h"
#include "protein/protein.h"
#include "weighing/molecule_masses.h"

namespace {

using namespace ponderon;

struct Tables {
  TPonderons elements = ReadPonderonFile(PONDERON_SHARE_DIR "/elements.txt");
  TPonderons aminoAcids = ReadPonderonFile(PONDERON_SHARE_DIR "/aa.txt");
  TFormulaTables formulas = ReadFormulaTables(PONDERON_SHARE_DIR);
};

const Tables& Shipped() {
  static const Tables tables;
  return tables;
}

// The twenty standard residues in a fixed pseudo-random order, the same on
// every run.
std::string RandomProtein(std::size_t residues) {
  constexpr const char* kSymbols = "ACDEFGHIKLMNPQRSTVWY";
  std::string s(residues, 'A');
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (char& c : s) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    c = kSymbols[(state >> 33) % 20];
  }
  return s;
}

TProtein Counted(std::size_t residues) {
  std::string sequence = RandomProtein(residues);
  TProtein protein;
  ParseProtein(ParseCodeKind(kOneLetterCode), sequence, protein, TOptions{});
  return protein;
}

TFormula Chain(std::size_t residues) {
  const Tables& t = Shipped();
  return ProteinFormulas(ParseCodeKind(kOneLetterCode), Counted(residues), t.aminoAcids, t.elements,
                         t.formulas)
      ->Chain;
}

// 10^7 residues counted once; the formula, monoisotopic, nominal and average
// mass of the record cost one lookup per distinct code, with the residue
// formulas checked once as a run over a file does.
void BM_RecordFormulaAndMasses(benchmark::State& state) {
  const Tables& t = Shipped();
  const TCodeTallies tallies = TalliesOf(Counted(10'000'000));
  const TResidueFormulas residues =
      TResidueFormulas::ForProteins(ParseCodeKind(kOneLetterCode), t.aminoAcids, t.elements, t.formulas);
  for (auto _ : state) {
    const auto formulas = ProteinFormulas(residues, tallies);
    const auto exact = ExactMasses(formulas->Chain);
    const auto average = AverageMass(formulas->Chain, t.elements);
    benchmark::DoNotOptimize(exact->Monoisotopic + *average);
  }
}
BENCHMARK(BM_RecordFormulaAndMasses)->Unit(benchmark::kMicrosecond);

// What checking the residue formulas against the tables costs, once per run.
void BM_ResidueFormulas(benchmark::State& state) {
  const Tables& t = Shipped();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        TResidueFormulas::ForProteins(ParseCodeKind(kOneLetterCode), t.aminoAcids, t.elements, t.formulas));
}
BENCHMARK(BM_ResidueFormulas)->Unit(benchmark::kMicrosecond);

// Residues: 270 make about 30 kDa; 35,000 about 3.85 MDa, the size of titin.
void BM_AggregatedPattern(benchmark::State& state) {
  const TFormula chain = Chain(static_cast<std::size_t>(state.range(0)));
  std::size_t peaks = 0;
  for (auto _ : state) {
    const auto pattern = AggregatedPattern(chain);
    peaks = pattern->Peaks.size();
    benchmark::DoNotOptimize(pattern->Peaks.data());
  }
  state.counters["peaks"] = static_cast<double>(peaks);
}
BENCHMARK(BM_AggregatedPattern)->Arg(270)->Arg(35'000)->Unit(benchmark::kMicrosecond);

void BM_MostAbundantMass(benchmark::State& state) {
  const TFormula chain = Chain(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(*MostAbundantMass(chain));
}
BENCHMARK(BM_MostAbundantMass)->Arg(270)->Arg(35'000)->Unit(benchmark::kMicrosecond);

// The fine structure of the 30 kDa protein within its tallest nominal mass,
// peaks of at least 0.1 % of the most probable composition.
void BM_FineStructureOfTallestPeak(benchmark::State& state) {
  const TFormula chain = Chain(270);
  const auto coarse = AggregatedPattern(chain);
  const std::int64_t tallest = coarse->Peaks[coarse->Tallest].Nucleons;
  std::size_t peaks = 0;
  for (auto _ : state) {
    const auto fine = FineStructure(chain, 1e-3, tallest);
    peaks = fine->Peaks.size();
  }
  state.counters["peaks"] = static_cast<double>(peaks);
}
BENCHMARK(BM_FineStructureOfTallestPeak)->Unit(benchmark::kMillisecond);

// The profile of the 30 kDa protein (270 residues) at R 60,000 at m/z 400,
// scaled as an Orbitrap's, from its formula: the ion, the ion's aggregated
// pattern and the curve with its apexes. Arg: the charge, 1 (one envelope at
// m/z 30,000) or 25 (the peaks resolved at m/z 1,200).
void BM_ProfileOf30kDaProtein(benchmark::State& state) {
  const TLabelledFormula chain{Chain(270), {}};
  const TAdduct adduct = ProtonLadder(false, 25)[static_cast<std::size_t>(state.range(0) - 1)];
  std::size_t points = 0, apexes = 0;
  for (auto _ : state) {
    const TOutcome<TIon> ion = IonOf(chain, adduct, false);
    const TOutcome<std::vector<TStick>> sticks = IonSticks(*ion);
    const TOutcome<TProfile> profile = ProfileOf(*sticks, {});
    points = profile->Points.size();
    apexes = profile->Apexes.size();
  }
  state.counters["points"] = static_cast<double>(points);
  state.counters["apexes"] = static_cast<double>(apexes);
}
BENCHMARK(BM_ProfileOf30kDaProtein)->Arg(1)->Arg(25)->Unit(benchmark::kMillisecond);

// The worst shapes a profile gets: the fine structure of the 30 kDa protein's
// tallest nominal mass (some 760 compositions) as [M+25H]25+, at R 10^6 at
// m/z 400 as an Orbitrap's (one envelope) and at a constant 10^8 (hundreds of
// peaks apart); the default 4096 points and the most, 10^6.
void BM_ProfileOfFineStructure(benchmark::State& state) {
  const TLabelledFormula chain{Chain(270), {}};
  const TIon ion = *IonOf(chain, ProtonLadder(false, 25)[24], false);
  const auto coarse = IonPeaks(ion);
  std::int64_t tallest = 0;
  double top = 0.0;
  for (const TIonPeak& peak : *coarse)
    if (peak.Abundance > top) top = peak.Abundance, tallest = peak.Nucleons;
  const std::vector<TStick> sticks = SticksOf(*IonFineStructure(ion, tallest, 1e-3));
  std::size_t apexes = 0;
  for (auto _ : state) {
    const TOutcome<TProfile> profile =
        ProfileOf(sticks,
                  state.range(1) == 0 ? TResolution{1e6, 400, TResolutionScaling::Orbitrap}
                                      : TResolution{1e8, 400, TResolutionScaling::Constant},
                  static_cast<std::size_t>(state.range(0)));
    apexes = profile->Apexes.size();
  }
  state.counters["sticks"] = static_cast<double>(sticks.size());
  state.counters["apexes"] = static_cast<double>(apexes);
}
BENCHMARK(BM_ProfileOfFineStructure)
    ->Args({4096, 0})
    ->Args({1'000'000, 0})
    ->Args({4096, 1})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond);

// Every ion of AllAdducts of the 30 kDa protein, m/z from the monoisotopic
// and the most abundant mass: what each record of a proteome costs with all
// ions asked for.
void BM_AllIonsOf30kDaProtein(benchmark::State& state) {
  const TLabelledFormula chain{Chain(270), {}};
  const std::vector<TAdduct> adducts = AllAdducts();
  for (auto _ : state)
    for (const TAdduct& adduct : adducts)
      benchmark::DoNotOptimize(IonOf(chain, adduct, true)->MostAbundantMz);
  state.counters["ions"] = static_cast<double>(adducts.size());
}
BENCHMARK(BM_AllIonsOf30kDaProtein)->Unit(benchmark::kMicrosecond);

// The one masses call of the window, the table and the command line for a
// weighed 30 kDa protein, with the residue formulas made once as a run over a
// file makes them: 0 the formulas and exact masses, 1 with the most abundant
// masses, 2 with the aggregated pattern too.
void BM_MoleculeMasses(benchmark::State& state) {
  const TReferenceTables tables = ReadDataFolder(PONDERON_SHARE_DIR);
  const TLazyFormulaTables formulas(PONDERON_SHARE_DIR);
  const TMoleculeRules rules = ReadRequest({MoleculeKind::Protein, "ssDNA", std::string(kOneLetterCode), {}});
  RecordingSink quiet;
  const TWeighing weighing = Weigh(rules, RandomProtein(270), tables.View(), quiet);
  const TResidueFormulas residues = ResidueFormulasFor(rules, tables.View(), *formulas.Tables());
  const TMassesDetail detail{.mostAbundant = state.range(0) >= 1, .pattern = state.range(0) >= 2};
  for (auto _ : state) {
    const auto masses = MoleculeMasses(
        {rules, weighing.record, weighing.firstStrand, tables.View(), weighing.weight, &residues}, formulas,
        detail);
    benchmark::DoNotOptimize(masses->Measured().monoisotopic);
  }
}
BENCHMARK(BM_MoleculeMasses)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
