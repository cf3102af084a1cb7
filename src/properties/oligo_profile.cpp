#include "properties/oligo_profile.h"

#include "properties/left_out.h"

namespace ponderon {

namespace {

__extension__ typedef unsigned __int128 TWide;

constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;
constexpr std::uint64_t kRadix = 911'382'323;

// a x b modulo 2^61 - 1, for a and b below it; the result is below it too,
// so that equal residues compare equal.
std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) {
  const TWide p = static_cast<TWide>(a) * b;
  std::uint64_t r = static_cast<std::uint64_t>(p & kPrime) + static_cast<std::uint64_t>(p >> 61);
  r = (r & kPrime) + (r >> 61);
  return r >= kPrime ? r - kPrime : r;
}

constexpr std::uint64_t kRadix2 = static_cast<std::uint64_t>(static_cast<TWide>(kRadix) * kRadix % kPrime);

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
  if (size == 0) return;
  TOligoProfile& p = profile_;
  if (p.length == 0)
    p.first =
        kBaseOf[static_cast<unsigned char>(data[0])] < 4 ? kBaseOf[static_cast<unsigned char>(data[0])] : -1;
  p.length += size;
  // The hot loop works on copies, which the compiler keeps in registers.
  int previous = previous_;
  std::uint64_t forward = forward_, reverse = reverse_, power = power_;
  int pending = pending_;
  bool hashing = hashing_;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = static_cast<unsigned char>(data[i]);
    const int base = kBaseOf[byte];
    if (base < 4) {
      const auto b = static_cast<std::uint64_t>(base);
      ++p.bases[b];
      if (previous >= 0) ++p.stacks[4 * static_cast<std::uint64_t>(previous) + b];
      if (hashing) {
        // Two bases a step: values 1 to 4, so that no base hashes as
        // nothing; the partner of base b is 3 - b.
        if (pending < 0) {
          pending = base;
        } else {
          const auto first = static_cast<std::uint64_t>(pending);
          forward = AddMod(MulMod(forward, kRadix2), (first + 1) * kRadix + b + 1);
          reverse = AddMod(reverse, MulMod((4 - first) + (4 - b) * kRadix, power));
          power = MulMod(power, kRadix2);
          pending = -1;
        }
      }
      previous = base;
      continue;
    }
    previous = -1;
    hashing = false;
    NoteUncertain(byte, base == 4);
  }
  p.last = previous;
  previous_ = previous;
  forward_ = forward;
  reverse_ = reverse;
  power_ = power;
  pending_ = pending;
  hashing_ = hashing;
}

void TOligoProfiler::NoteUncertain(unsigned char byte, bool letter) {
  TOligoProfile& p = profile_;
  const char lower = static_cast<char>(byte | 0x20);
  if (lower == 's') {
    ++p.strong;
  } else if (lower == 'w') {
    ++p.weak;
  } else {
    ++p.uncertainCount;
    const std::size_t slot = letter ? static_cast<std::size_t>(lower - 'a') : 0;
    if (!letter || !seen_[slot]) {
      if (letter) seen_[slot] = true;
      p.uncertain.emplace_back(1, letter ? lower : static_cast<char>(byte));
    }
  }
}

TOligoProfiler::THashes TOligoProfiler::Hashes() const {
  THashes h{forward_, reverse_, power_};
  if (pending_ >= 0) {
    const auto last = static_cast<std::uint64_t>(pending_);
    h.forward = AddMod(MulMod(h.forward, kRadix), last + 1);
    h.reverse = AddMod(h.reverse, MulMod(4 - last, h.power));
    h.power = MulMod(h.power, kRadix);
  }
  return h;
}

void TOligoProfiler::Merge(const TOligoProfiler& later) {
  const TOligoProfile& l = later.profile_;
  if (l.length == 0) return;
  TOligoProfile& p = profile_;
  if (p.length == 0) p.first = l.first;
  // The stack across the seam.
  if (previous_ >= 0 && l.first >= 0)
    ++p.stacks[4 * static_cast<std::size_t>(previous_) + static_cast<std::size_t>(l.first)];
  for (std::size_t i = 0; i < 16; ++i) p.stacks[i] += l.stacks[i];
  for (std::size_t i = 0; i < 4; ++i) p.bases[i] += l.bases[i];
  p.length += l.length;
  p.strong += l.strong;
  p.weak += l.weak;
  p.uncertainCount += l.uncertainCount;
  for (const std::string& code : l.uncertain) {
    const bool letter = code[0] >= 'a' && code[0] <= 'z';
    const std::size_t slot = letter ? static_cast<std::size_t>(code[0] - 'a') : 0;
    if (letter && seen_[slot]) continue;
    if (letter) seen_[slot] = true;
    p.uncertain.push_back(code);
  }
  p.last = l.last;
  previous_ = later.previous_;
  // forward = F1 x B^n2 + F2, reverse = R1 + R2 x B^n1.
  hashing_ = hashing_ && later.hashing_;
  const THashes a = Hashes(), b = later.Hashes();
  forward_ = AddMod(MulMod(a.forward, b.power), b.forward);
  reverse_ = AddMod(a.reverse, MulMod(b.reverse, a.power));
  power_ = MulMod(a.power, b.power);
  pending_ = -1;
}

TOligoProfile TOligoProfiler::Finish() const {
  TOligoProfile p = profile_;
  const THashes h = Hashes();
  p.selfComplementary = hashing_ && p.length >= 2 && h.forward == h.reverse;
  return p;
}

TOligoProfile ProfileOligo(std::string_view strand) {
  TOligoProfiler profiler(false);
  profiler.Add(strand.data(), strand.size());
  TOligoProfile p = profiler.Finish();
  // Base by base against the partner, only when the counts allow it.
  if (p.Certain() && p.length >= 2 && p.Count(kA) == p.Count(kT) && p.Count(kC) == p.Count(kG)) {
    bool self = true;
    for (std::size_t i = 0, j = strand.size() - 1; self && i < j; ++i, --j)
      self = kBaseOf[static_cast<unsigned char>(strand[i])] ==
             3 - kBaseOf[static_cast<unsigned char>(strand[j])];
    // An odd strand's middle base would have to be its own partner.
    p.selfComplementary = self && strand.size() % 2 == 0;
  }
  return p;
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
