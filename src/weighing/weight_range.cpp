#include "weighing/weight_range.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "data/table_weighing.h"

namespace ponderon {
namespace {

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
// The codes ProteinMeanings gives meanings to.
constexpr std::array<std::string_view, 8> kAmbiguousResidues = {"B",   "Z",   "J",   "X",
                                                                "Asx", "Glx", "Xle", "Xaa"};

// The row a meaning is weighed with, as the record of that meaning would be
// weighed; nothing when the table has no row for it or it is uncertain
// itself.
const TPonderon* MeaningRow(const TRowIndex& rows, std::string_view meaning) {
  const TPonderon* row = rows.Accepted(meaning, true);
  return row == nullptr || row->Weight == 0.0 ? nullptr : row;
}

// The lightest and heaviest of `meanings` by `weightOf` (nothing for a
// meaning that cannot be weighed); false when none can. Of meanings that
// weigh the same, the first is taken.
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

// The lightest and the heaviest weighing of a record's codes, term by term
// in the order the record of those codes would be weighed.
class TBounds {
public:
  void Add(const TPonderon* lightest, const TPonderon* heaviest, int count) {
    if (lightest == nullptr || heaviest == nullptr) {
      // A code that no row accepts: the weighing of that record ends in 0.
      invalid_ = true;
      return;
    }
    AddToSum(low_, count, lightest->Weight, lightest->ExactWeight);
    AddToSum(high_, count, heaviest->Weight, heaviest->ExactWeight);
  }
  void Unresolvable() { resolvable_ = false; }

  // The bounds as the weighings of the two records give them, `finish`
  // (the strands' ends, if any) settling each; NaN when a code has no
  // meaning.
  template <typename Finish>
  void Set(TWeightRange& range, Finish finish) {
    if (!resolvable_) return;
    for (TWeightSum* sum : {&low_, &high_}) {
      if (invalid_) *sum = TWeightSum{};
      finish(*sum);
    }
    range.minWeight = low_.weight;
    range.exactMin = low_.exact;
    range.maxWeight = high_.weight;
    range.exactMax = high_.exact;
  }

private:
  TWeightSum low_, high_;
  bool invalid_ = false;
  bool resolvable_ = true;
};

// The entries of a counted strand in their order, base and count, as a
// record holds them (from entry 1) or as the tallies it is filled from.
// Each count fits the record's 32 bits: a range follows a weighing that did.
struct TRecordEntries {
  const TNucleotide& record;
  std::size_t Size() const { return static_cast<std::size_t>(std::max(record.Count, 0)); }
  char Base(std::size_t e) const { return record.Bases[e + 1].Base; }
  int Count(std::size_t e) const { return record.Bases[e + 1].Count; }
};
struct TTallyEntries {
  const TBaseTallies& tallies;
  std::size_t Size() const { return tallies.size; }
  char Base(std::size_t e) const { return static_cast<char>(tallies.entries[e].base); }
  int Count(std::size_t e) const { return static_cast<int>(tallies.entries[e].count); }
};

// A double strand is counted as both strands merged: which occurrences of
// an uncertain base face an uncertain partner, entry by entry.
template <typename Entries>
class TPairing {
public:
  explicit TPairing(const Entries& entries) : entries_(entries) {
    for (std::size_t e = 0; e < entries.Size(); ++e)
      entryOf_[static_cast<unsigned char>(entries.Base(e))] = static_cast<std::uint32_t>(e + 1);
  }

  // Of the `single` occurrences of entry e, those that pair with `partner`
  // across: they are taken from `single` and returned.
  template <typename Uncertain>
  int Take(std::size_t e, char partner, Uncertain uncertain, int& single) {
    const auto b = static_cast<unsigned char>(entries_.Base(e));
    // Only the last entry of a base notes the occurrences already paired.
    if (entryOf_[b] == e + 1) single -= paired_[b];
    const auto pb = static_cast<unsigned char>(partner);
    const std::size_t p = partner == '\0' ? 0 : entryOf_[pb];
    int pairs = 0;
    if (p == e + 1) {
      pairs = single / 2;
      single -= 2 * pairs;
    } else if (p != 0 && uncertain(partner)) {
      pairs = std::min(single, entries_.Count(p - 1) - paired_[pb]);
      paired_[pb] += pairs;
      single -= pairs;
    }
    return pairs;
  }

private:
  const Entries& entries_;
  std::array<std::uint32_t, 256> entryOf_{};  // 1 + the last entry of each base
  std::array<int, 256> paired_{};             // occurrences of that entry already paired
};

TWeightRange Unranged(std::uint64_t uncertain, double weight, const TExactSum& exact) {
  TWeightRange range;
  range.uncertain = uncertain;
  range.minWeight = range.maxWeight = weight;
  range.exactMin = range.exactMax = exact;
  return range;
}

bool IsUncertain(const TNucleotideMeanings& meanings, const TOptions& options, char code) {
  return options.Uncertain && meanings.Uncertain(code);
}

// The terms of a nucleotide's bounds, entry by entry; `pairing` for a double
// strand. Returns the occurrences of uncertain codes.
template <typename Entries>
std::uint64_t AddBounds(const Entries& entries, const TNucleotideMeanings& meanings, const TOptions& options,
                        TPairing<Entries>* pairing, TBounds& bounds) {
  const auto uncertain = [&](char code) { return IsUncertain(meanings, options, code); };
  std::uint64_t occurrences = 0;
  for (std::size_t e = 0; e < entries.Size(); ++e) {
    const char base = entries.Base(e);
    if (!uncertain(base)) {
      const TPonderon* row = meanings.Rows().Accepted(std::string_view(&base, 1), options.Uncertain);
      bounds.Add(row, row, entries.Count(e));
      continue;
    }
    int single = entries.Count(e);
    occurrences += static_cast<std::uint64_t>(single);
    const int pairs = pairing != nullptr ? pairing->Take(e, meanings.Partner(base), uncertain, single) : 0;
    if (pairs > 0) {
      const TPairChoice pair = meanings.Pair(base);
      if (pair.meaning.low == nullptr) {
        bounds.Unresolvable();
      } else {
        bounds.Add(pair.meaning.low, pair.meaning.high, pairs);
        bounds.Add(pair.complement.low, pair.complement.high, pairs);
      }
    }
    if (single > 0) {
      const TMeaningChoice alone = meanings.Single(base);
      if (alone.low == nullptr)
        bounds.Unresolvable();
      else
        bounds.Add(alone.low, alone.high, single);
    }
  }
  return occurrences;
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
template <typename Entries>
TWeightRange StrandRange(const TStrandType& strand, const Entries& entries,
                         const TNucleotideMeanings& meanings, const TOptions& options, double weight,
                         const TExactSum& exact) {
  // The bounds are added up before the record is known to have uncertain
  // codes: the weighings that ask for a range mostly met some.
  TBounds bounds;
  std::uint64_t occurrences = 0;
  if (strand.doubleStrand) {
    TPairing<Entries> pairing(entries);
    occurrences = AddBounds(entries, meanings, options, &pairing, bounds);
  } else {
    occurrences = AddBounds<Entries>(entries, meanings, options, nullptr, bounds);
  }
  TWeightRange range = Unranged(occurrences, weight, exact);
  if (occurrences == 0) return range;
  range.minWeight = range.maxWeight = kNoWeight;
  range.exactMin = range.exactMax = {};
  bounds.Set(range, [&](TWeightSum& sum) { AddStrandEnds(strand, sum); });
  return range;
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

TNucleotideMeanings::TNucleotideMeanings(const TStrandType& strand, const TRowIndex& rows)
    : rows_(&rows), complement_(ComplementMap(strand.kind)) {
  // Meanings are written in the letters of the complement: u in an RNA
  // strand, t in any other, so that the partner of a meaning's partner is
  // the meaning again.
  const bool withT = !strand.rna;
  for (std::size_t b = 0; b < uncertain_.size(); ++b) {
    const char code = static_cast<char>(static_cast<unsigned char>(b));
    const TPonderon* row = rows.Accepted(std::string_view(&code, 1), true);
    uncertain_[b] = row != nullptr && row->Weight == 0.0;
  }
  const auto single = [&](std::string_view m) -> std::optional<double> {
    const TPonderon* row = MeaningRow(rows, m);
    return row != nullptr ? std::optional<double>(row->Weight) : std::nullopt;
  };
  for (const auto& entry : kBaseMeanings) {
    const char code = entry.first;
    const std::vector<std::string_view> meanings = NucleotideMeanings(code, withT);
    TMeaningChoice alone;
    std::string_view low, high;
    if (Extremes(meanings, single, low, high)) alone = {MeaningRow(rows, low), MeaningRow(rows, high)};
    TPairChoice paired;
    const auto pair = [&](std::string_view m) -> std::optional<double> {
      const std::string partner = ComplementSequence(strand.kind, m);
      const std::optional<double> own = single(m);
      const std::optional<double> other = partner.empty() ? std::nullopt : single(partner);
      if (!own || !other) return std::nullopt;
      return *own + *other;
    };
    if (Extremes(meanings, pair, low, high)) {
      paired.meaning = {MeaningRow(rows, low), MeaningRow(rows, high)};
      paired.complement = {MeaningRow(rows, ComplementSequence(strand.kind, low)),
                           MeaningRow(rows, ComplementSequence(strand.kind, high))};
    }
    singles_.push_back(alone);
    pairs_.push_back(paired);
    slot_[static_cast<unsigned char>(code)] = static_cast<unsigned char>(singles_.size());
  }
}

TMeaningChoice TNucleotideMeanings::Single(char code) const {
  const unsigned char slot = slot_[static_cast<unsigned char>(code)];
  return slot == 0 ? TMeaningChoice{} : singles_[slot - 1];
}

TPairChoice TNucleotideMeanings::Pair(char code) const {
  const unsigned char slot = slot_[static_cast<unsigned char>(code)];
  return slot == 0 ? TPairChoice{} : pairs_[slot - 1];
}

TProteinMeanings::TProteinMeanings(const TRowIndex& rows) : rows_(&rows) {
  const auto weightOf = [&](std::string_view m) -> std::optional<double> {
    const TPonderon* row = MeaningRow(rows, m);
    return row != nullptr ? std::optional<double>(row->Weight) : std::nullopt;
  };
  for (const std::string_view code : kAmbiguousResidues) {
    TMeaningChoice choice;
    std::string_view low, high;
    if (Extremes(ProteinMeanings(code), weightOf, low, high))
      choice = {MeaningRow(rows, low), MeaningRow(rows, high)};
    choices_.emplace_back(code, choice);
  }
}

bool TProteinMeanings::Uncertain(std::string_view code) const {
  const TPonderon* row = rows_->Accepted(code, true);
  return row != nullptr && row->Weight == 0.0;
}

TMeaningChoice TProteinMeanings::Choice(std::string_view code) const {
  for (const auto& [ambiguous, choice] : choices_)
    if (ambiguous == code) return choice;
  return {};
}

TWeightRange NucleotideRange(const TStrandType& strand, const TNucleotide& record,
                             const TNucleotideMeanings& meanings, const TOptions& options, double weight,
                             const TExactSum& exact) {
  return StrandRange(strand, TRecordEntries{record}, meanings, options, weight, exact);
}

TWeightRange NucleotideRange(const TStrandType& strand, const TBaseTallies& tallies,
                             const TNucleotideMeanings& meanings, const TOptions& options, double weight,
                             const TExactSum& exact) {
  return StrandRange(strand, TTallyEntries{tallies}, meanings, options, weight, exact);
}

TWeightRange NucleotideRange(const TStrandType& strand, const TNucleotide& record, const TPonderons& table,
                             const TOptions& options, double weight, const TExactSum& exact) {
  const TRowIndex rows(table, TableKey::Symbol);
  return NucleotideRange(strand, record, TNucleotideMeanings(strand, rows), options, weight, exact);
}

TWeightRange ProteinRange(const TProtein& record, const TProteinMeanings& meanings, const TOptions& options,
                          double weight, const TExactSum& exact) {
  const auto uncertain = [&](const std::string& code) {
    return options.Uncertain && meanings.Uncertain(code);
  };
  std::uint64_t occurrences = 0;
  for (int e = 1; e <= record.Count; ++e) {
    const TAminoAcid& entry = record.AminoAcids[static_cast<std::size_t>(e)];
    if (uncertain(entry.Code)) occurrences += static_cast<std::uint64_t>(entry.Count);
  }
  TWeightRange range = Unranged(occurrences, weight, exact);
  if (occurrences == 0) return range;
  range.minWeight = range.maxWeight = kNoWeight;
  range.exactMin = range.exactMax = {};

  TBounds bounds;
  for (int e = 1; e <= record.Count; ++e) {
    const TAminoAcid& entry = record.AminoAcids[static_cast<std::size_t>(e)];
    if (!uncertain(entry.Code)) {
      const TPonderon* row = meanings.Rows().Accepted(entry.Code, options.Uncertain);
      bounds.Add(row, row, entry.Count);
      continue;
    }
    const TMeaningChoice choice = meanings.Choice(entry.Code);
    if (choice.low == nullptr)
      bounds.Unresolvable();
    else
      bounds.Add(choice.low, choice.high, entry.Count);
  }
  bounds.Set(range, [](TWeightSum& sum) { SettleSum(sum); });
  return range;
}

TWeightRange ProteinRange(const TCodeKind& codeKind, const TProtein& record, const TPonderons& table,
                          const TOptions& options, double weight, const TExactSum& exact) {
  const TRowIndex rows(table, codeKind.Key());
  return ProteinRange(record, TProteinMeanings(rows), options, weight, exact);
}

}  // namespace ponderon
