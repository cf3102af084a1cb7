// Calculate: the frame around the three branches, the options they read and
// showing the result. What the frame says is decided by FrameOutcome.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

#include "app/main_window.h"
#include "app/sequence_box.h"
#include "app/sequence_box_text.h"
#include "app/wait_cursor.h"
#include "common/frame_messages.h"

using ponderon::MoleculeKind;
using ponderon::TBranchResult;

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

MoleculeKind TfPonderon::SelectedKind() const {
  if (rbFormula->isChecked()) return MoleculeKind::Formula;
  if (rbNucleotide->isChecked()) return MoleculeKind::Nucleotide;
  return MoleculeKind::Protein;
}

bool TfPonderon::BoxIsEmpty(MoleculeKind kind) const {
  switch (kind) {
    case MoleculeKind::Formula:
      return edFormula->text().isEmpty();
    case MoleculeKind::Nucleotide:
      return edNucleotide->document()->isEmpty();
    case MoleculeKind::Protein:
      return edProtein->document()->isEmpty();
  }
  return true;
}

bool TfPonderon::IsLargeBox(MoleculeKind kind) const {
  if (kind == MoleculeKind::Formula) return false;
  const QPlainTextEdit* box = kind == MoleculeKind::Nucleotide ? edNucleotide : edProtein;
  return static_cast<std::size_t>(box->document()->characterCount()) > ponderon::kLargeBoxChars;
}

ponderon::TOptions TfPonderon::CurrentOptions() const {
  ponderon::TOptions options;
  options.BaseUC = mOptionsBaseUC->isChecked();
  options.Uracil = mOptionsUracil->isChecked();
  options.AminoAcidLC = mOptionsAminoAcidLC->isChecked();
  options.Uncertain = mOptionsUncertain->isChecked();
  return options;
}

void TfPonderon::btCalcClick() {
  if (busy_) return;
  edPonderon->clear();
  const MoleculeKind kind = SelectedKind();
  std::optional<TBranchResult> branch;
  if (!BoxIsEmpty(kind)) {
    const TWaitCursor waitCursor(IsLargeBox(kind));
    branch = RunBranch(kind);
    // The user stopped reading a long sequence: nothing is weighed.
    if (!branch) return;
  }
  const ponderon::TFrameOutcome outcome = ponderon::FrameOutcome(kind, branch, ResultWeight);
  if (!outcome.error.empty()) {
    Sink().Error(outcome.error);
    edPonderon->clear();
    return;
  }
  if (outcome.showResult) ShowResult();
}

std::optional<TBranchResult> TfPonderon::RunBranch(MoleculeKind kind) {
  switch (kind) {
    case MoleculeKind::Formula:
      return ponderon::FormulaBranch(Utf8(edFormula->text()), ElementTable, InputText, Molecule, ResultWeight,
                                     Sink());
    case MoleculeKind::Nucleotide: {
      const std::string typeText = Utf8(cobNucleotide->currentText());
      // A double strand appends its second strand in place.
      std::optional<std::string> joined = ReadSequenceBox(edNucleotide, ponderon::IsDoubleStrand(typeText));
      if (!joined) return std::nullopt;
      return ponderon::NucleotideBranch(typeText, std::move(*joined), CurrentOptions(), DnaTable, RnaTable,
                                        InputText, Nucleotide, ResultWeight, Sink());
    }
    case MoleculeKind::Protein: {
      const std::string codeKind = Utf8(cobProtein->currentText());
      std::optional<std::string> joined = ReadSequenceBox(edProtein, false);
      if (!joined) return std::nullopt;
      return ponderon::ProteinBranch(codeKind, std::move(*joined), CurrentOptions(), AminoAcidTable,
                                     InputText, Protein, ResultWeight, Sink());
    }
  }
  return std::nullopt;
}

void TfPonderon::ShowResult() {
  edPonderon->setText(QString::fromStdString(ponderon::FormatWeight(ResultWeight, separators_)));
  Calculated = true;
}
