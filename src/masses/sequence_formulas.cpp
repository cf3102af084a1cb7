#include "masses/sequence_formulas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "data/table_weighing.h"
#include "nucleotide/nucleotide_counter.h"

namespace ponderon {

namespace {

// How the messages name a kind of residue and its two files.
struct TResidueWords {
  const char* residue;      // "amino acid", "base"
  const char* weightFile;   // "aa.txt"
  const char* formulaFile;  // "aa_formulas.txt"
};

constexpr TResidueWords kAminoAcidWords{"amino acid", "aa.txt", "aa_formulas.txt"};
constexpr TResidueWords kDnaWords{"base", "dna.txt", "dna_formulas.txt"};
constexpr TResidueWords kRnaWords{"base", "rna.txt", "rna_formulas.txt"};

// Three decimals, "." as decimal point whatever the locale.
std::string Decimal3(double value) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 3);
  return std::string(buffer.data(), result.ptr);
}

std::string Refused(const TResidueWords& words, std::string_view code) {
  return "No elemental formula for " + std::string(words.residue) + " " + std::string(code) + ": ";
}

const TFormulaRow* FindRow(const TFormulaRows& rows, TableKey key, std::string_view code) {
  for (const TFormulaRow& row : rows)
    if ((key == TableKey::Symbol ? row.Symbol : row.Code3) == code) return &row;
  return nullptr;
}

// The weight of a row's formula with elements.txt's weights; empty, with the
// symbol the element table lacks, when there is none.
std::optional<double> FormulaWeightOf(const TFormulaRow& row, const TPonderons& elements,
                                      std::string& missing) {
  double weight = 0.0;
  for (const TAtomCount& atom : row.Atoms) {
    const double w = LookUpWeight(elements, TableKey::Symbol, atom.Symbol, true);
    if (w == kNotFound) {
      missing = atom.Symbol;
      return std::nullopt;
    }
    weight += static_cast<double>(atom.Count) * w;
  }
  return weight;
}

// Why a code has no formula; empty when it has one (then `row` is it).
std::string Refusal(const TPonderons& weights, TableKey key, const TFormulaRows& formulas,
                    const TPonderons& elements, const TResidueWords& words, std::string_view code,
                    const TFormulaRow*& row) {
  row = nullptr;
  const double weight = LookUpWeight(weights, key, code, false);
  if (weight == kNotFound) {
    if (LookUpWeight(weights, key, code, true) == 0.0)
      return Refused(words, code) + "it is an uncertain code";
    return Refused(words, code) + words.weightFile + " has no weight for it";
  }
  row = FindRow(formulas, key, code);
  if (row == nullptr) return Refused(words, code) + words.formulaFile + " has no row for it";
  std::string missing;
  const std::optional<double> formulaWeight = FormulaWeightOf(*row, elements, missing);
  if (!formulaWeight) return Refused(words, code) + "elements.txt has no element " + missing;
  if (!(std::fabs(*formulaWeight - weight) <= kResidueWeightTolerance))
    return Refused(words, code) + "its weight in " + words.weightFile + ", " + Decimal3(weight) +
           ", is not that of its formula " + row->Text + ", " + Decimal3(*formulaWeight);
  return {};
}

TOutcome<TFormula> Together(const TFormula& a, const TFormula& b) {
  TFormulaSum sum;
  sum.Add(a);
  if (!sum.Add(b)) return TOutcome<TFormula>::Failed(kTooManyAtomsMessage);
  return sum.Result();
}

// The second strand's counts: each base's partner, in the order of the first
// strand's entries, partners that meet twice (t and u both pair with a)
// counted together.
TCodeTallies PairedTallies(const TCodeTallies& firstStrand, bool isDna) {
  const TByteMap complement = ComplementMap(isDna ? "DNA" : "RNA");
  TCodeTallies paired;
  for (const TCodeTally& tally : firstStrand) {
    if (tally.Code.size() != 1) continue;
    const unsigned char partner = complement[static_cast<unsigned char>(tally.Code[0])];
    if (partner == 0) continue;
    const std::string code(1, static_cast<char>(partner));
    auto it = std::find_if(paired.begin(), paired.end(), [&](const TCodeTally& t) { return t.Code == code; });
    if (it == paired.end())
      paired.push_back({code, tally.Count});
    else if (__builtin_add_overflow(it->Count, tally.Count, &it->Count))
      it->Count = std::numeric_limits<std::uint64_t>::max();  // refused as too many atoms
  }
  return paired;
}

// Every code of the weight table and of the formula file, each once.
std::vector<std::string> CodesOf(const TPonderons& weights, TableKey key, const TFormulaRows& formulas) {
  std::vector<std::string> codes;
  auto add = [&](const std::string& code) {
    if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  };
  for (const TPonderon& row : weights) add(key == TableKey::Symbol ? row.Symbol : row.Code3);
  for (const TFormulaRow& row : formulas) add(key == TableKey::Symbol ? row.Symbol : row.Code3);
  return codes;
}

}  // namespace

TResidueFormulas::TSlotCounts TResidueFormulas::Slots(const std::vector<TAtomCount>& atoms) {
  TSlotCounts slots;
  for (const TAtomCount& atom : atoms) {
    auto it = std::find(symbols_.begin(), symbols_.end(), atom.Symbol);
    if (it == symbols_.end()) it = symbols_.insert(symbols_.end(), atom.Symbol);
    slots.emplace_back(static_cast<std::size_t>(it - symbols_.begin()), atom.Count);
  }
  return slots;
}

void TResidueFormulas::AddEntry(const std::string& code, const std::vector<TAtomCount>* atoms,
                                std::string refusal) {
  entries_.push_back({ShortKey(code), code, atoms ? Slots(*atoms) : TSlotCounts{}, std::move(refusal)});
}

TResidueFormulas TResidueFormulas::ForProteins(const TCodeKind& codeKind, const TPonderons& AminoAcidTable,
                                               const TPonderons& ElementTable,
                                               const TFormulaTables& formulas) {
  TResidueFormulas r;
  r.kind_ = Kind::Protein;
  r.residueWords_ = kAminoAcidWords.residue;
  r.weightFile_ = kAminoAcidWords.weightFile;
  const TableKey key = codeKind.Key();
  for (const std::string& code : CodesOf(AminoAcidTable, key, formulas.AminoAcids)) {
    const TFormulaRow* row = nullptr;
    std::string refusal =
        Refusal(AminoAcidTable, key, formulas.AminoAcids, ElementTable, kAminoAcidWords, code, row);
    const std::vector<TAtomCount>* atoms = refusal.empty() ? &row->Atoms : nullptr;
    r.AddEntry(code, atoms, std::move(refusal));
  }
  if (const TFormulaRow* ends = FindRow(formulas.EndGroups, TableKey::Code3, kProteinChainEnds))
    r.ends_ = r.Slots(ends->Atoms);
  else
    r.endsRefusal_ = "No elemental formula for the ends of a protein chain: end_groups.txt has no row AA";
  r.SetHillOrders();
  return r;
}

TResidueFormulas TResidueFormulas::ForNucleotides(bool isDna, const TPonderons& baseTable,
                                                  const TPonderons& ElementTable,
                                                  const TFormulaTables& formulas, const TStrandEnds& ends) {
  TResidueFormulas r;
  r.kind_ = isDna ? Kind::Dna : Kind::Rna;
  const TResidueWords& words = isDna ? kDnaWords : kRnaWords;
  const TFormulaRows& rows = isDna ? formulas.Dna : formulas.Rna;
  r.residueWords_ = words.residue;
  r.weightFile_ = words.weightFile;
  for (const std::string& code : CodesOf(baseTable, TableKey::Symbol, rows)) {
    const TFormulaRow* row = nullptr;
    std::string refusal = Refusal(baseTable, TableKey::Symbol, rows, ElementTable, words, code, row);
    const std::vector<TAtomCount>* atoms = refusal.empty() ? &row->Atoms : nullptr;
    r.AddEntry(code, atoms, std::move(refusal));
  }
  const TOutcome<std::vector<TAtomCount>> endAtoms = StrandEndAtoms(formulas.EndGroups, isDna, ends);
  if (endAtoms)
    r.ends_ = r.Slots(*endAtoms);
  else
    r.endsRefusal_ = endAtoms.message;
  r.SetHillOrders();
  return r;
}

std::string TResidueFormulas::UnknownRefusal(std::string_view code) const {
  return "No elemental formula for " + std::string(residueWords_) + " " + std::string(code) + ": " +
         weightFile_ + " has no weight for it";
}

void TResidueFormulas::SetHillOrders() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].code.size() == 1 && i < 0x7FFF)
      oneByte_[static_cast<unsigned char>(entries_[i].code[0])] = static_cast<std::int16_t>(i + 1);
  for (bool carbon : {true, false}) {
    std::vector<std::size_t>& order = carbon ? hillWithCarbon_ : hillWithoutCarbon_;
    for (std::size_t slot = 0; slot < symbols_.size(); ++slot) order.push_back(slot);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return HillBefore(symbols_[a], symbols_[b], carbon); });
  }
  SetFastRows();
}

const TResidueFormulas::Entry* TResidueFormulas::Find(std::string_view code) const {
  if (code.size() == 1) {
    const std::int16_t index = oneByte_[static_cast<unsigned char>(code[0])];
    return index == 0 ? nullptr : &entries_[static_cast<std::size_t>(index - 1)];
  }
  const std::uint32_t key = ShortKey(code);
  for (const Entry& entry : entries_)
    if (entry.key == key && (key != kLongKey || entry.code == code)) return &entry;
  return nullptr;
}

TOutcome<TFormula> TResidueFormulas::FormulaOf(const std::vector<std::int64_t>& counts) const {
  std::size_t present = 0;
  bool carbon = false;
  for (std::size_t slot = 0; slot < counts.size(); ++slot) {
    if (counts[slot] < 0)
      return TOutcome<TFormula>::Failed("The formula would hold " + std::to_string(counts[slot]) +
                                        " atoms of " + symbols_[slot]);
    present += counts[slot] != 0;
    carbon = carbon || (counts[slot] != 0 && symbols_[slot] == "C");
  }
  TFormula formula;
  formula.Atoms.reserve(present);
  for (std::size_t slot : carbon ? hillWithCarbon_ : hillWithoutCarbon_)
    if (counts[slot] != 0) formula.Atoms.push_back({symbols_[slot], counts[slot]});
  return TOutcome<TFormula>::Of(std::move(formula));
}

bool TResidueFormulas::AddAtoms(const TSlotCounts& atoms, std::int64_t times,
                                std::vector<std::int64_t>& counts) const {
  for (const auto& [slot, n] : atoms) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(n, times, &product) ||
        __builtin_add_overflow(counts[slot], product, &counts[slot]))
      return false;
  }
  return true;
}

std::string TResidueFormulas::AddCode(std::string_view code, std::uint64_t count,
                                      std::vector<std::int64_t>& counts) const {
  const Entry* entry = Find(code);
  if (entry == nullptr) return UnknownRefusal(code);
  if (!entry->refusal.empty()) return entry->refusal;
  if (count > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
      !AddAtoms(entry->atoms, static_cast<std::int64_t>(count), counts))
    return kTooManyAtomsMessage;
  return {};
}

TOutcome<TResidueFormulas::TSums> TResidueFormulas::Sums(const TCodeTallies& tallies) const {
  using Result = TOutcome<TSums>;
  if (tallies.empty()) return Result::Failed("The sequence has no residues");
  std::vector<std::int64_t> counts(symbols_.size(), 0);
  for (const TCodeTally& tally : tallies)
    if (std::string why = AddCode(tally.Code, tally.Count, counts); !why.empty()) return Result::Failed(why);
  TOutcome<TFormula> residues = FormulaOf(counts);
  if (!residues) return Result::Failed(residues.message);
  if (!endsRefusal_.empty()) return Result::Failed(endsRefusal_);
  if (!AddAtoms(ends_, 1, counts)) return Result::Failed(kTooManyAtomsMessage);
  TOutcome<TFormula> withEnds = FormulaOf(counts);
  if (!withEnds) return Result::Failed(withEnds.message);
  return Result::Of({std::move(*residues.value), std::move(*withEnds.value)});
}

template <typename Entries, typename CodeOf>
TOutcome<TFormula> TResidueFormulas::EntriesWithEnds(int count, const Entries& entries, CodeOf codeOf) const {
  using Result = TOutcome<TFormula>;
  if (count <= 0) return Result::Failed("The sequence has no residues");
  std::vector<std::int64_t> counts(symbols_.size(), 0);
  for (int e = 1; e <= count; ++e) {
    const auto& entry = entries[static_cast<std::size_t>(e)];
    const std::string why = AddCode(codeOf(entry), static_cast<std::uint64_t>(entry.Count), counts);
    if (!why.empty()) return Result::Failed(why);
  }
  // As Sums: counts below 0 (a residue formula that takes atoms away) are
  // refused before the ends are added.
  if (std::any_of(counts.begin(), counts.end(), [](std::int64_t n) { return n < 0; }))
    return FormulaOf(counts);
  if (!endsRefusal_.empty()) return Result::Failed(endsRefusal_);
  if (!AddAtoms(ends_, 1, counts)) return Result::Failed(kTooManyAtomsMessage);
  return FormulaOf(counts);
}

TOutcome<TFormula> TResidueFormulas::WithEnds(const TProtein& protein) const {
  return EntriesWithEnds(protein.Count, protein.AminoAcids,
                         [](const TAminoAcid& a) { return std::string_view(a.Code); });
}

TOutcome<TFormula> TResidueFormulas::WithEnds(const TNucleotide& strand) const {
  return EntriesWithEnds(strand.Count, strand.Bases,
                         [](const TBase& b) { return std::string_view(&b.Base, 1); });
}

TCodeTallies TalliesOf(const TNucleotide& nucleotide) {
  TCodeTallies tallies;
  tallies.reserve(static_cast<std::size_t>(std::max(nucleotide.Count, 0)));
  for (int e = 1; e <= nucleotide.Count; ++e) {
    const TBase& base = nucleotide.Bases[static_cast<std::size_t>(e)];
    tallies.push_back({std::string(1, base.Base), static_cast<std::uint64_t>(base.Count)});
  }
  return tallies;
}

TCodeTallies TalliesOf(const TProtein& protein) {
  TCodeTallies tallies;
  tallies.reserve(static_cast<std::size_t>(std::max(protein.Count, 0)));
  for (int e = 1; e <= protein.Count; ++e) {
    const TAminoAcid& aminoAcid = protein.AminoAcids[static_cast<std::size_t>(e)];
    tallies.push_back({aminoAcid.Code, static_cast<std::uint64_t>(aminoAcid.Count)});
  }
  return tallies;
}

TOutcome<TProteinFormulas> ProteinFormulas(const TResidueFormulas& residues, const TCodeTallies& tallies) {
  TOutcome<TResidueFormulas::TSums> sums = residues.Sums(tallies);
  if (!sums) return TOutcome<TProteinFormulas>::Failed(sums.message);
  return TOutcome<TProteinFormulas>::Of({std::move(sums.value->residues), std::move(sums.value->withEnds)});
}

TOutcome<TProteinFormulas> ProteinFormulas(const TCodeKind& codeKind, const TProtein& protein,
                                           const TPonderons& AminoAcidTable, const TPonderons& ElementTable,
                                           const TFormulaTables& formulas) {
  return ProteinFormulas(TResidueFormulas::ForProteins(codeKind, AminoAcidTable, ElementTable, formulas),
                         TalliesOf(protein));
}

TOutcome<TOligoFormulas> NucleotideFormulas(const TResidueFormulas& residues, const TCodeTallies& firstStrand,
                                            bool doubleStrand) {
  using Result = TOutcome<TOligoFormulas>;
  const TOutcome<TResidueFormulas::TSums> first = residues.Sums(firstStrand);
  if (!first) return Result::Failed(first.message);
  TOligoFormulas oligo{first->withEnds, std::nullopt, std::nullopt};
  if (!doubleStrand) return Result::Of(std::move(oligo));

  const bool isDna = residues.kind() == TResidueFormulas::Kind::Dna;
  const TOutcome<TResidueFormulas::TSums> second = residues.Sums(PairedTallies(firstStrand, isDna));
  if (!second) return Result::Failed(second.message);
  const TOutcome<TFormula> both = Together(first->withEnds, second->withEnds);
  if (!both) return Result::Failed(both.message);
  oligo.SecondStrand = second->withEnds;
  oligo.Duplex = *both;
  return Result::Of(std::move(oligo));
}

TOutcome<TOligoFormulas> NucleotideFormulas(const TNucleotide& firstStrand, bool isDna, bool doubleStrand,
                                            const TPonderons& baseTable, const TPonderons& ElementTable,
                                            const TFormulaTables& formulas, const TStrandEnds& ends) {
  return NucleotideFormulas(TResidueFormulas::ForNucleotides(isDna, baseTable, ElementTable, formulas, ends),
                            TalliesOf(firstStrand), doubleStrand);
}

}  // namespace ponderon
