#include "nucleotide/nucleotide_counter.h"

#include <algorithm>
#include <span>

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
  Count(data, size);
}

namespace {

// Adds `count` occurrences of `base` to its entry, made at the end when the
// base has none yet. A strand
// holds a few distinct bases (at most the 52 letters once scanned): a
// search of them costs less than a table of all 256 cleared.
void AddTo(TBaseTallies& tallies, unsigned char base, std::uint64_t count) {
  for (std::size_t k = 0; k < tallies.size; ++k) {
    if (tallies.entries[k].base == base) {
      tallies.entries[k].count += count;
      return;
    }
  }
  tallies.entries[tallies.size++] = {base, count};
}

}  // namespace

void TNucleotideCounter::TallyStrand(TBaseTallies& tallies) const {
  tallies.size = 0;
  // The bytes as counted, folded: a folded base first occurs where the
  // first of the bytes that fold to it does. Bytes that all fold to
  // themselves (a strand in small letters) are their own entries.
  const std::span<const unsigned char> order = strand_.Order();
  for (const unsigned char b : order) {
    if (folds_ && fold_[b] != b) {
      tallies.size = 0;
      for (const unsigned char c : order) AddTo(tallies, fold_[c], strand_.Totals()[c]);
      return;
    }
    tallies.entries[tallies.size++] = {b, strand_.Totals()[b]};
  }
}

void TNucleotideCounter::Tally(TBaseTallies& tallies) const {
  TallyStrand(tallies);
  if (!double_) return;
  // The second strand is a byte-for-byte image of the first, so its counts
  // and its order of first occurrence follow from the first strand's.
  const std::size_t strandSize = tallies.size;
  std::array<TBaseTally, 256> strand;
  std::copy_n(tallies.entries.begin(), strandSize, strand.begin());
  for (std::size_t k = 0; k < strandSize; ++k)
    if (const unsigned char c = complement_[strand[k].base]; c != 0) AddTo(tallies, c, strand[k].count);
}

bool TNucleotideCounter::Fill(TNucleotide& nucleotide) const {
  TBaseTallies tallies;
  Tally(tallies);
  return FillEntries(tallies, nucleotide);
}

bool TNucleotideCounter::FillStrand(TNucleotide& nucleotide) const {
  TBaseTallies tallies;
  TallyStrand(tallies);
  return FillEntries(tallies, nucleotide);
}

bool FillEntries(const TBaseTallies& tallies, TNucleotide& nucleotide) {
  // Written over the blocks of the record before, if any.
  nucleotide.Bases.resize(tallies.size + 1);
  nucleotide.Bases[0] = TBase{};
  bool fits = true;
  for (std::size_t k = 0; k < tallies.size; ++k) {
    const TBaseTally& tally = tallies.entries[k];
    fits = fits && tally.count <= kMaxCount;
    nucleotide.Bases[k + 1] = {static_cast<char>(tally.base), static_cast<int>(tally.count)};
  }
  nucleotide.Count = fits ? static_cast<int>(tallies.size) : 0;
  if (!fits) nucleotide.Bases.resize(1);
  return fits;
}

}  // namespace ponderon
