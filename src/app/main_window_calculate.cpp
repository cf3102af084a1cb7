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

using ponderon::MoleculeKind;
using ponderon::TBranchResult;

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

// One block's text as the box's plain text holds it: a line separator
// (Shift+Enter) breaks the line, a no-break space is a blank.
void AddBlock(ponderon::SequenceJoiner& joiner, QString text) {
  if (!text.contains(QChar::LineSeparator) && !text.contains(QChar::Nbsp)) {
    joiner.AddLine(Utf8(text));
    return;
  }
  text.replace(QChar::Nbsp, u' ');
  for (const QString& line : text.split(QChar::LineSeparator)) joiner.AddLine(Utf8(line));
}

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
    result = RunBranch(*kind);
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
      return ponderon::NucleotideBranch(Utf8(cobNucleotide->currentText()), std::move(joined), CurrentOptions(),
                                        DnaTable, RnaTable, InputText, Nucleotide, ResultWeight, Sink());
    }
    case MoleculeKind::Protein: {
      std::string joined = ReadSequenceBox(edProtein);
      return ponderon::ProteinBranch(Utf8(cobProtein->currentText()), std::move(joined), CurrentOptions(),
                                     AminoAcidTable, InputText, Protein, ResultWeight, Sink());
    }
  }
  return {};
}

std::string TfPonderon::ReadSequenceBox(QPlainTextEdit* box) {
  QTextDocument* document = box->document();

  // Only the last character decides what is appended: a text ends with a
  // line break exactly when its last block is empty and not its only one.
  QString last = document->lastBlock().text().right(1);
  if (last == QChar::LineSeparator) last = u'\n';
  const std::string tail = (document->blockCount() > 1 ? "\n" : "") + Utf8(last);
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QString::fromStdString(ponderon::AppendedLineBreaks(tail)));

  ponderon::SequenceJoiner joiner;
  joiner.Reserve(static_cast<std::size_t>(document->characterCount()));
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) AddBlock(joiner, block.text());
  return joiner.Take();
}

void TfPonderon::ShowResult() {
  edPonderon->setText(QString::fromStdString(ponderon::FormatWeight(ResultWeight, separators_)));
  Calculated = true;
}
