#include "protein/protein_counter.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/ascii.h"
#include "protein/protein.h"

namespace ponderon {
namespace {

using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap MakeMap(char (*fold)(char)) {
  ByteMap map{};
  for (std::size_t b = 0; b < map.size(); ++b)
    map[b] = static_cast<unsigned char>(fold(static_cast<char>(static_cast<unsigned char>(b))));
  return map;
}

constexpr ByteMap kUpper = MakeMap(ToUpper);
constexpr ByteMap kLower = MakeMap(ToLower);
constexpr std::uint32_t kDirect = std::uint32_t{1} << 15;

// Capital, small, small: lower-casing first and upper-casing after is the
// same as upper-casing alone, so each byte goes through one table.
void FoldGroup(unsigned char* p) {
  p[0] = kUpper[p[0]];
  p[1] = kLower[p[1]];
  p[2] = kLower[p[2]];
}

}  // namespace

TProteinCounter::TProteinCounter(const TCodeKind& codeKind, const TOptions& options)
    : threeFold_(codeKind.ThreeLetterFolding()),
      threeCut_(codeKind.threeLetters),
      upper_(!threeFold_ && options.AminoAcidLC) {}

void TProteinCounter::Add(char* data, std::size_t size) {
  auto* p = reinterpret_cast<unsigned char*>(data);
  length_ += size;
  if (!threeFold_) {
    if (upper_)
      for (std::size_t i = 0; i < size; ++i) p[i] = kUpper[p[i]];
    bytes_.Add(p, size);
    return;
  }

  std::size_t i = 0;
  if (!carry_.empty()) {
    // Close the group that the last piece left open (one or two bytes).
    const std::size_t kept = std::min<std::size_t>(carry_.size(), 2);
    const std::size_t need = 3 - kept;
    if (size < need) {
      carry_.append(data, size);
      for (std::size_t k = 0; k < size; ++k) p[k] = kLower[p[k]];
      return;
    }
    unsigned char group[3];
    std::copy_n(carry_.begin(), kept, group);
    std::copy_n(p, need, group + kept);
    FoldGroup(group);
    std::copy_n(group + kept, need, p);
    CountGroup(group);
    carry_.clear();
    i = need;
  }

  const std::size_t groupsEnd = i + (size - i) / 3 * 3;
  if (threeCut_) {
    for (; i < groupsEnd; i += 3) {
      FoldGroup(p + i);
      CountGroup(p + i);
    }
  } else {
    const std::size_t from = i;
    for (; i < groupsEnd; i += 3) FoldGroup(p + i);
    bytes_.Add(p + from, groupsEnd - from);
  }
  carry_.assign(data + groupsEnd, size - groupsEnd);
  for (; i < size; ++i) p[i] = kLower[p[i]];
}

void TProteinCounter::CountGroup(const unsigned char* group) {
  if (!threeCut_) {
    bytes_.Add(group, 3);
    return;
  }
  const unsigned char b0 = group[0], b1 = group[1], b2 = group[2];
  if (IsUpper(static_cast<char>(b0)) && IsLower(static_cast<char>(b1)) && IsLower(static_cast<char>(b2))) {
    if (direct_.empty()) direct_.assign(kDirect, 0);
    const std::uint32_t key = (std::uint32_t{b0} & 31u) << 10 | (std::uint32_t{b1} & 31u) << 5 | (b2 & 31u);
    if (direct_[key]++ == 0) order_.push_back(key);
  } else {
    CountOther(group, 3);
  }
}

void TProteinCounter::CountOther(const unsigned char* code, std::size_t length) {
  std::uint32_t key = static_cast<std::uint32_t>(length) << 24;
  for (std::size_t k = 0; k < length; ++k) key |= std::uint32_t{code[k]} << (8 * k);
  if (other_[key]++ == 0) order_.push_back(key);
}

void TProteinCounter::Reset() {
  for (const std::uint32_t key : order_)
    if (key < kDirect) direct_[key] = 0;
  order_.clear();
  other_.clear();
  bytes_.Reset();
  carry_.clear();
  length_ = 0;
}

TCodeTallies TProteinCounter::Tallies() const {
  // A trailing group of one or two bytes stays in small letters.
  std::string tail = carry_;
  for (char& c : tail) c = ToLower(c);
  const auto* t = reinterpret_cast<const unsigned char*>(tail.data());

  TCodeTallies tallies;
  if (!threeCut_) {
    // Only a sequence folded in threes leaves a group open.
    std::optional<TByteTally> withTail;
    if (!tail.empty()) {
      withTail = bytes_;
      withTail->Add(t, tail.size());
    }
    const TByteTally& bytes = withTail ? *withTail : bytes_;
    tallies.reserve(bytes.Order().size());
    for (const unsigned char b : bytes.Order())
      tallies.push_back({std::string(1, static_cast<char>(b)), bytes.Totals()[b]});
    return tallies;
  }

  tallies.reserve(order_.size() + 1);
  for (const std::uint32_t key : order_) {
    if (key < kDirect) {
      const char code[3] = {static_cast<char>(0x40 | (key >> 10)),
                            static_cast<char>(0x60 | ((key >> 5) & 31u)),
                            static_cast<char>(0x60 | (key & 31u))};
      tallies.push_back({std::string(code, 3), direct_[key]});
    } else {
      const std::size_t length = key >> 24;
      std::string code(length, '\0');
      for (std::size_t k = 0; k < length; ++k) code[k] = static_cast<char>((key >> (8 * k)) & 0xFF);
      tallies.push_back({std::move(code), other_.at(key)});
    }
  }
  if (!tail.empty()) {
    const auto same =
        std::find_if(tallies.begin(), tallies.end(), [&](const TCodeTally& x) { return x.Code == tail; });
    if (same != tallies.end())
      ++same->Count;
    else
      tallies.push_back({tail, 1});
  }
  return tallies;
}

}  // namespace ponderon
