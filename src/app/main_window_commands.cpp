// The small commands of the main window: Clear, loading a file into a
// sequence box, the change handling of the input boxes, the options, Exit,
// and the Extras and Help items.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

#include "app/main_window.h"
#include "app/sequence_box.h"
#include "app/sequence_box_text.h"
#include "common/file_error.h"
#include "common/memory_return.h"
#include "common/version.h"
#include "ui/about_text.h"
#include "ui/comp.h"
#include "ui/composition_rules.h"
#include "ui/help.h"

void TfPonderon::btClearClick() {
  if (busy_) return;
  // Emptying an empty box would not change its text, so it runs no change
  // handling.
  if (!edFormula->text().isEmpty()) edFormula->clear();
  if (!edNucleotide->document()->isEmpty()) edNucleotide->clear();
  if (!edProtein->document()->isEmpty()) edProtein->clear();
  ClearResult();
  // Nothing reads the last input until the next Calculate writes it anew
  // (Calculated is false now): a genome's worth of it goes, and so does what
  // the allocator kept of the boxes' text.
  if (InputText.size() > ponderon::kLargeBoxChars) {
    InputText.clear();
    InputText.shrink_to_fit();
  }
  ponderon::GiveBackFreeMemory();
}

void TfPonderon::imOpenNucleotideClick() { OpenFileIntoBox(edNucleotide); }
void TfPonderon::imOpenProteinClick() { OpenFileIntoBox(edProtein); }

void TfPonderon::OpenFileIntoBox(TSequenceBox* box) {
  if (busy_) return;
  const QString path = QFileDialog::getOpenFileName(this, QString(), QDir::currentPath());
  if (path.isEmpty()) return;
  try {
    LoadFileIntoBox(box, path);
  } catch (const ponderon::FileError& error) {
    ReportFileError(error);
  }
}

// A file that cannot be read is reported as the application object reports
// any error that escapes a command; it is caught here so that it never
// unwinds through Qt's own code.
void TfPonderon::ReportFileError(const ponderon::FileError& error) {
  Sink().Failure(ponderon::CannotReadMessage(error));
}

void TfPonderon::LoadDroppedFile(TSequenceBox* box, const QString& path) {
  if (busy_) return;
  try {
    LoadFileIntoBox(box, path);
  } catch (const ponderon::FileError& error) {
    ReportFileError(error);
  }
}

void TfPonderon::edFormulaChange() {
  BoxChanged(ponderon::MoleculeKind::Formula, edFormula->text().isEmpty(), rbFormula);
}
void TfPonderon::edNucleotideChange() {
  BoxChanged(ponderon::MoleculeKind::Nucleotide, edNucleotide->document()->isEmpty(), rbNucleotide);
}
void TfPonderon::edProteinChange() {
  BoxChanged(ponderon::MoleculeKind::Protein, edProtein->document()->isEmpty(), rbProtein);
}

void TfPonderon::BoxChanged(ponderon::MoleculeKind kind, bool empty, QRadioButton* button) {
  // The weight shown is of what this box held.
  if (weighed_ && weighed_->kind == kind) weighedBoxChanged_ = true;
  if (!empty) button->setChecked(true);
  Calculated = false;
  UpdateResultState();
  MassesOutOfDate();
  PropertiesOutOfDate();
}

// Choosing another strand type, code kind or kind leaves Calculated and the
// records as they are; a weight shown may no longer be what Calculate gives.
void TfPonderon::cobNucleotideChange() { UpdateResultState(); }
void TfPonderon::cobProteinChange() { UpdateResultState(); }
void TfPonderon::rbGroupChange() { UpdateResultState(); }

void TfPonderon::mFileExitClick() { close(); }

// The check items flip their own mark; the analysers read the marks when
// they run. A weight shown that the new mark would change goes grey.
void TfPonderon::mOptionsBaseUCClick() { UpdateResultState(); }
void TfPonderon::mOptionsUracilClick() { UpdateResultState(); }
void TfPonderon::mOptionsAminoAcidLCClick() { UpdateResultState(); }
void TfPonderon::mOptionsUncertainClick() { UpdateResultState(); }

void TfPonderon::mExtrasCompositionClick() {
  if (!Calculated) return;
  ponderon::TCompositionInput input;
  input.kind = SelectedKind();
  input.molecule = &Molecule;
  input.nucleotide = &Nucleotide;
  input.protein = &Protein;
  input.elementTable = &ElementTable;
  input.dnaTable = &DnaTable;
  input.rnaTable = &RnaTable;
  input.aminoAcidTable = &AminoAcidTable;
  input.strandType = cobNucleotide->currentText().toStdString();
  input.codeKind = cobProtein->currentText().toStdString();
  // Only a formula's title shows InputText; a sequence's may be a genome.
  if (input.kind == ponderon::MoleculeKind::Formula) input.inputText = InputText;
  fComposition->Present(ponderon::BuildComposition(input, separators_.decimal));
}

void TfPonderon::mHelpNucleotidesClick() { ToggleHelpPage(ponderon::kNucleotideHelpFile); }
void TfPonderon::mHelpHelpClick() { ToggleHelpPage(ponderon::kProgramHelpFile); }

void TfPonderon::ToggleHelpPage(const char* fileName) {
  try {
    fHelp->TogglePage(QString::fromUtf8(fileName));
  } catch (const ponderon::FileError& error) {
    ReportFileError(error);
  }
}

void TfPonderon::mHelpAboutClick() {
  Sink().Show({ponderon::MessageKind::Information, ponderon::AboutCaption(),
               ponderon::AboutText(ponderon::kVersion)});
}
