#include "properties/protein_profile.h"

namespace ponderon {

namespace {

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The code a group of the folded text starts with: three bytes for
// three-letter codes, one for any other kind.
std::string_view FirstCode(const TCodeKind& codeKind, std::string_view folded) {
  return folded.substr(0, codeKind.threeLetters ? 3 : 1);
}

std::string_view LastCode(const TCodeKind& codeKind, std::string_view folded) {
  const std::size_t width = codeKind.threeLetters ? 3 : 1;
  if (folded.size() <= width) return folded;
  // A three-letter text whose length is no multiple of 3 never weighs.
  return folded.substr(folded.size() - width);
}

}  // namespace

char ResidueLetter(const TCodeKind& codeKind, std::string_view code, const TPonderons& aminoAcids) {
  if (codeKind.oneLetter) return code.size() == 1 && IsCapital(code[0]) ? code[0] : '\0';
  for (const TPonderon& row : aminoAcids)
    if (row.Code3 == code) return row.Symbol.size() == 1 && IsCapital(row.Symbol[0]) ? row.Symbol[0] : '\0';
  return '\0';
}

TProteinProfile ProfileProtein(const TCodeKind& codeKind, const TProtein& protein, std::string_view folded,
                               const TPonderons& aminoAcids) {
  TProteinProfile profile;
  for (int e = 1; e <= protein.Count; ++e) {
    const TAminoAcid& entry = protein.AminoAcids[static_cast<std::size_t>(e)];
    const auto count = static_cast<std::uint64_t>(entry.Count);
    profile.length += count;
    const char letter = ResidueLetter(codeKind, entry.Code, aminoAcids);
    if (letter != '\0')
      profile.residues[static_cast<std::size_t>(letter - 'A')] += count;
    else
      profile.unknown.push_back(entry.Code);
  }
  if (!folded.empty()) {
    profile.nTerminal = ResidueLetter(codeKind, FirstCode(codeKind, folded), aminoAcids);
    profile.cTerminal = ResidueLetter(codeKind, LastCode(codeKind, folded), aminoAcids);
  }
  return profile;
}

void TProteinEnds::Add(const char* data, std::size_t size) {
  const std::string_view piece(data, size);
  if (first_.size() < width_) first_ += piece.substr(0, width_ - first_.size());
  if (size >= width_) {
    last_.assign(piece.substr(size - width_));
  } else {
    last_ += piece;
    if (last_.size() > width_) last_.erase(0, last_.size() - width_);
  }
}

void TProteinEnds::Merge(const TProteinEnds& later) {
  if (later.first_.empty()) return;
  if (first_.size() < width_) first_ += later.first_.substr(0, width_ - first_.size());
  // A later part shorter than a code ends the whole with what came before.
  if (later.last_.size() >= width_) {
    last_ = later.last_;
  } else {
    last_ += later.last_;
    if (last_.size() > width_) last_.erase(0, last_.size() - width_);
  }
}

TProteinProfile ProfileProtein(const TCodeKind& codeKind, const TProtein& protein, const TProteinEnds& ends,
                               const TPonderons& aminoAcids) {
  TProteinProfile profile = ProfileProtein(codeKind, protein, std::string_view(), aminoAcids);
  if (!ends.First().empty()) {
    profile.nTerminal = ResidueLetter(codeKind, ends.First(), aminoAcids);
    profile.cTerminal = ResidueLetter(codeKind, ends.Last(), aminoAcids);
  }
  return profile;
}

TProteinProfile ProfileProteinText(std::string_view oneLetter) {
  TProteinProfile profile;
  std::array<bool, 256> seen{};
  for (const char c : oneLetter) {
    ++profile.length;
    if (IsCapital(c)) {
      ++profile.residues[static_cast<std::size_t>(c - 'A')];
    } else if (!seen[static_cast<unsigned char>(c)]) {
      seen[static_cast<unsigned char>(c)] = true;
      profile.unknown.emplace_back(1, c);
    }
  }
  if (!oneLetter.empty()) {
    profile.nTerminal = IsCapital(oneLetter.front()) ? oneLetter.front() : '\0';
    profile.cTerminal = IsCapital(oneLetter.back()) ? oneLetter.back() : '\0';
  }
  return profile;
}

}  // namespace ponderon
