// Formulas whose weight with the shipped element table is an exact half at
// the fourth decimal, and the weight each must show: rounded away from zero,
// in whatever order its elements are written. Three by hand, the rest drawn
// with a fixed seed from elements whose weights have at most four decimals,
// the sums worked out here in whole ten-thousandths.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace ponderon::test {

struct TShippedWeight {
  const char* symbol;
  std::int64_t tenThousandths;  // as written in share/elements.txt
};

inline constexpr TShippedWeight kFourDecimalWeights[] = {
    {"H", 10'080},     {"C", 120'110},    {"N", 140'070},    {"O", 159'990},    {"Li", 69'400},
    {"Mg", 243'050},   {"S", 320'600},    {"Cl", 354'500},   {"K", 390'983},    {"Ca", 400'780},
    {"V", 509'415},    {"Cr", 519'961},   {"Fe", 558'450},   {"Ni", 586'934},   {"Cu", 635'460},
    {"Zn", 653'800},   {"Rb", 854'678},   {"Rh", 1'029'055}, {"Ag", 1'078'682}, {"I", 1'269'045},
    {"Cs", 1'329'055}, {"La", 1'389'055},
};

// One element of a formula and its count.
struct THalfGroup {
  std::size_t element;  // in kFourDecimalWeights
  std::int64_t count;
  std::string Text() const {
    return kFourDecimalWeights[element].symbol + (count > 1 ? std::to_string(count) : std::string());
  }
};

struct THalfFormula {
  std::vector<THalfGroup> groups;  // H4, N, O3, V
  std::string exact;               // the sum itself: "116.9775"
  std::string shown;               // what the result box shows: "116.978"
};

// A non-negative count of 10^-places as a decimal text.
inline std::string DecimalText(std::int64_t value, int places) {
  std::string digits = std::to_string(value);
  if (digits.size() <= static_cast<std::size_t>(places))
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  return digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
}

inline std::size_t ElementIndex(const std::string& symbol) {
  std::size_t e = 0;
  while (kFourDecimalWeights[e].symbol != symbol) ++e;
  return e;
}

inline THalfFormula HalfFormula(std::vector<THalfGroup> groups) {
  std::int64_t sum = 0;
  for (const THalfGroup& group : groups)
    sum += group.count * kFourDecimalWeights[group.element].tenThousandths;
  return {std::move(groups), DecimalText(sum, 4), DecimalText((sum + 5) / 10, 3)};
}

// Whether the sum ends in 5 at the fourth decimal and stays below 1,000,
// so that no group separator comes in.
inline bool IsHalfBelowThousand(const std::vector<THalfGroup>& groups) {
  std::int64_t sum = 0;
  for (const THalfGroup& group : groups)
    sum += group.count * kFourDecimalWeights[group.element].tenThousandths;
  return sum % 10 == 5 && sum < 10'000'000;
}

// The three by hand and `drawn` more of two to four elements with counts of
// 1 to 9.
inline std::vector<THalfFormula> HalfFormulas(std::size_t drawn) {
  const auto group = [](const char* symbol, std::int64_t count) {
    return THalfGroup{ElementIndex(symbol), count};
  };
  std::vector<THalfFormula> cases = {
      HalfFormula({group("V", 5)}),                                               // 254.7075
      HalfFormula({group("La", 1), group("Cl", 3)}),                              // 245.2555
      HalfFormula({group("H", 4), group("N", 1), group("O", 3), group("V", 1)}),  // 116.9775
  };
  constexpr std::size_t kElements = std::size(kFourDecimalWeights);
  std::mt19937 random(20240611);
  while (cases.size() < 3 + drawn) {
    const std::size_t size = 2 + random() % 3;
    std::vector<THalfGroup> groups;
    while (groups.size() < size) {
      const std::size_t element = random() % kElements;
      const auto same = [element](const THalfGroup& g) { return g.element == element; };
      if (std::find_if(groups.begin(), groups.end(), same) == groups.end())
        groups.push_back({element, 1 + static_cast<std::int64_t>(random() % 9)});
    }
    if (IsHalfBelowThousand(groups)) cases.push_back(HalfFormula(std::move(groups)));
  }
  return cases;
}

// Every order of a formula's groups: the formula written in it.
inline std::vector<std::vector<THalfGroup>> EveryOrder(const THalfFormula& formula) {
  std::vector<std::size_t> order(formula.groups.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::vector<THalfGroup>> orders;
  do {
    std::vector<THalfGroup> groups;
    for (const std::size_t g : order) groups.push_back(formula.groups[g]);
    orders.push_back(std::move(groups));
  } while (std::next_permutation(order.begin(), order.end()));
  return orders;
}

inline std::string Written(const std::vector<THalfGroup>& groups) {
  std::string text;
  for (const THalfGroup& group : groups) text += group.Text();
  return text;
}

}  // namespace ponderon::test
