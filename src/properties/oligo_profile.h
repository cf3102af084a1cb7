// What the oligonucleotide figures need of a strand, gathered in one pass
// over its bases as they come: the bases, the sixteen nearest-neighbour
// stacks, the ends, the codes that are no certain base, and whether the
// strand is its own reverse complement. A strand is never held for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ponderon {

// The certain bases, in this order; T and U are one base (the strand's kind
// says which).
enum Base : int { kA = 0, kC = 1, kG = 2, kT = 3 };

struct TOligoProfile {
  std::uint64_t length = 0;
  std::array<std::uint64_t, 4> bases{};
  std::array<std::uint64_t, 16> stacks{};  // 5'-XY-3' at 4 * X + Y, both certain
  // S (G or C) and W (A or T): uncertain bases whose pairing is certain.
  std::uint64_t strong = 0, weak = 0;
  // Every other code, by its lower-case letter, in the order first met.
  std::vector<std::string> uncertain;
  std::uint64_t uncertainCount = 0;  // their occurrences, S and W not included
  int first = -1, last = -1;         // the 5' and 3' bases, -1 when none or not certain
  bool selfComplementary = false;    // of certain bases only, and at least two

  bool Certain() const { return uncertain.empty() && strong == 0 && weak == 0; }
  std::uint64_t Count(Base b) const { return bases[static_cast<std::size_t>(b)]; }
};

class TOligoProfiler {
public:
  // Without `hashed`, the profile does not say whether the strand is its own
  // reverse complement (ProfileOligo works that out on the whole strand).
  explicit TOligoProfiler(bool hashed = true) : hashing_(hashed) {}
  // The next bases of the strand, in any case.
  void Add(const char* data, std::size_t size);
  // Takes over a profiler that went over the bases right after this one's
  // (a strand read in parts side by side).
  void Merge(const TOligoProfiler& later);
  TOligoProfile Finish() const;

private:
  struct THashes {
    std::uint64_t forward, reverse, power;
  };
  void NoteUncertain(unsigned char byte, bool letter);
  // The hashes with the base that waits for a partner taken in.
  THashes Hashes() const;

  TOligoProfile profile_;
  std::array<bool, 26> seen_{};
  int previous_ = -1;
  bool hashing_ = true;  // asked for, and every base so far certain
  // Polynomial hashes, modulo 2^61 - 1, of the strand read 5' to 3' and of
  // its reverse complement: two strands of n bases that differ have the same
  // hash with a chance of about n / 2^61.
  std::uint64_t forward_ = 0, reverse_ = 0, power_ = 1;
  int pending_ = -1;  // a base not hashed yet, which waits for the next
};

TOligoProfile ProfileOligo(std::string_view strand);

// GC content in percent of the bases whose pairing is certain (S counts as
// G or C, W as A or T); the other codes are left out and counted.
struct TGcContent {
  bool known = false;
  double percent = 0.0;
  std::uint64_t leftOut = 0;  // bases whose pairing is uncertain
  std::string note;           // when not known, or when bases were left out
};
TGcContent GcContent(const TOligoProfile& profile);

}  // namespace ponderon
