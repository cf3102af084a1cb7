// The elemental formulas of a counted protein or oligonucleotide, from the
// residue formulas of the formula files. A residue is taken only when the
// weight table gives it a weight and that weight is its formula's, so an
// uncertain code, a code of the user's own or a changed weight gives a
// message instead of a formula. Costs one lookup per distinct code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/reference_tables.h"
#include "masses/elemental_formula.h"
#include "masses/formula_files.h"
#include "masses/outcome.h"
#include "masses/strand_ends.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"
#include "protein/protein_counter.h"

namespace ponderon {

// The atoms of a record counted per slot of TResidueFormulas::Symbols(),
// for the tables whose elements fit a small array on the stack.
inline constexpr std::size_t kFastSlots = 8;
struct TSlotAtoms {
  std::array<std::int64_t, kFastSlots> counts{};
};

// How far a residue's table weight may lie from the weight of its formula
// (with elements.txt's weights): the rounding of a weight written with one
// decimal.
inline constexpr double kResidueWeightTolerance = 0.05;

// The residue formulas of one weight table, each checked once against its
// table: the table must give the code a weight, and that weight must be its
// formula's. Made once per table (some 20 microseconds), then each record
// costs one short lookup per distinct code. Holds copies, not references.
class TResidueFormulas {
public:
  // For proteins: `codeKind` picks the column as ProteinWeight does, Symbol
  // for "1-letter code" and Code3 for any other kind.
  static TResidueFormulas ForProteins(const TCodeKind& codeKind, const TPonderons& AminoAcidTable,
                                      const TPonderons& ElementTable, const TFormulaTables& formulas);
  // For oligonucleotides: `baseTable` is the table the program weighs with,
  // DnaTable for DNA and RnaTable otherwise; every strand gets `ends`.
  static TResidueFormulas ForNucleotides(bool isDna, const TPonderons& baseTable,
                                         const TPonderons& ElementTable, const TFormulaTables& formulas,
                                         const TStrandEnds& ends = {});

  enum class Kind { Protein, Dna, Rna };
  Kind kind() const { return kind_; }

  struct TSums {
    TFormula residues;  // each code's residue formula times its count
    TFormula withEnds;  // and the ends of one strand or chain
  };
  // The formulas of the counted codes, or why there are none: the first code
  // without a formula, in tally order; an empty tally; too many atoms.
  TOutcome<TSums> Sums(const TCodeTallies& tallies) const;
  // What Sums gives as withEnds, straight from a record's entries (a
  // protein, or a single strand's counts), for a record of many whose
  // residues alone are not wanted.
  TOutcome<TFormula> WithEnds(const TProtein& protein) const;
  TOutcome<TFormula> WithEnds(const TNucleotide& strand) const;

  // The fast way to what WithEnds gives, for one-byte codes: false when
  // WithEnds would give a message or the table does not fit kFastSlots
  // (then WithEnds says why), else `atoms` holds the counts, each >= 0.
  bool CountWithEnds(const TProtein& protein, TSlotAtoms& atoms) const;
  bool CountWithEnds(const TNucleotide& strand, TSlotAtoms& atoms) const;
  // The element of each slot, and the slots in the Hill order of `atoms`.
  const std::vector<std::string>& Symbols() const { return symbols_; }
  const std::vector<std::size_t>& HillOrder(const TSlotAtoms& atoms) const;
  // Appends the Hill text of `atoms`, as HillText writes it.
  void AppendHillText(const TSlotAtoms& atoms, std::string& out) const;
  // The formula of `atoms`, in Hill order.
  TFormula FormulaOf(const TSlotAtoms& atoms) const;

private:
  using TSlotCounts = std::vector<std::pair<std::size_t, std::int64_t>>;  // index into symbols_, count
  struct Entry {
    std::uint32_t key = 0;  // ShortKey of the code
    std::string code;
    TSlotCounts atoms;
    std::string refusal;  // empty when the code has a formula
  };

  void AddEntry(const std::string& code, const std::vector<TAtomCount>* atoms, std::string refusal);
  TSlotCounts Slots(const std::vector<TAtomCount>& atoms);
  void SetHillOrders();
  const Entry* Find(std::string_view code) const;
  std::string UnknownRefusal(std::string_view code) const;
  TOutcome<TFormula> FormulaOf(const std::vector<std::int64_t>& counts) const;
  // Adds `count` x the code's atoms to `counts`; why not, when the code has
  // no formula or a count overflows.
  std::string AddCode(std::string_view code, std::uint64_t count, std::vector<std::int64_t>& counts) const;
  bool AddAtoms(const TSlotCounts& atoms, std::int64_t times, std::vector<std::int64_t>& counts) const;
  template <typename Entries, typename CodeOf>
  TOutcome<TFormula> EntriesWithEnds(int count, const Entries& entries, CodeOf codeOf) const;

  Kind kind_ = Kind::Protein;
  std::vector<std::string> symbols_;  // every element of the accepted formulas and the ends
  std::vector<Entry> entries_;
  std::array<std::int16_t, 256> oneByte_{};  // 1 + index into entries_ of a one-byte code; 0 for none
  std::vector<std::size_t> hillWithCarbon_, hillWithoutCarbon_;  // slots in Hill order
  const char* residueWords_ = "";                                // "amino acid", "base"
  const char* weightFile_ = "";                                  // "aa.txt"
  TSlotCounts ends_;
  std::string endsRefusal_;
  // The fast path: each one-byte code with a formula as a dense row of
  // slot counts (index 1 + row in fastRows_; 0 for none), the ends as one.
  void SetFastRows();
  template <typename Entries, typename CodeOf>
  bool CountEntries(int count, const Entries& entries, CodeOf codeOf, TSlotAtoms& atoms) const;
  std::array<std::uint8_t, 256> fastIndex_{};
  std::vector<TSlotAtoms> fastRows_;
  TSlotAtoms fastEnds_;
  std::int64_t fastLargest_ = 0;  // the largest |count| of a row or the ends
  std::size_t carbonSlot_ = kFastSlots;
  bool fast_ = false;
};

struct TProteinFormulas {
  TFormula Residues;  // the residues as the program weighs them, no ends
  TFormula Chain;     // the free chain: the residues and one H2O
};

// `residues` made by ForProteins with the code kind of the record.
TOutcome<TProteinFormulas> ProteinFormulas(const TResidueFormulas& residues, const TCodeTallies& tallies);
// The same, the residue formulas made for this call.
TOutcome<TProteinFormulas> ProteinFormulas(const TCodeKind& codeKind, const TProtein& protein,
                                           const TPonderons& AminoAcidTable, const TPonderons& ElementTable,
                                           const TFormulaTables& formulas);

struct TOligoFormulas {
  TFormula FirstStrand;                  // the strand as given, with its ends
  std::optional<TFormula> SecondStrand;  // for a double strand, with its ends
  std::optional<TFormula> Duplex;        // both strands together

  // What the program weighs: the duplex of a double strand, else the strand.
  const TFormula& Molecule() const { return Duplex ? *Duplex : FirstStrand; }
};

// `firstStrand` holds the counts of the given strand alone, folded as the
// options say (what ParseNucleotide gives for the single-strand type of the
// same kind). The second strand is counted from it by base pairing (a-t or
// a-u, c-g, and the IUPAC complements; in RNA a pairs with u), dropping a
// letter without a complement as ComplementSequence does. Both strands have
// the ends `residues` was made with (see TStrandEnds).
// `residues` made by ForNucleotides, whose kind gives the pairing.
TOutcome<TOligoFormulas> NucleotideFormulas(const TResidueFormulas& residues, const TCodeTallies& firstStrand,
                                            bool doubleStrand);
// The same, the residue formulas made for this call.
TOutcome<TOligoFormulas> NucleotideFormulas(const TNucleotide& firstStrand, bool isDna, bool doubleStrand,
                                            const TPonderons& baseTable, const TPonderons& ElementTable,
                                            const TFormulaTables& formulas, const TStrandEnds& ends = {});

// The entries of a counted record as tallies, in entry order.
TCodeTallies TalliesOf(const TNucleotide& nucleotide);
TCodeTallies TalliesOf(const TProtein& protein);

}  // namespace ponderon
