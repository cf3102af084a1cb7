// The masses window's strand ends and labelled atoms, and the masses
// weighed again with those chosen.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/masses_window.h"
#include "ui/utf8_text.h"

void TfMasses::CreateEndsControls() {
  stFivePrime = new QLabel("&5' end:");
  stFivePrime->setObjectName("stFivePrime");
  cobFivePrime = new QComboBox;
  cobFivePrime->setObjectName("cobFivePrime");
  cobFivePrime->setAccessibleName("5' end");
  for (const auto end :
       {ponderon::TFivePrime::Hydroxyl, ponderon::TFivePrime::Phosphate, ponderon::TFivePrime::Triphosphate})
    cobFivePrime->addItem(ponderon::EndName(end), static_cast<int>(end));
  stFivePrime->setBuddy(cobFivePrime);
  stThreePrime = new QLabel("&3' end:");
  stThreePrime->setObjectName("stThreePrime");
  cobThreePrime = new QComboBox;
  cobThreePrime->setObjectName("cobThreePrime");
  cobThreePrime->setAccessibleName("3' end");
  for (const auto end : {ponderon::TThreePrime::Hydroxyl, ponderon::TThreePrime::Phosphate})
    cobThreePrime->addItem(ponderon::EndName(end), static_cast<int>(end));
  stThreePrime->setBuddy(cobThreePrime);
  connect(cobFivePrime, &QComboBox::activated, this, &TfMasses::Remeasure);
  connect(cobThreePrime, &QComboBox::activated, this, &TfMasses::Remeasure);

  stLabels = new QLabel("La&bels:");
  stLabels->setObjectName("stLabels");
  edLabels = new QLineEdit;
  edLabels->setObjectName("edLabels");
  edLabels->setAccessibleName("Labelled atoms");
  edLabels->setPlaceholderText("13C6 15N2");
  edLabels->setToolTip(
      "Heavy atoms in place of light ones, such as 13C6 15N2 or 2H3, or the SILAC labels "
      "Lys8, Arg10, Lys6, Arg6 on every lysine or arginine; Enter applies them");
  edLabels->setMinimumWidth(edLabels->fontMetrics().horizontalAdvance("Lys8 Arg10 13C6") + 24);
  stLabels->setBuddy(edLabels);
  connect(edLabels, &QLineEdit::returnPressed, this, &TfMasses::Remeasure);
  cobSilac = new QComboBox;
  cobSilac->setObjectName("cobSilac");
  cobSilac->setAccessibleName("SILAC labels");
  for (const char* preset : {"SILAC\u2026", "Lys8 Arg10", "Lys6 Arg6", "Lys8", "Arg10", "Lys6", "Arg6"})
    cobSilac->addItem(QString::fromUtf8(preset));
  connect(cobSilac, &QComboBox::activated, this, [this](int index) {
    if (index <= 0) return;
    edLabels->setText(cobSilac->itemText(index));
    Remeasure();
  });
}

void TfMasses::FillEnds() {
  const bool oligo = masses_ && masses_->kind == ponderon::MoleculeKind::Nucleotide;
  for (QWidget* part :
       std::initializer_list<QWidget*>{stFivePrime, cobFivePrime, stThreePrime, cobThreePrime})
    part->setVisible(oligo);
  // The kind's own ends first.
  cobFivePrime->setCurrentIndex(
      cobFivePrime->findData(static_cast<int>(ponderon::FivePrimeOf(remeasure_.dna, {}))));
  cobThreePrime->setCurrentIndex(
      cobThreePrime->findData(static_cast<int>(ponderon::ThreePrimeOf(remeasure_.dna, {}))));
  const bool labels = static_cast<bool>(remeasure_.weigh) && masses_.has_value();
  for (QWidget* part : std::initializer_list<QWidget*>{stLabels, edLabels, cobSilac})
    part->setEnabled(labels);
  cobFivePrime->setEnabled(labels);
  cobThreePrime->setEnabled(labels);
}

ponderon::TStrandEnds TfMasses::ChosenEnds() const {
  if (!masses_) return {};
  return ponderon::ChosenStrandEnds(masses_->kind, remeasure_.dna,
                                    static_cast<ponderon::TFivePrime>(cobFivePrime->currentData().toInt()),
                                    static_cast<ponderon::TThreePrime>(cobThreePrime->currentData().toInt()));
}

void TfMasses::Remeasure() {
  if (!remeasure_.weigh || outOfDate_) return;
  const ponderon::TOutcome<ponderon::TLabelRequest> labels =
      ponderon::ParseLabels(edLabels->text().toStdString());
  ponderon::TOutcome<ponderon::TMoleculeMasses> masses =
      labels ? remeasure_.weigh(ChosenEnds(), *labels.value)
             : ponderon::TOutcome<ponderon::TMoleculeMasses>::Failed(labels.message);
  if (!masses) {
    stMessage->setText(FromUtf8(masses.message));
    stMessage->show();
    return;
  }
  stMessage->hide();
  masses_ = std::move(masses.value);
  fine_.reset();
  ShowFormula();
  FillIons();
  FillTables();
  ChooseIon();
}
