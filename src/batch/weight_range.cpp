#include "batch/weight_range.h"

#include <array>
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

// A code's weight if uncertain codes are let through: 0 marks one.
bool IsUncertain(const TPonderons& table, TableKey key, std::string_view code) {
  return LookUpWeight(table, key, code, false) == kNotFound && LookUpWeight(table, key, code, true) == 0.0;
}

// The lightest and heaviest meaning of `code` that the table weighs; false
// when it has none.
bool Extremes(const TPonderons& table, TableKey key, const std::vector<std::string_view>& meanings,
              std::string_view& lightest, std::string_view& heaviest) {
  double low = 0.0, high = 0.0;
  bool found = false;
  for (const std::string_view meaning : meanings) {
    const double w = LookUpWeight(table, key, meaning, false);
    if (w == kNotFound) continue;
    if (!found || w < low) low = w, lightest = meaning;
    if (!found || w > high) high = w, heaviest = meaning;
    found = true;
  }
  return found;
}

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

TWeightRange NucleotideRange(const TStrandType& strand, const TNucleotide& record, const TPonderons& table,
                             const TOptions& options, double weight) {
  TWeightRange range;
  TNucleotide lightest, heaviest;
  lightest.Bases.assign(1, TBase{});
  heaviest.Bases.assign(1, TBase{});
  bool resolvable = true;
  for (int e = 1; e <= record.Count; ++e) {
    const TBase& entry = record.Bases[static_cast<std::size_t>(e)];
    const std::string_view code(&entry.Base, 1);
    if (!options.Uncertain || !IsUncertain(table, TableKey::Symbol, code)) {
      lightest.Bases.push_back(entry);
      heaviest.Bases.push_back(entry);
      continue;
    }
    range.uncertain += static_cast<std::uint64_t>(entry.Count);
    std::string_view low, high;
    if (!Extremes(table, TableKey::Symbol, NucleotideMeanings(entry.Base, strand.dna), low, high)) {
      resolvable = false;
      continue;
    }
    // An entry may repeat a base already counted: the weighing adds up each
    // entry on its own.
    lightest.Bases.push_back({low[0], entry.Count});
    heaviest.Bases.push_back({high[0], entry.Count});
  }
  if (range.uncertain == 0) {
    range.minWeight = range.maxWeight = weight;
    return range;
  }
  if (!resolvable) return range;
  lightest.Count = static_cast<int>(lightest.Bases.size()) - 1;
  heaviest.Count = static_cast<int>(heaviest.Bases.size()) - 1;
  TSilentSink silent;
  range.minWeight = NucleotideWeight(strand, lightest, table, options, silent).weight;
  range.maxWeight = NucleotideWeight(strand, heaviest, table, options, silent).weight;
  return range;
}

TWeightRange ProteinRange(const TCodeKind& codeKind, const TProtein& record, const TPonderons& table,
                          const TOptions& options, double weight) {
  TWeightRange range;
  const TableKey key = codeKind.Key();
  TProtein lightest, heaviest;
  lightest.AminoAcids.assign(1, TAminoAcid{});
  heaviest.AminoAcids.assign(1, TAminoAcid{});
  bool resolvable = true;
  for (int e = 1; e <= record.Count; ++e) {
    const TAminoAcid& entry = record.AminoAcids[static_cast<std::size_t>(e)];
    if (!options.Uncertain || !IsUncertain(table, key, entry.Code)) {
      lightest.AminoAcids.push_back(entry);
      heaviest.AminoAcids.push_back(entry);
      continue;
    }
    range.uncertain += static_cast<std::uint64_t>(entry.Count);
    std::string_view low, high;
    if (!Extremes(table, key, ProteinMeanings(entry.Code), low, high)) {
      resolvable = false;
      continue;
    }
    lightest.AminoAcids.push_back({std::string(low), entry.Count});
    heaviest.AminoAcids.push_back({std::string(high), entry.Count});
  }
  if (range.uncertain == 0) {
    range.minWeight = range.maxWeight = weight;
    return range;
  }
  if (!resolvable) return range;
  lightest.Count = static_cast<int>(lightest.AminoAcids.size()) - 1;
  heaviest.Count = static_cast<int>(heaviest.AminoAcids.size()) - 1;
  TSilentSink silent;
  range.minWeight = ProteinWeight(codeKind, lightest, table, options, silent).weight;
  range.maxWeight = ProteinWeight(codeKind, heaviest, table, options, silent).weight;
  return range;
}

}  // namespace ponderon
