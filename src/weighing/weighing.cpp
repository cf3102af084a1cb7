#include "weighing/weighing.h"

#include <algorithm>
#include <cmath>

#include "common/frame_messages.h"
#include "common/line_breaks.h"
#include "weighing/weight_range.h"

namespace ponderon {
namespace {

// Hands every message on and notes whether one was an error.
class TNotingSink final : public MessageSink {
public:
  explicit TNotingSink(MessageSink& next) : next_(next) {}
  void Show(const Message& message) override {
    if (message.kind == MessageKind::Error) failed = true;
    next_.Show(message);
  }
  void Take(Message&& message) override {
    if (message.kind == MessageKind::Error) failed = true;
    next_.Take(std::move(message));
  }
  bool failed = false;

private:
  MessageSink& next_;
};

std::uint64_t Atoms(const TMolecule& molecule) {
  std::uint64_t atoms = 0;
  for (int e = 1; e <= molecule.Count; ++e)
    atoms += static_cast<std::uint64_t>(molecule.Elements[static_cast<std::size_t>(e)].Count);
  return atoms;
}

const TPonderons& NucleotideTable(const TMoleculeRules& rules, const TTableView& tables) {
  return rules.strand.dna ? tables.DnaTable : tables.RnaTable;
}

// The weight range of a weighing that met uncertain codes.
TWeightRange RangeOf(const TMoleculeRules& rules, const TWeighingTables& tables, const TRecord& record,
                     double shown, const TExactSum& shownExact) {
  if (const auto* nucleotide = std::get_if<TNucleotide>(&record))
    return NucleotideRange(rules.strand, *nucleotide, tables.Nucleotides(), rules.options, shown, shownExact);
  if (const auto* protein = std::get_if<TProtein>(&record))
    return ProteinRange(*protein, tables.Proteins(), rules.options, shown, shownExact);
  return {};
}

// What the frame makes of the branch, and the weight range: the part of a
// weighing that every kind shares, the range from `record`. Without
// `prepared` tables, the range works out its own.
void Conclude(const TMoleculeRules& rules, const TTableView& tables, const TWeighingTables* prepared,
              bool analyserFailed, const TRecord& record, TWeighing& w) {
  TFrameOutcome outcome = FrameOutcome(rules.kind, &w.branch, w.weight);
  w.frameError = std::move(outcome.error);
  w.failed = analyserFailed || !w.frameError.empty();
  w.shown = outcome.showResult && !w.failed;
  w.uncertain = w.failed ? 0 : w.branch.uncertain;
  if (w.branch.weighed) w.exactWeight = w.branch.exactWeight;
  const double shown = w.shown ? w.weight : kNoWeight;
  const TExactSum shownExact = w.shown ? w.exactWeight : TExactSum{};
  w.minWeight = w.maxWeight = shown;
  w.exactMin = w.exactMax = shownExact;
  if (w.failed || !w.UncertainMet()) return;
  const TWeightRange range = prepared != nullptr
                                 ? RangeOf(rules, *prepared, record, shown, shownExact)
                                 : RangeOf(rules, TWeighingTables(rules, tables), record, shown, shownExact);
  w.minWeight = range.minWeight;
  w.maxWeight = range.maxWeight;
  w.exactMin = range.exactMin;
  w.exactMax = range.exactMax;
}

TWeighing WeighFormula(const TMoleculeRules& rules, const std::string& text, const TTableView& tables,
                       MessageSink& sink) {
  TWeighing w;
  TNotingSink noting(sink);
  TMolecule molecule;
  w.branch = FormulaBranch(text, tables.ElementTable, w.inputText, molecule, w.weight, noting);
  // The parser runs once the characters pass.
  if (w.branch.outcome != TBranchResult::Outcome::InvalidCharacter) {
    w.length = Atoms(molecule);
    w.record = std::move(molecule);
  }
  Conclude(rules, tables, nullptr, noting.failed, w.record, w);
  return w;
}

// The sequence kinds' length once their branch has run.
void TakeLength(const TMoleculeRules& rules, TWeighing& w) {
  w.length = rules.kind == MoleculeKind::Protein && rules.code.threeLetters ? w.branch.scanned / 3
                                                                            : w.branch.scanned;
}

// The record, which the branch replaced when it got as far as parsing.
template <typename Record>
void TakeSequence(const TMoleculeRules& rules, Record&& record, bool parsed, TWeighing& w) {
  TakeLength(rules, w);
  if (parsed) w.record = std::forward<Record>(record);
}

}  // namespace

TWeighingTables::TWeighingTables(const TMoleculeRules& rules, const TTableView& tables) : view_(tables) {
  if (rules.kind == MoleculeKind::Nucleotide) {
    rows_.emplace(NucleotideTable(rules, tables), TableKey::Symbol);
    nucleotides_.emplace(rules.strand, *rows_);
  } else if (rules.kind == MoleculeKind::Protein) {
    rows_.emplace(tables.AminoAcidTable, rules.code.Key());
    proteins_.emplace(*rows_);
  }
}

TMoleculeRules ReadRequest(const TWeighingRequest& request) {
  return {request.kind, ParseStrandType(request.strandType), ParseCodeKind(request.codeKind),
          request.options};
}

TWeighing Weigh(const TMoleculeRules& rules, std::string text, const TTableView& tables, MessageSink& sink) {
  if (rules.kind == MoleculeKind::Formula) return WeighFormula(rules, text, tables, sink);
  TWeighing w;
  TNotingSink noting(sink);
  if (rules.kind == MoleculeKind::Nucleotide) {
    // A record the parser has reset holds its element 0.
    TNucleotide nucleotide;
    nucleotide.Bases.clear();
    w.branch = NucleotideBranch(rules.strand, std::move(text), rules.options, tables.DnaTable,
                                tables.RnaTable, w.inputText, nucleotide, w.weight, noting, &w.firstStrand);
    const bool parsed = !nucleotide.Bases.empty();
    TakeSequence(rules, std::move(nucleotide), parsed, w);
  } else {
    TProtein protein;
    protein.AminoAcids.clear();
    w.branch = ProteinBranch(rules.code, std::move(text), rules.options, tables.AminoAcidTable, w.inputText,
                             protein, w.weight, noting);
    const bool parsed = !protein.AminoAcids.empty();
    TakeSequence(rules, std::move(protein), parsed, w);
  }
  Conclude(rules, tables, nullptr, noting.failed, w.record, w);
  return w;
}

TWeigher::TWeigher(const TMoleculeRules& rules, const TLetterWatcher* watcher) : rules_(&rules) {
  if (watcher != nullptr && rules.kind != MoleculeKind::Formula) watcher_ = watcher->Fresh();
  if (rules.kind == MoleculeKind::Nucleotide) nucleotide_.emplace(rules.strand, rules.options);
  if (rules.kind == MoleculeKind::Protein) protein_.emplace(rules.code, rules.options);
}

void TWeigher::Reset() {
  stopHeld_ = false;
  scan_.Reset();
  if (nucleotide_) nucleotide_->Reset();
  if (protein_) protein_->Reset();
  if (watcher_) watcher_->Reset();
  text_.clear();
}

bool TWeigher::CanMerge() const { return !protein_ || protein_->CanMerge(); }

void TWeigher::Add(char* data, std::size_t size, bool defer) {
  if (rules_->kind == MoleculeKind::Formula) {
    text_.append(data, size);
    return;
  }
  // The line breaks a piece starts with (the end of a header line) are
  // passed over, and the letters that follow hold no line break and no
  // blank: only what follows them is cleaned and scanned.
  for (; size > 0 && (*data == '\n' || *data == '\r'); ++data) --size;
  const std::size_t letters = std::min(FindNonLetter(std::string_view(data, size)), size);
  size = letters + RemoveLineBreaks(data + letters, size - letters);
  if (rules_->stopAtEnd) size = HoldStop(data, size);
  const bool failedBefore = scan_.Failed();
  size = scan_.Add(data, size, letters);
  // After a bad character the molecule fails whatever follows: nothing more
  // is counted.
  if (failedBefore || scan_.Failed()) return;
  if (defer)
    text_.append(data, size);
  else
    Count(data, size);
}

std::size_t TWeigher::HoldStop(char* data, std::size_t size) {
  std::size_t end = size;
  while (end > 0 && data[end - 1] == ' ') --end;
  if (end == 0) return size;
  // Something follows the "*" held back: it was no stop.
  if (stopHeld_) ScanHeldStop(false);
  stopHeld_ = data[end - 1] == '*';
  // A blank in its place leaves every position as it was.
  if (stopHeld_) data[end - 1] = ' ';
  return size;
}

void TWeigher::ScanHeldStop(bool defer) {
  stopHeld_ = false;
  char stop = '*';
  const bool failedBefore = scan_.Failed();
  const std::size_t size = scan_.Add(&stop, 1);
  if (!failedBefore && !scan_.Failed()) {
    if (defer)
      text_.append(&stop, size);
    else
      Count(&stop, size);
  }
}

void TWeigher::Count(char* data, std::size_t size) {
  // The protein counter folds the bytes in place, each piece as it comes:
  // the watcher sees them as they were.
  if (watcher_) watcher_->Add(data, size);
  if (nucleotide_) nucleotide_->Count(data, size);
  if (protein_) protein_->Add(data, size);
}

void TWeigher::Flush() {
  if (rules_->kind == MoleculeKind::Formula || text_.empty()) return;
  if (!scan_.Failed()) Count(text_.data(), text_.size());
  text_.clear();
}

void TWeigher::Merge(TWeigher&& later) {
  Flush();
  if (stopHeld_ && (later.scan_.Length() > 0 || later.stopHeld_)) ScanHeldStop(false);
  stopHeld_ = stopHeld_ || later.stopHeld_;
  const bool failedBefore = scan_.Failed();
  scan_.Merge(later.scan_);
  if (failedBefore || later.scan_.Failed()) return;
  if (!later.text_.empty()) Count(later.text_.data(), later.text_.size());
  if (nucleotide_ && later.nucleotide_) nucleotide_->Merge(*later.nucleotide_);
  if (protein_ && later.protein_ && protein_->CanMerge()) protein_->Merge(*later.protein_);
  if (watcher_ && later.watcher_) watcher_->Merge(*later.watcher_);
}

TWeighing TWeigher::Finish(const TWeighingTables& tables, MessageSink& sink) {
  Flush();
  if (rules_->kind == MoleculeKind::Formula) return WeighFormula(*rules_, text_, tables.View(), sink);
  return nucleotide_ ? FinishNucleotide(tables, sink) : FinishProtein(tables, sink);
}

// Each kind's weighing is made in place, one object returned.
TWeighing TWeigher::FinishNucleotide(const TWeighingTables& tables, MessageSink& sink) {
  const TMoleculeRules& rules = *rules_;
  TWeighing w;
  TNotingSink noting(sink);
  // The record is filled in the weigher's own blocks, and given only when
  // the rules ask for it.
  if (!std::holds_alternative<TNucleotide>(spare_)) spare_.emplace<TNucleotide>();
  auto& nucleotide = std::get<TNucleotide>(spare_);
  // Its blocks, not its entries: as empty as a new record.
  nucleotide.Count = 0;
  nucleotide.Bases.clear();
  CountedNucleotideBranch(rules.strand, scan_, *nucleotide_, rules.options, tables.Rows(), nucleotide,
                          w.weight, noting, w.branch, rules.recordGiven);
  const bool parsed = w.branch.outcome != TBranchResult::Outcome::InvalidCharacter;
  if (parsed && rules.firstStrandApart && !nucleotide_->FillStrand(w.firstStrand)) w.firstStrand = {};
  TakeLength(rules, w);
  static const TRecord kUnparsed;
  Conclude(rules, tables.View(), &tables, noting.failed, parsed ? spare_ : kUnparsed, w);
  if (parsed && rules.recordGiven) w.record = std::move(spare_);
  return w;
}

TWeighing TWeigher::FinishProtein(const TWeighingTables& tables, MessageSink& sink) {
  const TMoleculeRules& rules = *rules_;
  TWeighing w;
  TNotingSink noting(sink);
  TProtein protein;
  if (auto* spare = std::get_if<TProtein>(&spare_)) protein = std::move(*spare);
  protein.Count = 0;
  protein.AminoAcids.clear();
  w.branch = CountedProteinBranch(rules.code, scan_, *protein_, rules.options, tables.Rows(), protein,
                                  w.weight, noting);
  const bool parsed = !protein.AminoAcids.empty();
  TakeSequence(rules, std::move(protein), parsed, w);
  Conclude(rules, tables.View(), &tables, noting.failed, w.record, w);
  return w;
}

}  // namespace ponderon
