// The formula branch over pasted formulas of 10^6 characters: an ordinary
// mix of groups and hyphens, and the shape that repeats one closing
// parenthesis over a large open group.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "formula/formula.h"

namespace {

using namespace ponderon;

constexpr std::size_t kLength = 1'000'000;

// "[Co(NH3)6]Cl3-CuSO4-5H2O-" repeated up to 10^6 characters, cut after a
// whole repetition so that the formula stays valid.
const std::string& MixedFormula() {
  static const std::string formula = [] {
    const std::string unit = "[Co(NH3)6]Cl3-CuSO4-5H2O-";
    std::string text;
    while (text.size() + unit.size() <= kLength) text += unit;
    return text;
  }();
  return formula;
}

// "(" + half a million H + closing parentheses up to 10^6 characters.
const std::string& RepeatedCloseFormula() {
  static const std::string formula = "(" + std::string(kLength / 2, 'H') + std::string(kLength / 2 - 1, ')');
  return formula;
}

const TPonderons& ElementTable() {
  static const TPonderons table = {{"Hydrogen", "H", "", 1.008},  {"Nitrogen", "N", "", 14.007},
                                   {"Oxygen", "O", "", 15.999},   {"Sulfur", "S", "", 32.06},
                                   {"Chlorine", "Cl", "", 35.45}, {"Cobalt", "Co", "", 58.933},
                                   {"Copper", "Cu", "", 63.546}};
  return table;
}

void RunBranch(benchmark::State& state, const std::string& formula) {
  std::string inputText;
  TMolecule molecule;
  double weight = 0;
  for (auto _ : state) {
    RecordingSink sink;
    const TBranchResult result = FormulaBranch(formula, ElementTable(), inputText, molecule, weight, sink);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(weight);
    if (!sink.messages.empty() || !result.showResult) state.SkipWithError("the formula did not weigh");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(formula.size()));
}

void BM_FormulaBranchMixed(benchmark::State& state) { RunBranch(state, MixedFormula()); }
void BM_FormulaBranchRepeatedClose(benchmark::State& state) { RunBranch(state, RepeatedCloseFormula()); }

BENCHMARK(BM_FormulaBranchMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaBranchRepeatedClose)->Unit(benchmark::kMillisecond);

}  // namespace
