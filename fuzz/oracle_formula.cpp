#include "oracle_formula.h"

#include <climits>
#include <map>

#include "oracle_decimal.h"

namespace oracle {

namespace {

// The working entries of a formula, multipliers applied, or false when the
// formula is invalid. The program also rejects a closing parenthesis or
// bracket with no opening one of its kind before it, and a count past the
// 32-bit range.
bool ReadFormula(const std::string& text, std::vector<Element>& work) {
  // Working entry k (from 1) is work[k - 1]; 0 marks a start never set.
  std::size_t parenthesisStart = 0;
  std::size_t bracketStart = 0;
  std::size_t i = 0;
  // One or two digits, the first not 0; 0 when no count follows.
  const auto readCount = [&]() -> long long {
    if (i >= text.size() || text[i] < '1' || text[i] > '9') return 0;
    long long count = text[i++] - '0';
    if (i < text.size() && IsDigit(text[i])) count = count * 10 + (text[i++] - '0');
    return count;
  };
  while (i < text.size()) {
    const char c = text[i++];
    if (c == '(') {
      parenthesisStart = work.size() + 1;
    } else if (c == '[') {
      bracketStart = work.size() + 1;
    } else if (c == ')' || c == ']') {
      long long multiplier = readCount();
      if (multiplier == 0) multiplier = 1;
      const std::size_t start = c == ')' ? parenthesisStart : bracketStart;
      if (start == 0) return false;
      // Multiplying by 1 changes nothing; leaving it out keeps a long run of
      // closing parentheses from costing a pass over all entries each.
      if (multiplier == 1) continue;
      for (std::size_t k = start; k <= work.size(); ++k) {
        work[k - 1].count *= multiplier;
        if (work[k - 1].count > INT_MAX) return false;
      }
    } else if (IsUpper(c)) {
      std::string symbol(1, c);
      if (i < text.size() && IsLower(text[i])) symbol += text[i++];
      const long long count = readCount();
      work.push_back({symbol, count == 0 ? 1 : count});
    } else {
      return false;
    }
  }
  return true;
}

// Each working entry p takes over the count of the one earlier entry that
// still holds its symbol, which is emptied; so a symbol survives at its last
// occurrence. `holder` remembers that earlier entry for each symbol, where
// the rules scan all earlier entries. False when a total passes the 32-bit
// range.
bool MergeFormula(std::vector<Element>& work) {
  std::map<std::string, std::size_t> holder;
  for (std::size_t p = 0; p < work.size(); ++p) {
    const auto it = holder.find(work[p].symbol);
    if (it != holder.end()) {
      Element& earlier = work[it->second];
      work[p].count += earlier.count;
      if (work[p].count > INT_MAX) return false;
      earlier.symbol.clear();
    }
    holder[work[p].symbol] = p;
  }
  return true;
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
    const char c = out.inputText[i];
    if (c == '(' || c == ')' || c == '[' || c == ']' || IsDigit(c) || IsLetter(c)) continue;
    out.invalidCharacter = true;
    out.character = ReportedCharacter(out.inputText, i);
    out.position = static_cast<int>(i + 1);
    return out;
  }

  out.parsed = true;
  std::vector<Element> work;
  if (!ReadFormula(out.inputText, work) || !MergeFormula(work)) {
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
