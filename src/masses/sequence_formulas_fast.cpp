// The per-record path of TResidueFormulas for one-byte codes: the counts of
// a record's atoms summed from dense rows on the stack, overflow ruled out
// once per record from bounds, the Hill text written without a formula of
// strings. Whatever it does not take (a code without a formula, a count out
// of bounds, a table of many elements) goes the general way, which says why.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "masses/sequence_formulas.h"

namespace ponderon {

namespace {

constexpr std::int64_t kLargestCount = std::numeric_limits<std::int64_t>::max();

// Adds n to `row`'s slot; false when the sum leaves the range in which every
// product of a record is known to fit.
bool AddToRow(TSlotAtoms& row, std::size_t slot, std::int64_t n) {
  return !__builtin_add_overflow(row.counts[slot], n, &row.counts[slot]) &&
         row.counts[slot] != std::numeric_limits<std::int64_t>::min();
}

}  // namespace

void TResidueFormulas::SetFastRows() {
  fast_ = false;
  if (symbols_.size() > kFastSlots || !endsRefusal_.empty() || entries_.size() >= 255) return;
  for (std::size_t slot = 0; slot < symbols_.size(); ++slot)
    if (symbols_[slot] == "C") carbonSlot_ = slot;
  const auto rowOf = [](const TSlotCounts& atoms, TSlotAtoms& row) {
    for (const auto& [slot, n] : atoms)
      if (!AddToRow(row, slot, n)) return false;
    return true;
  };
  if (!rowOf(ends_, fastEnds_)) return;
  for (const Entry& entry : entries_) {
    if (entry.code.size() != 1 || !entry.refusal.empty()) continue;
    TSlotAtoms row;
    if (!rowOf(entry.atoms, row)) return;
    fastRows_.push_back(row);
    fastIndex_[static_cast<unsigned char>(entry.code[0])] = static_cast<std::uint8_t>(fastRows_.size());
  }
  const auto largest = [this](const TSlotAtoms& row) {
    for (std::size_t slot = 0; slot < symbols_.size(); ++slot)
      fastLargest_ = std::max(fastLargest_, std::abs(row.counts[slot]));
  };
  largest(fastEnds_);
  for (const TSlotAtoms& row : fastRows_) largest(row);
  fast_ = true;
}

template <typename Entries, typename CodeOf>
bool TResidueFormulas::CountEntries(int count, const Entries& entries, CodeOf codeOf,
                                    TSlotAtoms& atoms) const {
  if (!fast_ || count <= 0) return false;
  // Summed without checks in unsigned numbers, which wrap: every product and
  // partial sum is at most the largest row count times the residues and the
  // ends, so when that bound fits no sum wrapped.
  std::array<std::uint64_t, kFastSlots> sums{};
  std::uint64_t residues = 1;  // the ends
  for (int e = 1; e <= count; ++e) {
    const auto& entry = entries[static_cast<std::size_t>(e)];
    const std::string_view code = codeOf(entry);
    const std::uint8_t index = code.size() == 1 ? fastIndex_[static_cast<unsigned char>(code[0])] : 0;
    if (index == 0 || entry.Count < 0) return false;
    residues += static_cast<std::uint64_t>(entry.Count);  // int entries of int counts: below 2^62
    const TSlotAtoms& row = fastRows_[index - 1u];
    const auto times = static_cast<std::uint64_t>(entry.Count);
    for (std::size_t slot = 0; slot < kFastSlots; ++slot)
      sums[slot] += static_cast<std::uint64_t>(row.counts[slot]) * times;
  }
  if (fastLargest_ != 0 && residues > static_cast<std::uint64_t>(kLargestCount / fastLargest_)) return false;
  // As WithEnds: a count below 0 before or after the ends is a message, and
  // so is a molecule without atoms.
  bool any = false;
  for (std::size_t slot = 0; slot < kFastSlots; ++slot) {
    const auto n = static_cast<std::int64_t>(sums[slot]);
    atoms.counts[slot] = n + fastEnds_.counts[slot];
    if (n < 0 || atoms.counts[slot] < 0) return false;
    any = any || atoms.counts[slot] != 0;
  }
  return any;
}

bool TResidueFormulas::CountWithEnds(const TProtein& protein, TSlotAtoms& atoms) const {
  return CountEntries(
      protein.Count, protein.AminoAcids, [](const TAminoAcid& a) { return std::string_view(a.Code); }, atoms);
}

bool TResidueFormulas::CountWithEnds(const TNucleotide& strand, TSlotAtoms& atoms) const {
  return CountEntries(
      strand.Count, strand.Bases, [](const TBase& b) { return std::string_view(&b.Base, 1); }, atoms);
}

const std::vector<std::size_t>& TResidueFormulas::HillOrder(const TSlotAtoms& atoms) const {
  const bool carbon = carbonSlot_ < kFastSlots && atoms.counts[carbonSlot_] != 0;
  return carbon ? hillWithCarbon_ : hillWithoutCarbon_;
}

void TResidueFormulas::AppendHillText(const TSlotAtoms& atoms, std::string& out) const {
  // Symbols of up to three letters and counts of up to 19 digits: the text
  // is put together on the stack and appended at once.
  std::array<char, kFastSlots * 22> text{};
  char* end = text.data();
  for (const std::size_t slot : HillOrder(atoms)) {
    const std::int64_t n = atoms.counts[slot];
    const std::string& symbol = symbols_[slot];
    if (n == 0) continue;
    if (symbol.size() > 3) {
      out.append(text.data(), end);
      out += symbol;
      end = text.data();
    } else {
      end = std::copy(symbol.begin(), symbol.end(), end);
    }
    if (n != 1) end = std::to_chars(end, text.data() + text.size(), n).ptr;
  }
  out.append(text.data(), end);
}

TFormula TResidueFormulas::FormulaOf(const TSlotAtoms& atoms) const {
  TFormula formula;
  for (const std::size_t slot : HillOrder(atoms))
    if (atoms.counts[slot] != 0) formula.Atoms.push_back({symbols_[slot], atoms.counts[slot]});
  return formula;
}

}  // namespace ponderon
