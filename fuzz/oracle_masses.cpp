#include "oracle_masses.h"

// clang-format off
#include <IsoSpec++/platform.h>
#include <IsoSpec++/element_tables.h>
// clang-format on

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace oracle {
namespace {

struct Isotope {
  double mass, abundance;
  std::int64_t massNumber;
};

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// elements.txt: a name, the symbol and the weight; the first row of a symbol
// counts.
const std::map<std::string, double>& Weights(const std::string& share) {
  static const std::map<std::string, double> weights = [&] {
    std::map<std::string, double> byName;
    for (const std::string& line : Lines(share + "/elements.txt")) {
      const std::vector<std::string> words = Words(line);
      if (words.size() >= 3) byName.emplace(words[words.size() - 2], std::stod(words.back()));
    }
    return byName;
  }();
  return weights;
}

// IsoSpec's rows of each element of elements.txt; the pseudo-elements of its
// table (the electron, a lone proton) are no element there.
const std::map<std::string, std::vector<Isotope>>& Isotopes(const std::string& share) {
  static const std::map<std::string, std::vector<Isotope>> isotopes = [&] {
    std::map<std::string, std::vector<Isotope>> bySymbol;
    const std::map<std::string, double>& weights = Weights(share);
    for (std::size_t i = 0; i < IsoSpec::isospec_number_of_isotopic_entries; ++i) {
      const std::string symbol = IsoSpec::elem_table_symbol[i];
      if (IsoSpec::elem_table_atomicNo[i] < 1 || weights.count(symbol) == 0) continue;
      bySymbol[symbol].push_back({IsoSpec::elem_table_mass[i], IsoSpec::elem_table_probability[i],
                                  static_cast<std::int64_t>(std::llround(IsoSpec::elem_table_massNo[i]))});
    }
    return bySymbol;
  }();
  return isotopes;
}

// A distribution over nucleon numbers from `first` on: each one's
// probability and the sum of probability x mass of its molecules.
struct Distribution {
  std::int64_t first = 0;
  std::vector<double> probability, massSum;
};

Distribution Convolve(const Distribution& a, const Distribution& b) {
  Distribution c;
  c.first = a.first + b.first;
  c.probability.assign(a.probability.size() + b.probability.size() - 1, 0.0);
  c.massSum.assign(c.probability.size(), 0.0);
  for (std::size_t i = 0; i < a.probability.size(); ++i)
    for (std::size_t j = 0; j < b.probability.size(); ++j) {
      c.probability[i + j] += a.probability[i] * b.probability[j];
      c.massSum[i + j] += a.massSum[i] * b.probability[j] + a.probability[i] * b.massSum[j];
    }
  return c;
}

// What a molecule's formula files say of a code or an end: its atoms.
std::map<std::string, Atoms> FormulaFile(const std::string& path, std::size_t codeColumnsFromEnd) {
  std::map<std::string, Atoms> codes;
  for (const std::string& line : Lines(path)) {
    const std::vector<std::string> words = Words(line);
    if (words.size() < codeColumnsFromEnd + 1) continue;
    // The code is the word before the formula (aa_formulas.txt has the
    // one-letter code before the three-letter one).
    codes.emplace(words[words.size() - 1 - codeColumnsFromEnd], ParseAtoms(words.back()));
  }
  return codes;
}

// Adds the atoms; an element whose count comes to 0 is left out.
void Add(Atoms& into, const Atoms& atoms, std::int64_t times = 1) {
  for (const auto& [symbol, count] : atoms)
    if ((into[symbol] += times * count) == 0) into.erase(symbol);
}

}  // namespace

const std::vector<std::string>& ElementSymbols(const std::string& share) {
  static const std::vector<std::string> symbols = [&] {
    std::vector<std::string> list;
    for (const std::string& line : Lines(share + "/elements.txt")) {
      const std::vector<std::string> words = Words(line);
      if (words.size() >= 3) list.push_back(words[words.size() - 2]);
    }
    return list;
  }();
  return symbols;
}

Atoms ParseAtoms(const std::string& text) {
  Atoms atoms;
  int sign = 1;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '-') {
      sign = -1;
      ++i;
      continue;
    }
    std::string symbol(1, text[i++]);
    while (i < text.size() && std::islower(static_cast<unsigned char>(text[i])) != 0) symbol += text[i++];
    std::int64_t count = 0;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
      count = count * 10 + (text[i++] - '0');
      digits = true;
    }
    atoms[symbol] += sign * (digits ? count : 1);
  }
  for (auto it = atoms.begin(); it != atoms.end();) it = it->second == 0 ? atoms.erase(it) : std::next(it);
  return atoms;
}

std::string HillText(const Atoms& atoms) {
  std::vector<std::string> order;
  const bool carbon = atoms.count("C") != 0;
  if (carbon) order = {"C", "H"};
  for (const auto& entry : atoms)
    if (!carbon || (entry.first != "C" && entry.first != "H")) order.push_back(entry.first);
  std::string text;
  for (const std::string& symbol : order) {
    const auto found = atoms.find(symbol);
    if (found == atoms.end()) continue;
    text += symbol;
    if (found->second != 1) text += std::to_string(found->second);
  }
  return text;
}

std::optional<Atoms> SequenceAtoms(Molecule kind, const std::string& codes, const std::string& share) {
  const bool protein = kind == Molecule::Protein;
  const bool dna = kind == Molecule::SingleDna || kind == Molecule::DoubleDna;
  const bool duplex = kind == Molecule::DoubleDna || kind == Molecule::DoubleRna;
  const std::map<std::string, Atoms> residues = FormulaFile(share + (protein ? "/aa_formulas.txt"
                                                                     : dna   ? "/dna_formulas.txt"
                                                                             : "/rna_formulas.txt"),
                                                            protein ? 2 : 1);
  const std::map<std::string, Atoms> ends = FormulaFile(share + "/end_groups.txt", 1);
  const Atoms& end = ends.at(protein ? "AA" : dna ? "DNA" : "RNA");
  const auto strand = [&](const std::string& text) -> std::optional<Atoms> {
    Atoms atoms;
    for (const char c : text) {
      const auto found = residues.find(std::string(1, c));
      if (found == residues.end()) return std::nullopt;
      Add(atoms, found->second);
    }
    Add(atoms, end);
    return atoms;
  };
  std::optional<Atoms> atoms = strand(codes);
  if (!atoms || !duplex) return atoms;
  std::string partner;
  for (const char c : codes) {
    switch (c) {
      case 'a':
        partner += dna ? 't' : 'u';
        break;
      case 't':
      case 'u':
        partner += 'a';
        break;
      case 'c':
        partner += 'g';
        break;
      case 'g':
        partner += 'c';
        break;
      default:
        return std::nullopt;
    }
  }
  const std::optional<Atoms> second = strand(partner);
  if (!second) return std::nullopt;
  Add(*atoms, *second);
  return atoms;
}

Masses MassesOf(const Atoms& atoms, const std::string& share) {
  Masses m;
  const auto& isotopes = Isotopes(share);
  const auto& weights = Weights(share);
  m.isotopes = m.weights = true;
  double total = 0.0;
  for (const auto& [symbol, count] : atoms) {
    const auto weight = weights.find(symbol);
    if (weight == weights.end())
      m.weights = false;
    else
      total += static_cast<double>(count) * weight->second;
  }
  if (m.weights)
    for (const auto& [symbol, count] : atoms)
      m.fractions[symbol] = static_cast<double>(count) * weights.at(symbol) / total;
  m.average = total;
  Distribution molecule{0, {1.0}, {0.0}};
  for (const auto& [symbol, count] : atoms) {
    const auto found = isotopes.find(symbol);
    if (found == isotopes.end()) {
      m.isotopes = false;
      continue;
    }
    const std::vector<Isotope>& element = found->second;
    const Isotope& most =
        *std::max_element(element.begin(), element.end(),
                          [](const Isotope& a, const Isotope& b) { return a.abundance < b.abundance; });
    m.monoisotopic += static_cast<double>(count) * most.mass;
    m.nominal += count * most.massNumber;
    Distribution atom;
    atom.first = element.front().massNumber;
    for (const Isotope& isotope : element) atom.first = std::min(atom.first, isotope.massNumber);
    for (const Isotope& isotope : element) {
      const auto at = static_cast<std::size_t>(isotope.massNumber - atom.first);
      if (atom.probability.size() <= at) {
        atom.probability.resize(at + 1, 0.0);
        atom.massSum.resize(at + 1, 0.0);
      }
      atom.probability[at] += isotope.abundance;
      atom.massSum[at] += isotope.abundance * isotope.mass;
    }
    for (std::int64_t k = 0; k < count; ++k) molecule = Convolve(molecule, atom);
  }
  if (!m.isotopes) return m;
  for (std::size_t i = 0; i < molecule.probability.size(); ++i)
    if (molecule.probability[i] > 0.0)
      m.pattern.push_back({molecule.first + static_cast<std::int64_t>(i), molecule.probability[i],
                           molecule.massSum[i] / molecule.probability[i]});
  return m;
}

double Mz(double mass, int charge) {
  // The hydrogen atom's mass (AME2020) and the electron's (CODATA 2018): an
  // ion [M+zH]z+ holds z hydrogen atoms less their electrons.
  constexpr double kHydrogen = 1.00782503223, kElectron = 0.000548579909065;
  const double z = std::abs(charge);
  return (mass + (charge > 0 ? 1 : -1) * z * (kHydrogen - kElectron)) / z;
}

}  // namespace oracle
