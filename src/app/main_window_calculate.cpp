// Calculate: the frame around the three branches, reading a sequence box and
// showing the result.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "app/main_window.h"
#include "app/wait_cursor.h"

using ponderon::MoleculeKind;
using ponderon::TBranchResult;

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

std::optional<MoleculeKind> TfPonderon::SelectedKind() const {
  if (rbFormula->isChecked()) return MoleculeKind::Formula;
  if (rbNucleotide->isChecked()) return MoleculeKind::Nucleotide;
  if (rbProtein->isChecked()) return MoleculeKind::Protein;
  return std::nullopt;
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

bool TfPonderon::LargeSequenceBox(MoleculeKind kind) const {
  const QPlainTextEdit* box = kind == MoleculeKind::Nucleotide ? edNucleotide : edProtein;
  return box->document()->characterCount() > (1 << 21);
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
  edPonderon->clear();
  const std::optional<MoleculeKind> kind = SelectedKind();
  if (!kind) return;

  std::string message;
  TBranchResult result;
  if (BoxIsEmpty(*kind)) {
    message = ponderon::EmptyBoxMessage(*kind);
  } else {
    const bool large = *kind != MoleculeKind::Formula && LargeSequenceBox(*kind);
    const TWaitCursor waitCursor(large);
    try {
      result = RunBranch(*kind);
    } catch (const TCancelled&) {
      // The user stopped reading a long sequence: nothing is weighed.
      return;
    }
    if (result.outcome == TBranchResult::Outcome::InvalidCharacter) {
      message = ponderon::InvalidCharacterMessage(result.character, result.position);
    } else if (result.outcome == TBranchResult::Outcome::FrameMessage) {
      message = result.message;
    } else if (result.showResult && !std::isfinite(ResultWeight)) {
      message = ponderon::NonFiniteWeightMessage();
    }
  }

  if (!message.empty()) {
    Sink().Error(message + "!");
    edPonderon->clear();
    return;
  }
  if (result.showResult) ShowResult();
}

TBranchResult TfPonderon::RunBranch(MoleculeKind kind) {
  switch (kind) {
    case MoleculeKind::Formula:
      return ponderon::FormulaBranch(Utf8(edFormula->text()), ElementTable, InputText, Molecule, ResultWeight,
                                     Sink());
    case MoleculeKind::Nucleotide: {
      std::string joined = ReadSequenceBox(edNucleotide);
      return ponderon::NucleotideBranch(Utf8(cobNucleotide->currentText()), std::move(joined),
                                        CurrentOptions(), DnaTable, RnaTable, InputText, Nucleotide,
                                        ResultWeight, Sink());
    }
    case MoleculeKind::Protein: {
      std::string joined = ReadSequenceBox(edProtein);
      return ponderon::ProteinBranch(Utf8(cobProtein->currentText()), std::move(joined), CurrentOptions(),
                                     AminoAcidTable, InputText, Protein, ResultWeight, Sink());
    }
  }
  return {};
}

void TfPonderon::ShowResult() {
  edPonderon->setText(QString::fromStdString(ponderon::FormatWeight(ResultWeight, separators_)));
  Calculated = true;
}
