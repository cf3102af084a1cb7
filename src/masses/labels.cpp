#include "masses/labels.h"

#include <algorithm>
#include <array>

#include "common/ascii.h"
#include "masses/isotopes.h"

namespace ponderon {

namespace {

constexpr std::int64_t kMaxLabelCount = 1'000'000'000;

struct TSilacAtoms {
  TSilacLabel label;
  const char* name;
  bool lysine;
  std::array<TLabel, 2> atoms;  // per residue; a count of 0 for none
};

// Lys8 and Arg10 take every carbon and nitrogen of the residue heavy; Lys6
// and Arg6 only the carbons.
const std::array<TSilacAtoms, 4> kSilac = {{
    {TSilacLabel::Lys8, "Lys8", true, {{{"C", 13, 6}, {"N", 15, 2}}}},
    {TSilacLabel::Arg10, "Arg10", false, {{{"C", 13, 6}, {"N", 15, 4}}}},
    {TSilacLabel::Lys6, "Lys6", true, {{{"C", 13, 6}, {"N", 15, 0}}}},
    {TSilacLabel::Arg6, "Arg6", false, {{{"C", 13, 6}, {"N", 15, 0}}}},
}};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

const TIsotope* FindIsotope(std::string_view symbol, int massNumber) {
  const TElementIsotopes* element = FindIsotopes(symbol);
  if (element == nullptr) return nullptr;
  for (const TIsotope& isotope : element->Isotopes)
    if (isotope.MassNumber == massNumber) return &isotope;
  return nullptr;
}

// Digits from `pos`, at most `maxDigits` of them; -1 for none or too many.
std::int64_t ReadNumber(std::string_view text, std::size_t& pos, int maxDigits) {
  std::int64_t value = 0;
  int digits = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (++digits > maxDigits) return -1;
    value = value * 10 + (text[pos++] - '0');
  }
  return digits == 0 ? -1 : value;
}

std::string Refused(std::string_view item, const std::string& why) {
  return "The label \"" + std::string(item) + "\" " + why;
}

TOutcome<TLabel> ParseIsotopeItem(std::string_view item) {
  using Result = TOutcome<TLabel>;
  std::size_t pos = 0;
  const std::int64_t massNumber = ReadNumber(item, pos, 3);
  if (massNumber < 1 || pos >= item.size() || !IsUpper(item[pos]))
    return Result::Failed(
        Refused(item, "is neither an isotope with its count (13C6) nor Lys8, Arg10, Lys6 or Arg6"));
  std::string symbol(1, item[pos++]);
  if (pos < item.size() && IsLower(item[pos])) symbol += item[pos++];
  std::int64_t count = 1;
  if (pos < item.size()) {
    count = ReadNumber(item, pos, 10);
    if (count < 0 || pos != item.size())
      return Result::Failed(
          Refused(item, "is neither an isotope with its count (13C6) nor Lys8, Arg10, Lys6 or Arg6"));
    if (count == 0 || count > kMaxLabelCount)
      return Result::Failed(Refused(item, "must count from 1 to 1000000000 atoms"));
  }
  if (FindIsotopes(symbol) == nullptr)
    return Result::Failed(Refused(item, "names no element with isotope data"));
  const int number = static_cast<int>(massNumber);
  if (FindIsotope(symbol, number) == nullptr)
    return Result::Failed(
        Refused(item, "names an isotope that " + symbol + " has not among its stable ones"));
  return Result::Of({std::move(symbol), number, count});
}

bool AddLabel(TLabels& labels, const TLabel& label) {
  auto it = std::find_if(labels.begin(), labels.end(), [&](const TLabel& l) {
    return l.Symbol == label.Symbol && l.MassNumber == label.MassNumber;
  });
  if (it == labels.end()) {
    labels.push_back(label);
    return true;
  }
  return !__builtin_add_overflow(it->Count, label.Count, &it->Count);
}

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }

}  // namespace

std::string LabelText(const TLabels& labels) {
  std::string text;
  for (const TLabel& label : labels) {
    if (!text.empty()) text += ' ';
    text += std::to_string(label.MassNumber) + label.Symbol;
    if (label.Count != 1) text += std::to_string(label.Count);
  }
  return text;
}

TOutcome<TLabelRequest> ParseLabels(std::string_view text) {
  using Result = TOutcome<TLabelRequest>;
  TLabelRequest request;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (IsSeparator(text[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < text.size() && !IsSeparator(text[pos])) ++pos;
    const std::string_view item = text.substr(start, pos - start);
    const auto silac = std::find_if(kSilac.begin(), kSilac.end(),
                                    [&](const TSilacAtoms& s) { return SameName(item, s.name); });
    if (silac != kSilac.end()) {
      if (std::find(request.Silac.begin(), request.Silac.end(), silac->label) == request.Silac.end())
        request.Silac.push_back(silac->label);
      continue;
    }
    TOutcome<TLabel> label = ParseIsotopeItem(item);
    if (!label) return Result::Failed(label.message);
    if (!AddLabel(request.Atoms, *label)) return Result::Failed(Refused(item, "makes too many atoms"));
  }
  return Result::Of(std::move(request));
}

TOutcome<TLabels> ResolveLabels(const TLabelRequest& request, std::int64_t lysines, std::int64_t arginines) {
  using Result = TOutcome<TLabels>;
  TLabels labels = request.Atoms;
  bool found = false, lysine = false, arginine = false;
  std::string names;
  for (TSilacLabel wanted : request.Silac) {
    const TSilacAtoms& silac =
        *std::find_if(kSilac.begin(), kSilac.end(), [&](const TSilacAtoms& s) { return s.label == wanted; });
    names += std::string(names.empty() ? "" : " and ") + silac.name;
    (silac.lysine ? lysine : arginine) = true;
    const std::int64_t residues = silac.lysine ? lysines : arginines;
    if (residues <= 0) continue;
    found = true;
    for (const TLabel& atom : silac.atoms) {
      TLabel each = atom;
      if (each.Count == 0) continue;
      if (__builtin_mul_overflow(atom.Count, residues, &each.Count) || !AddLabel(labels, each))
        return Result::Failed(kTooManyAtomsMessage);
    }
  }
  if (!request.Silac.empty() && !found) {
    const bool many = request.Silac.size() > 1;
    const char* residues = lysine && arginine ? "lysine (K) or arginine (R)"
                           : lysine           ? "lysine (K)"
                                              : "arginine (R)";
    return Result::Failed(std::string(many ? "The labels " : "The label ") + names +
                          (many ? " need " : " needs ") + residues + " residues; the molecule has none");
  }
  return Result::Of(std::move(labels));
}

TOutcome<TLabelSplit> SplitLabels(const TLabelledFormula& molecule) {
  using Result = TOutcome<TLabelSplit>;
  TFormulaSum natural;
  natural.Add(molecule.Formula);
  TLabelSplit split;
  for (const TLabel& label : molecule.Labels) {
    const TIsotope* isotope = FindIsotope(label.Symbol, label.MassNumber);
    if (isotope == nullptr)
      return Result::Failed("No isotope data for " + std::to_string(label.MassNumber) + label.Symbol);
    std::int64_t labelled = 0;
    for (const TLabel& other : molecule.Labels)
      if (other.Symbol == label.Symbol && __builtin_add_overflow(labelled, other.Count, &labelled))
        return Result::Failed(kTooManyAtomsMessage);
    const auto atom = std::find_if(molecule.Formula.Atoms.begin(), molecule.Formula.Atoms.end(),
                                   [&](const TAtomCount& a) { return a.Symbol == label.Symbol; });
    const std::int64_t present = atom == molecule.Formula.Atoms.end() ? 0 : atom->Count;
    if (labelled > present)
      return Result::Failed("The label " + LabelText({label}) + " asks for " + std::to_string(labelled) +
                            (labelled == 1 ? " atom of " : " atoms of ") + label.Symbol +
                            "; the molecule has " +
                            (present == 0 ? std::string("none") : std::to_string(present)));
    std::int64_t nucleons = 0;
    if (!natural.Add({{label.Symbol, -label.Count}}) ||
        __builtin_mul_overflow(label.Count, std::int64_t{label.MassNumber}, &nucleons) ||
        __builtin_add_overflow(split.Nucleons, nucleons, &split.Nucleons))
      return Result::Failed(kTooManyAtomsMessage);
    split.Mass += static_cast<double>(label.Count) * isotope->Mass;
  }
  TOutcome<TFormula> rest = natural.Result();
  if (!rest) return Result::Failed(rest.message);
  split.Natural = std::move(*rest.value);
  return Result::Of(std::move(split));
}

TLabels TimesLabels(const TLabels& labels, std::int64_t times) {
  TLabels many = labels;
  for (TLabel& label : many) label.Count *= times;
  return many;
}

}  // namespace ponderon
