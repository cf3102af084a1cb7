// The masses of random molecules against their slow twin (oracle_masses):
// formulas of any elements of elements.txt (those without natural isotopes
// among them) and sequences of every kind - proteins, single and double
// strands of DNA and RNA, an uncertain code now and then - weighed by a run
// that asks for every mass. The row's formula, monoisotopic, average and most
// abundant masses, mass fractions and tallest isotope peaks must be the
// twin's, and so must the m/z of every ion for charges +-1 to +-10.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "fuzz_check.h"
#include "masses/masses.h"
#include "oracle_masses.h"

namespace {

using ponderon::MoleculeKind;

const std::string kShare = PONDERON_SHARE_DIR;

const ponderon::TReferenceTables& Tables() {
  static const ponderon::TReferenceTables tables = ponderon::ReadDataFolder(kShare);
  return tables;
}

const ponderon::TLazyFormulaTables& Formulas() {
  static const ponderon::TLazyFormulaTables formulas(kShare);
  return formulas;
}

struct Kind {
  MoleculeKind kind;
  const char* strandType;
  oracle::Molecule molecule;
  const char* codes;  // the codes drawn; the last is uncertain
};
constexpr Kind kKinds[] = {
    {MoleculeKind::Protein, "ssDNA", oracle::Molecule::Protein, "ACDEFGHIKLMNPQRSTVWYUOX"},
    {MoleculeKind::Nucleotide, "ssDNA", oracle::Molecule::SingleDna, "acgtn"},
    {MoleculeKind::Nucleotide, "dsDNA", oracle::Molecule::DoubleDna, "acgtn"},
    {MoleculeKind::Nucleotide, "ssRNA", oracle::Molecule::SingleRna, "acgun"},
    {MoleculeKind::Nucleotide, "dsRNA", oracle::Molecule::DoubleRna, "acgun"},
};

// Within `relative` of the larger of 1 and `b`, and `absolute` more.
bool Near(double a, double b, double relative, double absolute = 0.0) {
  return std::fabs(a - b) <= relative * std::max(1.0, std::fabs(b)) + absolute;
}

#define FUZZ_CHECK_NEAR(a, b, ...)                                                       \
  do {                                                                                   \
    if (!Near((a), (b), __VA_ARGS__)) {                                                  \
      std::fprintf(stderr, "%s = %.12g, the twin's %.12g\n", #a, static_cast<double>(a), \
                   static_cast<double>(b));                                              \
      FUZZ_CHECK(false);                                                                 \
    }                                                                                    \
  } while (0)

// The `count` tallest peaks of at least 0.1 % of the tallest, lightest first;
// nothing when a tie or the threshold leaves the choice open.
std::optional<std::vector<oracle::Peak>> Tallest(const std::vector<oracle::Peak>& pattern,
                                                 std::size_t count) {
  if (pattern.empty()) return std::nullopt;
  double top = 0.0;
  for (const oracle::Peak& peak : pattern) top = std::max(top, peak.probability);
  constexpr double kOpen = 1e-6;  // relative: the twin's and IsoSpec's sums differ in their last digits
  std::vector<oracle::Peak> kept;
  for (const oracle::Peak& peak : pattern) {
    const double share = peak.probability / top;
    if (std::fabs(share - 0.001) < 0.001 * kOpen) return std::nullopt;
    if (share >= 0.001) kept.push_back(peak);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const oracle::Peak& a, const oracle::Peak& b) {
    return a.probability > b.probability;
  });
  for (std::size_t i = 0; i + 1 < kept.size() && i < count; ++i)
    if (kept[i].probability - kept[i + 1].probability < kOpen * kept[i].probability) return std::nullopt;
  kept.resize(std::min(kept.size(), count));
  std::sort(kept.begin(), kept.end(),
            [](const oracle::Peak& a, const oracle::Peak& b) { return a.nucleons < b.nucleons; });
  return kept;
}

// Every ion of the proton ladders, both counting hydrogen atoms and
// electrons; the most abundant m/z from the row's own mass, checked apart.
void CheckIons(const ponderon::TRowMasses& row, const oracle::Masses& twin) {
  for (const bool negative : {false, true}) {
    const std::vector<ponderon::TChargeState> states =
        ponderon::ChargeStates(row.monoisotopic, row.mostAbundant, negative);
    FUZZ_CHECK_EQUAL(states.size(), 10u);
    for (std::size_t i = 0; i < states.size(); ++i) {
      const int charge = (negative ? -1 : 1) * static_cast<int>(i + 1);
      FUZZ_CHECK_EQUAL(states[i].Charge, charge);
      // The twin's 1H comes from a newer table, 4e-11 u heavier.
      FUZZ_CHECK_NEAR(states[i].MonoisotopicMz, oracle::Mz(twin.monoisotopic, charge), 1e-12, 1e-10);
      FUZZ_CHECK_NEAR(states[i].MostAbundantMz, oracle::Mz(row.mostAbundant, charge), 1e-12, 1e-10);
    }
  }
}

void CheckMasses(const ponderon::TRowMasses& row, const oracle::Atoms& atoms, std::size_t isotopes) {
  FUZZ_CHECK(row.made);
  FUZZ_CHECK_EQUAL(row.formula, oracle::HillText(atoms));
  const oracle::Masses twin = oracle::MassesOf(atoms, kShare);
  if (twin.weights) {
    FUZZ_CHECK_NEAR(row.average, twin.average, 1e-12);
    FUZZ_CHECK_EQUAL(row.fractions.size(), twin.fractions.size());
    for (const ponderon::TMassFraction& fraction : row.fractions) {
      FUZZ_CHECK(twin.fractions.count(fraction.Symbol) == 1);
      FUZZ_CHECK_NEAR(fraction.Fraction, twin.fractions.at(fraction.Symbol), 1e-12);
    }
  }
  if (!twin.isotopes) {
    // An element without natural isotopes: no exact masses, and why.
    FUZZ_CHECK(std::isnan(row.monoisotopic) && std::isnan(row.mostAbundant) && row.peaks.empty());
    FUZZ_CHECK(!row.message.empty());
    return;
  }
  FUZZ_CHECK(row.message.empty());
  FUZZ_CHECK_NEAR(row.monoisotopic, twin.monoisotopic, 1e-12);
  const std::optional<std::vector<oracle::Peak>> tallest = Tallest(twin.pattern, 1);
  if (!tallest) return;
  FUZZ_CHECK_NEAR(row.mostAbundant, tallest->front().mass, 1e-9);
  CheckIons(row, twin);
  const std::optional<std::vector<oracle::Peak>> peaks = Tallest(twin.pattern, isotopes);
  if (!peaks) return;
  FUZZ_CHECK_EQUAL(row.peaks.size(), peaks->size());
  double top = 0.0;
  for (const oracle::Peak& peak : twin.pattern) top = std::max(top, peak.probability);
  for (std::size_t i = 0; i < peaks->size(); ++i) {
    FUZZ_CHECK_EQUAL(row.peaks[i].Nucleons, (*peaks)[i].nucleons);
    FUZZ_CHECK_NEAR(row.peaks[i].Probability, (*peaks)[i].probability, 1e-6);
    FUZZ_CHECK_NEAR(row.peaks[i].Mass, (*peaks)[i].mass, 1e-9);
    FUZZ_CHECK_NEAR(row.peaks[i].Abundance, 100.0 * (*peaks)[i].probability / top, 1e-6);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 256) return 0;
  const std::size_t isotopes = data[1] % 11;
  ponderon::TBatchSettings settings;
  settings.threads = 1;
  settings.keepRecords = false;
  settings.masses.formula = true;
  settings.masses.exact = true;
  settings.masses.fractions = true;
  settings.masses.isotopes = isotopes;
  settings.masses.formulas = &Formulas();
  std::string text;
  oracle::Atoms atoms;
  bool weighable = true;  // the twin has a formula for it
  const std::uint8_t mode = data[0] % (1 + std::size(kKinds));
  if (mode == 0) {
    // Elements of elements.txt with their counts: a symbol may come again.
    settings.kind = MoleculeKind::Formula;
    const std::vector<std::string>& symbols = oracle::ElementSymbols(kShare);
    for (std::size_t i = 2; i + 1 < size && i < 2 + 2 * 6; i += 2) {
      const std::string& symbol = symbols[data[i] % symbols.size()];
      // A count of two digits at most, as formulas are written.
      const std::int64_t count = 1 + data[i + 1] % 99;
      text += symbol + std::to_string(count);
      atoms[symbol] += count;
    }
    if (text.empty()) return 0;
  } else {
    const Kind& kind = kKinds[mode - 1];
    settings.kind = kind.kind;
    settings.strandType = kind.strandType;
    const std::string_view codes = kind.codes;
    for (std::size_t i = 2; i < size && i < 2 + 60; ++i) {
      // The uncertain code for one byte in sixteen.
      const std::size_t known = codes.size() - 1;
      text += data[i] >= 240 ? codes[known] : codes[data[i] % known];
    }
    if (text.empty()) return 0;
    const std::optional<oracle::Atoms> sequence = oracle::SequenceAtoms(kind.molecule, text, kShare);
    weighable = sequence.has_value();
    if (sequence) atoms = *sequence;
  }

  ponderon::TBatchProgress progress;
  std::vector<ponderon::TBatchRow> rows;
  ponderon::RunBatch({{ponderon::TBatchInput::Source::Text, text}}, settings, Tables(), progress,
                     [&](ponderon::TBatchRow&& row) { rows.push_back(std::move(row)); });
  FUZZ_CHECK_EQUAL(rows.size(), 1u);
  const ponderon::TRowMasses& masses = rows[0].Masses();
  if (!weighable) {
    // An uncertain code: the weighing fails, or its masses do, with a reason.
    FUZZ_CHECK(rows[0].failed || (std::isnan(masses.monoisotopic) && !masses.message.empty()));
    return 0;
  }
  FUZZ_CHECK(!rows[0].failed);
  CheckMasses(masses, atoms, isotopes);
  return 0;
}
