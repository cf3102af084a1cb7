#include "protein/protein.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "common/ascii.h"
#include "data/table_weighing.h"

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

void MapInPlace(const ByteMap& map, std::string& text) {
  auto* p = reinterpret_cast<unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) p[i] = map[p[i]];
}

// Lower case throughout, then the first byte of every complete group of three
// back to upper case; lower-casing first and upper-casing after is the same
// as upper-casing alone, so each byte goes through one table.
void FoldThreeLetter(std::string& text) {
  auto* p = reinterpret_cast<unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    p[i] = kUpper[p[i]];
    p[i + 1] = kLower[p[i + 1]];
    p[i + 2] = kLower[p[i + 2]];
  }
  for (; i < n; ++i) p[i] = kLower[p[i]];
}

// One byte per code. The histogram runs block by block; after each block the bytes seen for the first time
// are looked up in that block alone, which keeps the order of first occurrence without a second pass over the
// sequence.
TCodeTallies CountOneLetterCodes(std::string_view sequence) {
  constexpr std::size_t kBlock = std::size_t{1} << 18;
  std::array<std::uint64_t, 256> totals{};
  std::vector<unsigned char> order;
  order.reserve(256);

  const auto* data = reinterpret_cast<const unsigned char*>(sequence.data());
  std::size_t left = sequence.size();
  while (left > 0) {
    const std::size_t n = std::min(left, kBlock);
    TByteCounts block{};
    AddByteCounts(data, n, block);

    std::array<bool, 256> fresh{};
    int freshCount = 0;
    for (std::size_t b = 0; b < 256; ++b) {
      const std::uint64_t count = block[b];
      if (count == 0) continue;
      if (totals[b] == 0) {
        fresh[b] = true;
        ++freshCount;
      }
      totals[b] += count;
    }
    for (std::size_t k = 0; freshCount > 0 && k < n; ++k) {
      if (!fresh[data[k]]) continue;
      fresh[data[k]] = false;
      --freshCount;
      order.push_back(data[k]);
    }
    data += n;
    left -= n;
  }

  TCodeTallies tallies;
  tallies.reserve(order.size());
  for (const unsigned char b : order) tallies.push_back({std::string(1, static_cast<char>(b)), totals[b]});
  return tallies;
}

// Three bytes per code. A folded group of letters (capital, small, small)
// indexes a direct table by the low five bits of each byte; anything else (a
// non-letter, a trailing group of one or two bytes) goes to a small hash map
// keyed by its bytes and length. `order` keeps each key as first seen: direct
// keys are below kDirect, the others carry their length from bit 24 up.
TCodeTallies CountThreeLetterCodes(std::string_view sequence) {
  constexpr std::uint32_t kDirect = std::uint32_t{1} << 15;
  std::vector<std::uint64_t> direct(kDirect, 0);
  std::unordered_map<std::uint32_t, std::uint64_t> other;
  std::vector<std::uint32_t> order;

  const auto* p = reinterpret_cast<const unsigned char*>(sequence.data());
  const std::size_t n = sequence.size();
  const auto countOther = [&](std::size_t at, std::size_t length) {
    std::uint32_t key = static_cast<std::uint32_t>(length) << 24;
    for (std::size_t k = 0; k < length; ++k) key |= std::uint32_t{p[at + k]} << (8 * k);
    if (other[key]++ == 0) order.push_back(key);
  };

  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const unsigned char b0 = p[i], b1 = p[i + 1], b2 = p[i + 2];
    if (IsUpper(static_cast<char>(b0)) && IsLower(static_cast<char>(b1)) && IsLower(static_cast<char>(b2))) {
      const std::uint32_t key = (std::uint32_t{b0} & 31u) << 10 | (std::uint32_t{b1} & 31u) << 5 | (b2 & 31u);
      if (direct[key]++ == 0) order.push_back(key);
    } else {
      countOther(i, 3);
    }
  }
  if (i < n) countOther(i, n - i);

  TCodeTallies tallies;
  tallies.reserve(order.size());
  for (const std::uint32_t key : order) {
    if (key < kDirect) {
      const char code[3] = {static_cast<char>(0x40 | (key >> 10)),
                            static_cast<char>(0x60 | ((key >> 5) & 31u)),
                            static_cast<char>(0x60 | (key & 31u))};
      tallies.push_back({std::string(code, 3), direct[key]});
    } else {
      const std::size_t length = key >> 24;
      std::string code(length, '\0');
      for (std::size_t k = 0; k < length; ++k) code[k] = static_cast<char>((key >> (8 * k)) & 0xFF);
      tallies.push_back({std::move(code), other[key]});
    }
  }
  return tallies;
}

void ResetProtein(TProtein& protein) {
  protein.Count = 0;
  protein.AminoAcids.assign(1, TAminoAcid{});
}

}  // namespace

void FoldProtein(std::string_view codeKind, std::string& sequence, const TOptions& options) {
  if (codeKind != kOneLetterCode)
    FoldThreeLetter(sequence);
  else if (options.AminoAcidLC)
    MapInPlace(kUpper, sequence);
}

TCodeTallies CountProteinCodes(std::string_view codeKind, std::string_view sequence) {
  return codeKind == kThreeLetterCode ? CountThreeLetterCodes(sequence) : CountOneLetterCodes(sequence);
}

bool FillProtein(const TCodeTallies& tallies, TProtein& protein) {
  ResetProtein(protein);
  for (const TCodeTally& tally : tallies)
    if (tally.Count > kMaxCount) return false;
  protein.AminoAcids.reserve(tallies.size() + 1);
  for (const TCodeTally& tally : tallies)
    protein.AminoAcids.push_back({tally.Code, static_cast<int>(tally.Count)});
  protein.Count = static_cast<int>(tallies.size());
  return true;
}

bool ParseProtein(std::string_view codeKind, std::string& sequence, TProtein& protein,
                  const TOptions& options) {
  ResetProtein(protein);
  FoldProtein(codeKind, sequence, options);
  return FillProtein(CountProteinCodes(codeKind, sequence), protein);
}

double ProteinWeight(std::string_view codeKind, const TProtein& protein, const TPonderons& table,
                     const TOptions& options, MessageSink& sink) {
  std::vector<TCodeCount> entries;
  entries.reserve(protein.AminoAcids.size());
  for (int e = 1; e <= protein.Count; ++e) {
    const TAminoAcid& acid = protein.AminoAcids[static_cast<std::size_t>(e)];
    entries.push_back({acid.Code, acid.Count});
  }
  const TableKey key = codeKind == kOneLetterCode ? TableKey::Symbol : TableKey::Code3;
  return WeighEntries(table, key, entries, options.Uncertain,
                      {"Protein contains invalid amino acid ", "amino acid(s)"}, sink);
}

TBranchResult ProteinBranch(std::string_view codeKind, std::string joinedText, const TOptions& options,
                            const TPonderons& AminoAcidTable, std::string& InputText, TProtein& Protein,
                            double& ResultWeight, MessageSink& sink) {
  InputText = std::move(joinedText);
  RemoveAll(InputText, ' ');

  if (auto invalid = CheckLettersOnly(InputText)) return *invalid;
  if (codeKind == kThreeLetterCode && InputText.size() % 3 != 0)
    return TBranchResult::Frame(kInvalidThreeLetterFormatMessage);

  if (!ParseProtein(codeKind, InputText, Protein, options))
    return TBranchResult::Frame(kSequenceTooLongMessage);
  ResultWeight = ProteinWeight(codeKind, Protein, AminoAcidTable, options, sink);
  return TBranchResult::Finished(ResultWeight != 0.0);
}

}  // namespace ponderon
