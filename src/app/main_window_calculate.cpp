// Calculate: the frame around the one weighing call and the choice it reads.
// What the frame says is decided by FrameOutcome.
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
#include "weighing/weighing.h"

using ponderon::MoleculeKind;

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

ponderon::TWeighingRequest TfPonderon::CurrentRequest() const {
  return {SelectedKind(), Utf8(cobNucleotide->currentText()), Utf8(cobProtein->currentText()),
          CurrentOptions()};
}

void TfPonderon::btCalcClick() {
  if (busy_) return;
  ClearResult();
  const ponderon::TWeighingRequest request = CurrentRequest();
  const MoleculeKind kind = request.kind;
  if (BoxIsEmpty(kind)) {
    Sink().Error(ponderon::FrameOutcome(kind, std::nullopt, 0.0).error);
    ClearResult();
    return;
  }
  const TWaitCursor waitCursor(IsLargeBox(kind));
  std::optional<ponderon::TWeighing> weighing = RunBranch(request);
  // The user stopped reading a long sequence: nothing is weighed.
  if (!weighing) return;
  TakeWeighing(*weighing);
  if (!weighing->frameError.empty()) {
    Sink().Error(weighing->frameError);
    ClearResult();
    return;
  }
  if (weighing->shown) {
    ShowResult();
    ShowWeighed(request, *weighing);
    KeepForMasses(request, weighing->firstStrand);
  }
}

std::optional<ponderon::TWeighing> TfPonderon::RunBranch(const ponderon::TWeighingRequest& request) {
  const ponderon::TMoleculeRules rules = ponderon::ReadRequest(request);
  const ponderon::TTableView tables{ElementTable, DnaTable, RnaTable, AminoAcidTable};
  switch (request.kind) {
    case MoleculeKind::Formula:
      return ponderon::Weigh(rules, Utf8(edFormula->text()), tables, Sink());
    case MoleculeKind::Nucleotide: {
      // A double strand appends its second strand in place.
      std::optional<std::string> joined = ReadSequenceBox(edNucleotide, rules.strand.doubleStrand);
      if (!joined) return std::nullopt;
      return ponderon::Weigh(rules, std::move(*joined), tables, Sink());
    }
    case MoleculeKind::Protein: {
      std::optional<std::string> joined = ReadSequenceBox(edProtein, false);
      if (!joined) return std::nullopt;
      return ponderon::Weigh(rules, std::move(*joined), tables, Sink());
    }
  }
  return std::nullopt;
}

void TfPonderon::TakeWeighing(ponderon::TWeighing& weighing) {
  // Each field keeps its value unless the weighing got as far as it.
  InputText = std::move(weighing.inputText);
  if (auto* molecule = std::get_if<ponderon::TMolecule>(&weighing.record)) Molecule = std::move(*molecule);
  if (auto* nucleotide = std::get_if<ponderon::TNucleotide>(&weighing.record))
    Nucleotide = std::move(*nucleotide);
  if (auto* protein = std::get_if<ponderon::TProtein>(&weighing.record)) Protein = std::move(*protein);
  if (weighing.branch.weighed) {
    ResultWeight = weighing.weight;
    resultExact_ = weighing.exactWeight;
  }
}
