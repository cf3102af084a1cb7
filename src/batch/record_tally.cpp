#include "batch/record_tally.h"

#include <cmath>

#include "batch/weight_range.h"
#include "common/frame_messages.h"

namespace ponderon {
namespace {

class TRowSink final : public MessageSink {
public:
  explicit TRowSink(TBatchRow& row) : row_(row) {}
  void Show(const Message& message) override {
    row_.messages.push_back(message);
    if (message.kind == MessageKind::Error) row_.failed = true;
  }

private:
  TBatchRow& row_;
};

std::uint64_t Atoms(const TMolecule& molecule) {
  std::uint64_t atoms = 0;
  for (int e = 1; e <= molecule.Count; ++e)
    atoms += static_cast<std::uint64_t>(molecule.Elements[static_cast<std::size_t>(e)].Count);
  return atoms;
}

// The frame's part after a branch: its error ("!" included), or the weight
// to show.
void EndLikeTheFrame(const TBatchSettings& settings, const TBranchResult& branch, double weight,
                     TBatchRow& row) {
  TRowSink sink(row);
  const TFrameOutcome outcome = FrameOutcome(settings.kind, branch, weight);
  if (!outcome.error.empty()) sink.Error(outcome.error);
  if (outcome.showResult && !row.failed) row.weight = weight;
}

// The weighing warns exactly when it met uncertain codes; without them the
// range is the weight itself.
bool Warned(const TBatchRow& row) {
  for (const Message& message : row.messages)
    if (message.kind == MessageKind::Warning) return true;
  return false;
}

// The end of a sequence row once its branch has run: the frame's part, the
// empty-record message, and the weight range over the uncertain codes when
// the weighing met any (`rangeOf` weighs it); otherwise the range is the
// weight itself.
template <typename RangeOf>
void EndSequenceRow(const TBatchSettings& settings, const TBranchResult& branch, double weight, bool empty,
                    TBatchRow& row, RangeOf rangeOf) {
  EndLikeTheFrame(settings, branch, weight, row);
  if (!row.failed && empty) TRowSink(row).Error(EmptyRecordMessage(settings.kind));
  if (!row.failed && branch.outcome == TBranchResult::Outcome::Done && Warned(row)) {
    const TWeightRange range = rangeOf(row.weight);
    row.uncertain = range.uncertain;
    row.minWeight = range.minWeight;
    row.maxWeight = range.maxWeight;
  }
  if (!Warned(row)) row.minWeight = row.maxWeight = row.weight;
}

}  // namespace

std::size_t JoinLines(char* data, std::size_t size) {
  char* out = data;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = data[i];
    *out = c;
    out += static_cast<std::size_t>(c != '\n') & static_cast<std::size_t>(c != '\r');
  }
  return static_cast<std::size_t>(out - data);
}

std::string EmptyRecordMessage(MoleculeKind kind) {
  return kind == MoleculeKind::Formula ? "Nothing to weigh: the formula holds no element symbol"
                                       : "Nothing to weigh: the record is empty";
}

TRecordTally::TRecordTally(const TBatchSettings& settings) : settings_(&settings) {
  if (settings.kind == MoleculeKind::Nucleotide) nucleotide_.emplace(settings.strandType, settings.options);
  if (settings.kind == MoleculeKind::Protein) protein_.emplace(settings.codeKind, settings.options);
}

void TRecordTally::Reset() {
  scan_.Reset();
  if (nucleotide_) nucleotide_->Reset();
  if (protein_) protein_->Reset();
  text_.clear();
}

bool TRecordTally::CanMerge() const { return !protein_ || protein_->CanMerge(); }

void TRecordTally::Add(char* data, std::size_t size, bool defer) {
  if (settings_->kind == MoleculeKind::Formula) {
    text_.append(data, size);
    return;
  }
  size = JoinLines(data, size);
  const bool failedBefore = scan_.Failed();
  size = scan_.Add(data, size);
  // After a bad character the record fails whatever follows: nothing more is
  // counted.
  if (failedBefore || scan_.Failed()) return;
  if (defer)
    text_.append(data, size);
  else
    Count(data, size);
}

void TRecordTally::Count(char* data, std::size_t size) {
  if (nucleotide_) nucleotide_->Add(data, size);
  if (protein_) protein_->Add(data, size);
}

void TRecordTally::Flush() {
  if (settings_->kind == MoleculeKind::Formula || text_.empty()) return;
  if (!scan_.Failed()) Count(text_.data(), text_.size());
  text_.clear();
}

void TRecordTally::Merge(TRecordTally&& later) {
  Flush();
  const bool failedBefore = scan_.Failed();
  scan_.Merge(later.scan_);
  if (failedBefore || later.scan_.Failed()) return;
  if (!later.text_.empty()) Count(later.text_.data(), later.text_.size());
  if (nucleotide_ && later.nucleotide_) nucleotide_->Merge(*later.nucleotide_);
  if (protein_ && later.protein_ && protein_->CanMerge()) protein_->Merge(*later.protein_);
}

TBatchRow TRecordTally::Finish(const TReferenceTables& tables, std::string id, std::size_t input) {
  Flush();
  TBatchRow row;
  row.id = std::move(id);
  row.input = input;
  TRowSink sink(row);
  double weight = 0.0;
  const TBatchSettings& s = *settings_;
  const TOptions& options = s.options;

  switch (s.kind) {
    case MoleculeKind::Formula: {
      std::string inputText;
      TMolecule molecule;
      const TBranchResult branch =
          FormulaBranch(text_, tables.ElementTable, inputText, molecule, weight, sink);
      row.length = Atoms(molecule);
      const bool silent = row.messages.empty() && branch.outcome == TBranchResult::Outcome::Done;
      EndLikeTheFrame(s, branch, weight, row);
      if (silent && molecule.Count == 0) sink.Error(EmptyRecordMessage(s.kind));
      row.minWeight = row.maxWeight = row.weight;
      row.inputText = std::move(inputText);
      row.record = std::move(molecule);
      break;
    }
    case MoleculeKind::Nucleotide: {
      row.length = scan_.Length();
      TNucleotide nucleotide;
      const TBranchResult branch =
          CountedNucleotideBranch(s.strandType, scan_, *nucleotide_, options, tables.DnaTable,
                                  tables.RnaTable, nucleotide, weight, sink);
      EndSequenceRow(s, branch, weight, row.length == 0, row, [&](double shown) {
        const TPonderons& table = IsDnaType(s.strandType) ? tables.DnaTable : tables.RnaTable;
        return NucleotideRange(s.strandType, nucleotide, table, options, shown);
      });
      row.record = std::move(nucleotide);
      break;
    }
    case MoleculeKind::Protein: {
      const bool three = s.codeKind == kThreeLetterCode;
      row.length = three ? scan_.Length() / 3 : scan_.Length();
      TProtein protein;
      const TBranchResult branch = CountedProteinBranch(s.codeKind, scan_, *protein_, options,
                                                        tables.AminoAcidTable, protein, weight, sink);
      EndSequenceRow(s, branch, weight, scan_.Length() == 0, row, [&](double shown) {
        return ProteinRange(s.codeKind, protein, tables.AminoAcidTable, options, shown);
      });
      row.record = std::move(protein);
      break;
    }
  }
  if (row.failed) row.weight = row.minWeight = row.maxWeight = kNoWeight;
  if (!s.keepRecords) row.record = std::monostate{};
  return row;
}

}  // namespace ponderon
