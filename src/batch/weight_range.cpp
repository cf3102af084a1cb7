#include "batch/weight_range.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "data/table_weighing.h"

namespace ponderon {
namespace {

// Drops every message: the range weighs records the user never typed.
class TSilentSink final : public MessageSink {
public:
  void Show(const Message&) override {}
};

constexpr std::array<std::pair<char, std::string_view>, 11> kBaseMeanings = {{
    {'m', "ac"},
    {'r', "ag"},
    {'w', "at"},
    {'s', "cg"},
    {'y', "ct"},
    {'k', "gt"},
    {'v', "acg"},
    {'h', "act"},
    {'d', "agt"},
    {'b', "cgt"},
    {'n', "acgt"},
}};

constexpr std::string_view kTwenty = "ACDEFGHIKLMNPQRSTVWY";
constexpr std::array<std::string_view, 20> kTwentyCode3 = {"Ala", "Cys", "Asp", "Glu", "Phe", "Gly", "His",
                                                           "Ile", "Lys", "Leu", "Met", "Asn", "Pro", "Gln",
                                                           "Arg", "Ser", "Thr", "Val", "Trp", "Tyr"};

// The ranges are only asked for while uncertain codes are let through, and
// then the first row of a code decides: a weight of 0 marks an uncertain
// code even when a later row of the same code has a weight.
bool IsUncertain(const TPonderons& table, TableKey key, std::string_view code) {
  return LookUpWeight(table, key, code, true) == 0.0;
}

// The weight a meaning gets in that weighing; nothing when the table has no
// row for it or it is uncertain itself.
std::optional<double> MeaningWeight(const TPonderons& table, TableKey key, std::string_view meaning) {
  const double w = LookUpWeight(table, key, meaning, true);
  if (w == kNotFound || w == 0.0) return std::nullopt;
  return w;
}

void SetBounds(TWeightRange& range, const TWeightSum& lightest, const TWeightSum& heaviest) {
  range.minWeight = lightest.weight;
  range.exactMin = lightest.exact;
  range.maxWeight = heaviest.weight;
  range.exactMax = heaviest.exact;
}

// The lightest and heaviest of `meanings` by `weightOf` (nothing for a
// meaning that cannot be weighed); false when none can.
template <typename WeightOf>
bool Extremes(const std::vector<std::string_view>& meanings, WeightOf weightOf, std::string_view& lightest,
              std::string_view& heaviest) {
  double low = 0.0, high = 0.0;
  bool found = false;
  for (const std::string_view meaning : meanings) {
    const std::optional<double> w = weightOf(meaning);
    if (!w) continue;
    if (!found || *w < low) low = *w, lightest = meaning;
    if (!found || *w > high) high = *w, heaviest = meaning;
    found = true;
  }
  return found;
}

// The lightest and the heaviest record a nucleotide's uncertain codes can
// stand for, built entry by entry. An entry may repeat a base already
// counted: the weighing adds up each entry on its own.
class TNucleotideExtremes {
public:
  TNucleotideExtremes(const TStrandType& strand, const TPonderons& table)
      : kind_(strand.kind), withT_(!strand.rna), table_(table) {
    lightest_.Bases.assign(1, TBase{});
    heaviest_.Bases.assign(1, TBase{});
  }

  void Keep(const TBase& entry) {
    lightest_.Bases.push_back(entry);
    heaviest_.Bases.push_back(entry);
  }

  // `count` occurrences of `code`, each free to stand for any of its
  // meanings.
  void AddSingles(char code, int count) {
    std::string_view low, high;
    const auto weightOf = [&](std::string_view m) { return MeaningWeight(table_, TableKey::Symbol, m); };
    if (!Extremes(NucleotideMeanings(code, withT_), weightOf, low, high)) {
      resolvable_ = false;
      return;
    }
    lightest_.Bases.push_back({low[0], count});
    heaviest_.Bases.push_back({high[0], count});
  }

  // `count` base pairs of `code` with its complement, both uncertain: a pair
  // holds a meaning of `code` and the complement of that meaning.
  void AddPairs(char code, int count) {
    std::string_view low, high;
    const auto weightOf = [&](std::string_view m) -> std::optional<double> {
      const std::string partner = ComplementSequence(kind_, m);
      const std::optional<double> own = MeaningWeight(table_, TableKey::Symbol, m);
      const std::optional<double> other =
          partner.empty() ? std::nullopt : MeaningWeight(table_, TableKey::Symbol, partner);
      if (!own || !other) return std::nullopt;
      return *own + *other;
    };
    if (!Extremes(NucleotideMeanings(code, withT_), weightOf, low, high)) {
      resolvable_ = false;
      return;
    }
    for (const auto& [record, meaning] : {std::pair{&lightest_, low}, std::pair{&heaviest_, high}}) {
      record->Bases.push_back({meaning[0], count});
      record->Bases.push_back({ComplementSequence(kind_, meaning)[0], count});
    }
  }

  // The partner code of `code` in the other strand; '\0' when it has none.
  char Partner(char code) const {
    const std::string partner = ComplementSequence(kind_, std::string_view(&code, 1));
    return partner.empty() ? '\0' : partner[0];
  }

  bool Resolvable() const { return resolvable_; }
  TNucleotide& Lightest() { return Finished(lightest_); }
  TNucleotide& Heaviest() { return Finished(heaviest_); }

private:
  static TNucleotide& Finished(TNucleotide& record) {
    record.Count = static_cast<int>(record.Bases.size()) - 1;
    return record;
  }

  std::string_view kind_;
  // Meanings are written in the letters of the complement: u in an RNA
  // strand, t in any other, so that the partner of a meaning's partner is
  // the meaning again.
  bool withT_;
  const TPonderons& table_;
  TNucleotide lightest_, heaviest_;
  bool resolvable_ = true;
};

}  // namespace

std::vector<std::string_view> NucleotideMeanings(char code, bool dna) {
  static constexpr std::string_view kSingle[] = {"a", "c", "g", "t", "u"};
  for (const auto& [ambiguous, bases] : kBaseMeanings) {
    if (ambiguous != code) continue;
    std::vector<std::string_view> meanings;
    for (const char base : bases) {
      const char b = base == 't' && !dna ? 'u' : base;
      for (const std::string_view single : kSingle)
        if (single[0] == b) meanings.push_back(single);
    }
    return meanings;
  }
  return {};
}

std::vector<std::string_view> ProteinMeanings(std::string_view code) {
  static const std::vector<std::string_view> kOneLetter = [] {
    std::vector<std::string_view> all;
    for (std::size_t k = 0; k < kTwenty.size(); ++k) all.push_back(kTwenty.substr(k, 1));
    return all;
  }();
  if (code == "B") return {"D", "N"};
  if (code == "Z") return {"E", "Q"};
  if (code == "J") return {"I", "L"};
  if (code == "X") return kOneLetter;
  if (code == "Asx") return {"Asp", "Asn"};
  if (code == "Glx") return {"Glu", "Gln"};
  if (code == "Xle") return {"Ile", "Leu"};
  if (code == "Xaa") return {kTwentyCode3.begin(), kTwentyCode3.end()};
  return {};
}

// A double strand is counted as both strands merged, so an uncertain code
// and its partner cannot be resolved one entry at a time (an n and the n
// across from it would both become the heaviest base). Each occurrence in
// one strand faces its complement in the other: the merged counts of a code
// and of its complement are equal, and a code that is its own complement (s,
// w, n) faces itself, so half its count are pairs. Where both members of a
// pair are uncertain, the pair is resolved as a whole, to a base and its
// complement; an uncertain code across from a code the table weighs stands
// for its meanings alone.
TWeightRange NucleotideRange(const TStrandType& strand, const TNucleotide& record, const TPonderons& table,
                             const TOptions& options, double weight, const TExactSum& exact) {
  TWeightRange range;
  const std::size_t entries = static_cast<std::size_t>(record.Count) + 1;
  std::vector<bool> uncertain(entries, false);
  std::array<std::size_t, 256> entryOf{};
  for (std::size_t e = 1; e < entries; ++e) {
    const TBase& entry = record.Bases[e];
    entryOf[static_cast<unsigned char>(entry.Base)] = e;
    uncertain[e] =
        options.Uncertain && IsUncertain(table, TableKey::Symbol, std::string_view(&entry.Base, 1));
    if (uncertain[e]) range.uncertain += static_cast<std::uint64_t>(entry.Count);
  }
  if (range.uncertain == 0) {
    range.minWeight = range.maxWeight = weight;
    range.exactMin = range.exactMax = exact;
    return range;
  }

  TNucleotideExtremes extremes(strand, table);
  std::vector<int> paired(entries, 0);  // occurrences already resolved with their partner
  for (std::size_t e = 1; e < entries; ++e) {
    const TBase& entry = record.Bases[e];
    if (!uncertain[e]) {
      extremes.Keep(entry);
      continue;
    }
    int single = entry.Count - paired[e];
    const char partner = strand.doubleStrand ? extremes.Partner(entry.Base) : '\0';
    const std::size_t p = partner == '\0' ? 0 : entryOf[static_cast<unsigned char>(partner)];
    int pairs = 0;
    if (p == e) {
      pairs = single / 2;
      single -= 2 * pairs;
    } else if (p != 0 && uncertain[p]) {
      pairs = std::min(single, record.Bases[p].Count - paired[p]);
      paired[p] += pairs;
      single -= pairs;
    }
    if (pairs > 0) extremes.AddPairs(entry.Base, pairs);
    if (single > 0) extremes.AddSingles(entry.Base, single);
  }
  if (!extremes.Resolvable()) return range;
  TSilentSink silent;
  SetBounds(range, NucleotideWeight(strand, extremes.Lightest(), table, options, silent),
            NucleotideWeight(strand, extremes.Heaviest(), table, options, silent));
  return range;
}

TWeightRange ProteinRange(const TCodeKind& codeKind, const TProtein& record, const TPonderons& table,
                          const TOptions& options, double weight, const TExactSum& exact) {
  TWeightRange range;
  const TableKey key = codeKind.Key();
  TProtein lightest, heaviest;
  lightest.AminoAcids.assign(1, TAminoAcid{});
  heaviest.AminoAcids.assign(1, TAminoAcid{});
  bool resolvable = true;
  const auto weightOf = [&](std::string_view meaning) { return MeaningWeight(table, key, meaning); };
  for (int e = 1; e <= record.Count; ++e) {
    const TAminoAcid& entry = record.AminoAcids[static_cast<std::size_t>(e)];
    if (!options.Uncertain || !IsUncertain(table, key, entry.Code)) {
      lightest.AminoAcids.push_back(entry);
      heaviest.AminoAcids.push_back(entry);
      continue;
    }
    range.uncertain += static_cast<std::uint64_t>(entry.Count);
    std::string_view low, high;
    if (!Extremes(ProteinMeanings(entry.Code), weightOf, low, high)) {
      resolvable = false;
      continue;
    }
    lightest.AminoAcids.push_back({std::string(low), entry.Count});
    heaviest.AminoAcids.push_back({std::string(high), entry.Count});
  }
  if (range.uncertain == 0) {
    range.minWeight = range.maxWeight = weight;
    range.exactMin = range.exactMax = exact;
    return range;
  }
  if (!resolvable) return range;
  lightest.Count = static_cast<int>(lightest.AminoAcids.size()) - 1;
  heaviest.Count = static_cast<int>(heaviest.AminoAcids.size()) - 1;
  TSilentSink silent;
  SetBounds(range, ProteinWeight(codeKind, lightest, table, options, silent),
            ProteinWeight(codeKind, heaviest, table, options, silent));
  return range;
}

}  // namespace ponderon
