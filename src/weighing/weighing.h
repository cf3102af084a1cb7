// One weighing call for every door: the window's Calculate, the table of
// records and the command line all weigh a molecule through it, with the same
// rules, numbers and messages. A request is read once into the decisions the
// rules take from the typed texts; the result says plainly how the weighing
// ended, what it weighed and whether it met uncertain codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "common/branch.h"
#include "common/kind.h"
#include "common/messages.h"
#include "common/options.h"
#include "common/sequence_scan.h"
#include "data/reference_tables.h"
#include "data/table_weighing.h"
#include "formula/formula.h"
#include "nucleotide/nucleotide.h"
#include "nucleotide/nucleotide_counter.h"
#include "protein/protein.h"
#include "protein/protein_counter.h"
#include "weighing/weight_range.h"

namespace ponderon {

// What the user chose: the kind, the strand type and the code kind as typed,
// the options.
struct TWeighingRequest {
  MoleculeKind kind = MoleculeKind::Formula;
  std::string strandType = "ssDNA";        // "ssDNA", "ssRNA", "dsDNA", "dsRNA" or any typed text
  std::string codeKind = "1-letter code";  // "1-letter code", "3-letters code" or any typed text
  TOptions options;
};

// The request read once.
struct TMoleculeRules {
  MoleculeKind kind = MoleculeKind::Formula;
  TStrandType strand;
  TCodeKind code;
  TOptions options;
  // A protein read piece by piece may end in "*", the stop, which is then
  // not part of it (the box has no such rule).
  bool stopAtEnd = false;
  // A sequence weighed piece by piece also gives its first strand alone
  // (TWeighing::firstStrand), which its masses and a double strand's
  // composition read; a run that needs neither spares the work.
  bool firstStrandApart = true;
  // A weighing gives its parsed record (TWeighing::record), which the
  // composition, the masses, the figures and a kept row read; a run that
  // reads none of them may leave it with the weigher.
  bool recordGiven = true;
};

TMoleculeRules ReadRequest(const TWeighingRequest& request);

using TRecord = std::variant<std::monostate, TMolecule, TNucleotide, TProtein>;

// How one molecule weighed.
struct TWeighing {
  TBranchResult branch;
  // The text of the frame's error dialog ("!" included): a bad character, a
  // three-letter length, a weight that is not finite. Empty when none.
  std::string frameError;
  bool failed = false;  // an error was reported (frameError or an analyser's)
  bool shown = false;   // the window shows `weight` in its result box
  // InputText as the branch leaves it; for a molecule weighed piece by piece
  // only a formula is kept.
  std::string inputText;
  // The parsed record, when the weighing got as far as parsing (and the
  // rules give it).
  TRecord record;
  double weight = 0.0;  // ResultWeight, when branch.weighed
  // The exact decimal sum that `weight` is the nearest double to, when the
  // weighing could keep one: the result box shows it rounded.
  TExactSum exactWeight;
  std::uint64_t length = 0;  // atoms of a formula, bases of the given strand, residues
  // Occurrences of uncertain codes counted but left out of the weight, both
  // strands counted.
  std::uint64_t uncertain = 0;
  // The lightest and heaviest weight the molecule can have over the meanings
  // of its uncertain codes (the weight itself without them); NaN when no
  // weight is shown or a code has no meaning in the table.
  double minWeight = 0.0, maxWeight = 0.0;
  TExactSum exactMin, exactMax;  // their exact decimal sums, when known
  // The counts of the first strand as folded, for an oligonucleotide.
  TNucleotide firstStrand;

  bool UncertainMet() const { return uncertain > 0; }
};

// The tables as the weighings under one set of rules read them: the kind's
// table indexed by its key, and what its uncertain codes stand for at the
// lightest and the heaviest, worked out once for a run of many records. It
// points into the tables, which must outlive it unchanged.
class TWeighingTables {
public:
  TWeighingTables(const TMoleculeRules& rules, const TTableView& tables);
  TWeighingTables(const TWeighingTables&) = delete;
  TWeighingTables& operator=(const TWeighingTables&) = delete;

  const TTableView& View() const { return view_; }
  // For a sequence kind: its table (the strand type's for an
  // oligonucleotide) by its key, and its uncertain codes.
  const TRowIndex& Rows() const { return *rows_; }
  const TNucleotideMeanings& Nucleotides() const { return *nucleotides_; }
  const TProteinMeanings& Proteins() const { return *proteins_; }

private:
  TTableView view_;
  std::optional<TRowIndex> rows_;
  std::optional<TNucleotideMeanings> nucleotides_;
  std::optional<TProteinMeanings> proteins_;
};

// Weighs one molecule whose text is whole: the formula box's text, or a
// sequence box's lines joined. The analysers' messages go to `sink` in the
// order the user must see them; the frame's error is returned, not shown.
TWeighing Weigh(const TMoleculeRules& rules, std::string text, const TTableView& tables, MessageSink& sink);

// Sees a sequence's letters in order as a weigher counts them (blanks and
// line breaks gone, not folded yet), for figures worked out beside the
// weight. A weigher
// that takes over the pieces after its own merges their watchers too.
class TLetterWatcher {
public:
  virtual ~TLetterWatcher() = default;
  // A watcher of the same kind that has seen nothing yet.
  virtual std::unique_ptr<TLetterWatcher> Fresh() const = 0;
  virtual void Add(const char* data, std::size_t size) = 0;
  // Takes over a watcher (made by Fresh) of the letters right after these.
  virtual void Merge(const TLetterWatcher& later) = 0;
  virtual void Reset() = 0;
};

// The same weighing for a molecule read piece by piece (a record of a file),
// so that no record is ever held whole: its pieces are joined, scanned and
// counted as they come, and Finish weighs it.
class TWeigher {
public:
  // With `watcher`, a fresh one of its kind sees every letter counted.
  explicit TWeigher(const TMoleculeRules& rules, const TLetterWatcher* watcher = nullptr);

  // The next piece of the molecule, line breaks still in it; changed in
  // place. With `defer`, a sequence piece is only joined and scanned and its
  // bytes are kept, to be counted when the weigher is merged in order (for
  // codes whose cutting depends on where a piece starts).
  void Add(char* data, std::size_t size, bool defer = false);
  // Takes over a weigher of the pieces right after this one's.
  void Merge(TWeigher&& later);
  // Ready for the next molecule.
  void Reset();
  // Whether pieces counted apart can be merged, so that they need no defer.
  bool CanMerge() const;

  // The whole molecule's weighing, as Weigh gives it for the joined text;
  // `tables` were made for the same rules.
  TWeighing Finish(const TWeighingTables& tables, MessageSink& sink);
  // A record that Finish gave and nobody keeps: the next Finish fills its
  // blocks again instead of new ones. No record keeps the weigher's own.
  void GiveBack(TRecord&& record) {
    if (!std::holds_alternative<std::monostate>(record)) spare_ = std::move(record);
  }
  // What the watcher saw; null without one.
  const TLetterWatcher* Watcher() const { return watcher_.get(); }

private:
  void Count(char* data, std::size_t size);
  void Flush();
  TWeighing FinishNucleotide(const TWeighingTables& tables, MessageSink& sink);
  TWeighing FinishProtein(const TWeighingTables& tables, MessageSink& sink);
  // Holds back a "*" that ends the piece, and scans one held back before
  // once more follows it; returns the size left.
  std::size_t HoldStop(char* data, std::size_t size);
  void ScanHeldStop(bool defer);

  const TMoleculeRules* rules_;
  TLetterScan scan_;
  std::optional<TNucleotideCounter> nucleotide_;
  std::optional<TProteinCounter> protein_;
  std::string text_;       // a formula, or the deferred bytes of a sequence
  bool stopHeld_ = false;  // the pieces so far end in "*", not scanned yet
  TRecord spare_;          // given back or not given, to be filled again
  std::unique_ptr<TLetterWatcher> watcher_;
};

}  // namespace ponderon
