#include "oracle_formula.h"

#include <climits>

#include "oracle_decimal.h"

namespace oracle {

namespace {

// Counts are kept in 64 bits and stop growing here, far past the 32-bit
// range, so that no product or sum of them can overflow.
constexpr long long kCountCeiling = 1LL << 40;

long long Times(long long a, long long b) { return a > kCountCeiling / b ? kCountCeiling : a * b; }
long long Plus(long long a, long long b) { return a + b > kCountCeiling ? kCountCeiling : a + b; }

bool Allowed(char c) { return c == '(' || c == ')' || c == '[' || c == ']' || IsDigit(c) || IsLetter(c); }

// The reading rules, item by item. `work` is the working list: entry k (from
// 1) is work[k - 1]. Returns false for a formula that the reading rules
// reject, and for the program's two choices where the rules leave it open: a
// closing parenthesis or bracket with no opening one of its kind anywhere
// before it is an invalid formula.
bool Read(const std::string& text, std::vector<Element>& work) {
  std::size_t n = 0;
  std::size_t parenthesisStart = 0, bracketStart = 0;
  bool parenthesisOpened = false, bracketOpened = false;
  std::size_t i = 0;
  // The count rule: a digit 1-9, then at most one digit 0-9; 0 when there is
  // none.
  const auto count = [&]() -> long long {
    if (i == text.size() || text[i] < '1' || text[i] > '9') return 0;
    long long value = text[i] - '0';
    ++i;
    if (i < text.size() && IsDigit(text[i])) {
      value = value * 10 + (text[i] - '0');
      ++i;
    }
    return value;
  };
  while (i < text.size()) {
    const char c = text[i];
    ++i;
    if (c == '(') {
      parenthesisStart = n + 1;
      parenthesisOpened = true;
    } else if (c == '[') {
      bracketStart = n + 1;
      bracketOpened = true;
    } else if (c == ')' || c == ']') {
      const long long read = count();
      const long long multiplier = read == 0 ? 1 : read;
      if (!(c == ')' ? parenthesisOpened : bracketOpened)) return false;
      const std::size_t start = c == ')' ? parenthesisStart : bracketStart;
      for (std::size_t k = start; k <= n; ++k) work[k - 1].count = Times(work[k - 1].count, multiplier);
    } else if (IsUpper(c)) {
      n = n + 1;
      std::string symbol(1, c);
      if (i < text.size() && IsLower(text[i])) {
        symbol += text[i];
        ++i;
      }
      const long long read = count();
      work.push_back({symbol, read == 0 ? 1 : read});
    } else {
      return false;
    }
  }
  return true;
}

// The merging step as written: for each entry p from 2 on, each earlier
// entry j with the same symbol gives p its count and loses its symbol.
void Merge(std::vector<Element>& work) {
  for (std::size_t p = 2; p <= work.size(); ++p) {
    for (std::size_t j = 1; j < p; ++j) {
      Element& earlier = work[j - 1];
      Element& later = work[p - 1];
      if (earlier.symbol.empty() || earlier.symbol != later.symbol) continue;
      later.count = Plus(later.count, earlier.count);
      earlier.symbol.clear();
    }
  }
}

WeightSums FormulaWeightOf(const std::vector<Element>& elements, const Table& table, Messages& messages) {
  WeightSums sums;
  for (const Element& element : elements) {
    const std::string* weight = nullptr;
    for (std::size_t r = 0; r < table.texts.size() && weight == nullptr; ++r) {
      const TextRow& row = table.texts[r];
      if (row.symbol == element.symbol && WeightField(row.weight) != -1.0) weight = &row.weight;
    }
    if (weight == nullptr) {
      messages.push_back(
          ErrorMessage("Molecule's chemical formula contains invalid atom " + element.symbol + "!"));
      return {};
    }
    sums.Add(element.count, *weight);
  }
  return sums;
}

}  // namespace

FormulaOutcome FormulaBranch(const std::string& boxText, const Table& table) {
  FormulaOutcome out;
  out.inputText = Without(boxText, '-');
  for (std::size_t i = 0; i < out.inputText.size(); ++i) {
    if (Allowed(out.inputText[i])) continue;
    out.invalidCharacter = true;
    out.character = ReportedCharacter(out.inputText, i);
    out.position = static_cast<int>(i + 1);
    return out;
  }

  out.parsed = true;
  std::vector<Element> work;
  bool valid = Read(out.inputText, work);
  if (valid) {
    Merge(work);
    // The program's other choice: a count past the 32-bit range, which only
    // group multipliers reach, is an invalid formula. Counts never shrink,
    // so a total past it is where any count went past it.
    for (const Element& entry : work)
      if (!entry.symbol.empty() && entry.count > INT_MAX) valid = false;
  }
  if (!valid) {
    out.messages.push_back(ErrorMessage("Invalid molecule formula!"));
    return out;
  }
  for (const Element& entry : work)
    if (!entry.symbol.empty()) out.elements.push_back(entry);
  if (out.elements.empty()) return out;

  out.weighed = true;
  const WeightSums sums = FormulaWeightOf(out.elements, table, out.messages);
  out.weight = sums.Weight();
  out.shown = sums.Text(".", ",");
  return out;
}

}  // namespace oracle
