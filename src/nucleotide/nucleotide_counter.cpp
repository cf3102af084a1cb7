#include "nucleotide/nucleotide_counter.h"

#include <algorithm>

#include "common/ascii.h"
#include "nucleotide/nucleotide.h"

namespace ponderon {

TByteMap ComplementMap(std::string_view kind) {
  TByteMap map{};
  const bool rna = kind == "RNA";
  for (std::size_t k = 0; k < BaseCodes.size(); ++k) {
    char complement = BaseComplements[k];
    if (rna && complement == 't') complement = 'u';
    map[static_cast<unsigned char>(BaseCodes[k])] = static_cast<unsigned char>(complement);
  }
  return map;
}

TNucleotideCounter::TNucleotideCounter(const TStrandType& strand, const TOptions& options)
    : double_(strand.doubleStrand) {
  // Lower-casing and the t-to-u rule folded into one table and one pass.
  for (std::size_t b = 0; b < fold_.size(); ++b) fold_[b] = static_cast<unsigned char>(b);
  if (options.BaseUC) {
    for (char c = 'A'; c <= 'Z'; ++c)
      fold_[static_cast<unsigned char>(c)] = static_cast<unsigned char>(ToLower(c));
    folds_ = true;
  }
  if (options.Uracil && strand.rna) {
    for (auto& to : fold_)
      if (to == 't') to = 'u';
    folds_ = true;
  }
  if (double_) complement_ = ComplementMap(strand.kind);
}

void TNucleotideCounter::Add(char* data, std::size_t size) {
  auto* p = reinterpret_cast<unsigned char*>(data);
  if (folds_) {
    // Eight bytes a turn: a loop of one byte a turn runs a third slower or
    // not, depending on where its few instructions happen to lie.
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
      for (std::size_t k = 0; k < 8; ++k) p[i + k] = fold_[p[i + k]];
    for (; i < size; ++i) p[i] = fold_[p[i]];
  }
  strand_.Add(p, size);
}

bool TNucleotideCounter::Fill(TNucleotide& nucleotide) const {
  if (!double_) return FillStrand(nucleotide);
  // The second strand is a byte-for-byte image of the first, so its counts
  // and its order of first occurrence follow from the first strand's.
  TByteCounts counts = strand_.Totals();
  std::vector<unsigned char> order = strand_.Order();
  const TByteCounts& strand = strand_.Totals();
  std::array<bool, 256> present{};
  for (const unsigned char b : order) present[b] = true;
  for (const unsigned char b : strand_.Order()) {
    const unsigned char c = complement_[b];
    if (c == 0) continue;
    counts[c] += strand[b];
    if (!present[c]) {
      present[c] = true;
      order.push_back(c);
    }
  }
  return FillEntries(counts, order, nucleotide);
}

bool TNucleotideCounter::FillStrand(TNucleotide& nucleotide) const {
  return FillEntries(strand_.Totals(), strand_.Order(), nucleotide);
}

bool FillEntries(const TByteCounts& counts, const std::vector<unsigned char>& order,
                 TNucleotide& nucleotide) {
  const bool fits =
      std::all_of(order.begin(), order.end(), [&](unsigned char b) { return counts[b] <= kMaxCount; });
  // One allocation for the whole record.
  nucleotide.Count = 0;
  nucleotide.Bases.clear();
  nucleotide.Bases.reserve(fits ? order.size() + 1 : 1);
  nucleotide.Bases.emplace_back();
  if (!fits) return false;
  for (const unsigned char b : order)
    nucleotide.Bases.push_back({static_cast<char>(b), static_cast<int>(counts[b])});
  nucleotide.Count = static_cast<int>(order.size());
  return true;
}

}  // namespace ponderon
