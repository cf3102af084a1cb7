// The masses window's ions: the list offered, an ion of the user's own, the
// one chosen and the errors of a measured m/z to each.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "ui/masses_grid.h"
#include "ui/masses_window.h"
#include "ui/utf8_text.h"

void TfMasses::CreateIonControls() {
  stIon = new QLabel("&Ion:");
  stIon->setObjectName("stIon");
  cobIon = new QComboBox;
  cobIon->setObjectName("cobIon");
  cobIon->setAccessibleName("Ion");
  cobIon->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  stIon->setBuddy(cobIon);
  connect(cobIon, &QComboBox::currentIndexChanged, this, &TfMasses::ChooseIon);
  stOwnIon = new QLabel("Ot&her ion:");
  stOwnIon->setObjectName("stOwnIon");
  edOwnIon = new QLineEdit;
  edOwnIon->setObjectName("edOwnIon");
  edOwnIon->setAccessibleName("Other ion");
  edOwnIon->setPlaceholderText("M+Na, 2M+H, M-2H");
  // The example whole, with the frame and the text's margins around it.
  edOwnIon->setMinimumWidth(edOwnIon->fontMetrics().horizontalAdvance(edOwnIon->placeholderText()) + 24);
  edOwnIon->setToolTip("Type an ion such as M+Na, 2M+H or [M+2H]2+ and press Enter to add it to the list");
  stOwnIon->setBuddy(edOwnIon);
  connect(edOwnIon, &QLineEdit::returnPressed, this, &TfMasses::AddOwnIon);
  stMeasured = new QLabel("M&easured m/z:");
  stMeasured->setObjectName("stMeasured");
  edMeasured = new QLineEdit;
  edMeasured->setObjectName("edMeasured");
  edMeasured->setAccessibleName("Measured m/z");
  edMeasured->setToolTip("The error in ppm and mDa to each ion, the nearest first, shows under m/z error");
  stMeasured->setBuddy(edMeasured);
  connect(edMeasured, &QLineEdit::textEdited, this, [this] {
    ShowErrors();
    tabTables->setCurrentWidget(grErrors);
  });
}

void TfMasses::FillIons() {
  const int chosen = cobIon->currentIndex();
  ions_.clear();
  if (masses_) {
    const ponderon::TLabelledFormula molecule = ponderon::MeasuredMolecule(*masses_);
    for (const ponderon::TAdduct& adduct : adducts_) ions_.push_back(ponderon::IonOf(molecule, adduct, true));
  }
  const QSignalBlocker quiet(cobIon);
  cobIon->clear();
  cobIon->addItem("M (neutral)");
  for (const ponderon::TAdduct& adduct : adducts_) cobIon->addItem(FromUtf8(adduct.Name));
  cobIon->setCurrentIndex(std::max(chosen, 0));
  errorTable_ = {};
  ShowErrors();
}

void TfMasses::AddOwnIon() {
  const ponderon::TOutcome<ponderon::TAdduct> adduct = ponderon::ParseAdduct(edOwnIon->text().toStdString());
  if (!adduct) {
    stPeak->setText(FromUtf8(adduct.message));
    return;
  }
  const auto same = [&](const ponderon::TAdduct& known) { return known.Name == adduct->Name; };
  const auto index =
      static_cast<std::size_t>(std::find_if(adducts_.begin(), adducts_.end(), same) - adducts_.begin());
  if (index == adducts_.size()) {
    adducts_.push_back(*adduct.value);
    if (masses_)
      ions_.push_back(ponderon::IonOf(ponderon::MeasuredMolecule(*masses_), adducts_.back(), true));
    const QSignalBlocker quiet(cobIon);
    cobIon->addItem(FromUtf8(adduct->Name));
    FillTables();
    ShowErrors();
  }
  {
    const QSignalBlocker quiet(cobIon);
    cobIon->setCurrentIndex(static_cast<int>(index) + 1);
  }
  ChooseIon();
  if (index < ions_.size() && !ions_[index]) stPeak->setText(FromUtf8(ions_[index].message));
}

void TfMasses::ShowErrors() {
  const QString text = edMeasured->text();
  if (text.trimmed().isEmpty() || !masses_) {
    errorTable_ = ponderon::MzErrorsGrid({}, separators_);
  } else {
    errorTable_ = ponderon::MeasuredErrorsGrid(text.toStdString(), ions_, separators_);
  }
  FillGrid(grErrors, errorTable_);
}

void TfMasses::ChooseIon() {
  fine_.reset();
  ionPattern_ = ponderon::IonPattern(ions_, cobIon->currentIndex() - 1);  // the molecule first
  ShowPattern();
}

const ponderon::TIon* TfMasses::ChosenIon() const {
  const int index = cobIon->currentIndex() - 1;  // the molecule first
  if (index < 0 || index >= static_cast<int>(ions_.size())) return nullptr;
  const auto& ion = ions_[static_cast<std::size_t>(index)];
  return ion ? &*ion.value : nullptr;
}
