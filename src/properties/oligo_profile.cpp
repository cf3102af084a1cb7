#include "properties/oligo_profile.h"

#include "properties/left_out.h"

namespace ponderon {

namespace {

__extension__ typedef unsigned __int128 TWide;

constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;
constexpr std::array<std::uint64_t, 2> kRadix = {1'000'003, 911'382'323};

std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) {
  const TWide p = static_cast<TWide>(a) * b;
  std::uint64_t r = static_cast<std::uint64_t>(p & kPrime) + static_cast<std::uint64_t>(p >> 61);
  if (r >= kPrime) r -= kPrime;
  return r;
}

std::uint64_t AddMod(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t r = a + b;
  return r >= kPrime ? r - kPrime : r;
}

// The certain base of a byte, 4 for any other letter, 5 for a byte that is
// no letter.
constexpr std::array<unsigned char, 256> MakeBaseOf() {
  std::array<unsigned char, 256> map{};
  for (auto& m : map) m = 5;
  for (int c = 'a'; c <= 'z'; ++c)
    map[static_cast<std::size_t>(c)] = map[static_cast<std::size_t>(c - 32)] = 4;
  const char* letters = "acgtu";
  const unsigned char bases[] = {kA, kC, kG, kT, kT};
  for (int i = 0; i < 5; ++i) {
    map[static_cast<unsigned char>(letters[i])] = bases[i];
    map[static_cast<unsigned char>(letters[i] - 32)] = bases[i];
  }
  return map;
}
constexpr std::array<unsigned char, 256> kBaseOf = MakeBaseOf();

}  // namespace

void TOligoProfiler::Add(const char* data, std::size_t size) {
  TOligoProfile& p = profile_;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = static_cast<unsigned char>(data[i]);
    const int base = kBaseOf[byte];
    if (p.length == 0) p.first = base < 4 ? base : -1;
    ++p.length;
    if (base < 4) {
      ++p.bases[static_cast<std::size_t>(base)];
      if (previous_ >= 0) ++p.stacks[static_cast<std::size_t>(4 * previous_ + base)];
      if (hashing_) {
        for (std::size_t h = 0; h < 2; ++h) {
          forward_[h] = AddMod(MulMod(forward_[h], kRadix[h]), static_cast<std::uint64_t>(base + 1));
          reverse_[h] = AddMod(reverse_[h], MulMod(static_cast<std::uint64_t>(3 - base + 1), power_[h]));
          power_[h] = MulMod(power_[h], kRadix[h]);
        }
      }
      previous_ = base;
      continue;
    }
    previous_ = -1;
    hashing_ = false;
    const char lower = static_cast<char>(byte | 0x20);
    if (lower == 's') {
      ++p.strong;
    } else if (lower == 'w') {
      ++p.weak;
    } else {
      ++p.uncertainCount;
      const bool letter = base == 4;
      const std::size_t slot = letter ? static_cast<std::size_t>(lower - 'a') : 0;
      if (!letter || !seen_[slot]) {
        if (letter) seen_[slot] = true;
        p.uncertain.emplace_back(1, letter ? lower : static_cast<char>(byte));
      }
    }
  }
  if (size > 0) p.last = previous_;
}

TOligoProfile TOligoProfiler::Finish() const {
  TOligoProfile p = profile_;
  p.selfComplementary = hashing_ && p.length >= 2 && forward_ == reverse_;
  return p;
}

TOligoProfile ProfileOligo(std::string_view strand) {
  TOligoProfiler profiler;
  profiler.Add(strand.data(), strand.size());
  return profiler.Finish();
}

TGcContent GcContent(const TOligoProfile& profile) {
  TGcContent gc;
  const std::uint64_t strong = profile.Count(kG) + profile.Count(kC) + profile.strong;
  const std::uint64_t paired = strong + profile.Count(kA) + profile.Count(kT) + profile.weak;
  gc.leftOut = profile.uncertainCount;
  if (paired == 0) {
    gc.note = profile.uncertain.empty() ? "Not given: no bases" : UncertainCodesNote(profile.uncertain);
    return gc;
  }
  gc.known = true;
  gc.percent = 100.0 * static_cast<double>(strong) / static_cast<double>(paired);
  if (gc.leftOut > 0) {
    gc.note = "Of the certain bases; " + std::to_string(gc.leftOut) +
              (gc.leftOut == 1 ? " base left out (" : " bases left out (");
    for (std::size_t i = 0; i < profile.uncertain.size(); ++i)
      gc.note += (i > 0 ? ", " : "") + profile.uncertain[i];
    gc.note += ")";
  }
  return gc;
}

}  // namespace ponderon
