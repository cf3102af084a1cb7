#include "app/main_window.h"

#include <QCloseEvent>
#include <QLocale>
#include <QProgressDialog>

#include "app/dialog_sink.h"
#include "ui/comp.h"
#include "ui/help.h"

namespace {

// The user's separators, read once; Qt gives an empty string for a setting
// it cannot read. The default locale is the user's, as long as the program
// sets none (a test may).
ponderon::TSeparators UserSeparators() {
  const QLocale locale;
  return ponderon::SeparatorsOrDefaults(locale.decimalPoint().toStdString(),
                                        locale.groupSeparator().toStdString());
}

}  // namespace

TfPonderon::TfPonderon(QWidget* parent)
    : QMainWindow(parent), ownSink_(std::make_unique<TDialogSink>(this)), sink_(ownSink_.get()) {
  setObjectName("fPonderon");
  CreateControls();
  CreateMenu();
  SetTabOrder();
  ConnectHandlers();
  FormCreate();
  separators_ = UserSeparators();

  fComposition = std::make_unique<TfComposition>();
  fHelp = std::make_unique<TfHelp>();
  // Closing the main window ends the program even when one of them is open.
  fComposition->setAttribute(Qt::WA_QuitOnClose, false);
  fHelp->setAttribute(Qt::WA_QuitOnClose, false);
}

TfPonderon::~TfPonderon() = default;

void TfPonderon::FormCreate() {
  Molecule = {};
  Nucleotide = {};
  Protein = {};
  // Empties the four tables before it reads them.
  ponderon::ReadDataFiles(ElementTable, DnaTable, RnaTable, AminoAcidTable);
  Calculated = false;
}

void TfPonderon::SetMessageSink(ponderon::MessageSink* sink) {
  sink_ = sink != nullptr ? sink : ownSink_.get();
}

void TfPonderon::closeEvent(QCloseEvent* event) {
  // A file that is loading or a box that is being read stops first; the
  // window closes as soon as it has.
  if (busy_) {
    closePending_ = true;
    if (progress_ != nullptr) progress_->cancel();
    event->ignore();
    return;
  }
  fComposition->close();
  fHelp->close();
  QMainWindow::closeEvent(event);
}
