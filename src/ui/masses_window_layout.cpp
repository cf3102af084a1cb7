// The masses window's controls, each part made in its own file, and the
// layout and tab order that hold them.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include "ui/masses_plot.h"
#include "ui/masses_window.h"
#include "ui/window_parts.h"

void TfMasses::CreateControls() {
  stTitle = TitleLabel();

  stFormulaCaption = new QLabel("Formula:");
  stFormulaCaption->setObjectName("stFormulaCaption");
  stFormula = new QLabel;
  stFormula->setObjectName("stFormula");
  stFormula->setTextFormat(Qt::RichText);
  stFormula->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  stFormula->setMinimumWidth(1);
  btCopyFormula = WindowButton("Copy f&ormula", "btCopyFormula", "Copy formula");
  connect(btCopyFormula, &QPushButton::clicked, this, &TfMasses::CopyFormula);

  CreateEndsControls();

  stMessage = new QLabel;
  stMessage->setObjectName("stMessage");
  stMessage->setWordWrap(true);
  stMessage->hide();

  CreateTables();
  CreateIonControls();
  CreateProfileControls();
  CreatePlotControls();
  btClose = WindowButton("Close", "btClose", "Close");
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);

  LayOutControls();
}

void TfMasses::LayOutControls() {
  auto* formulaRow = new QHBoxLayout;
  formulaRow->addWidget(stFormulaCaption);
  formulaRow->addWidget(stFormula, 1);
  formulaRow->addWidget(stFivePrime);
  formulaRow->addWidget(cobFivePrime);
  formulaRow->addWidget(stThreePrime);
  formulaRow->addWidget(cobThreePrime);
  formulaRow->addWidget(stLabels);
  formulaRow->addWidget(edLabels);
  formulaRow->addWidget(cobSilac);
  formulaRow->addWidget(btCopyFormula);

  auto* plotControls = new QHBoxLayout;
  plotControls->addWidget(stIon);
  plotControls->addWidget(cobIon);
  plotControls->addWidget(stOwnIon);
  plotControls->addWidget(edOwnIon);
  plotControls->addWidget(stMeasured);
  plotControls->addWidget(edMeasured);
  plotControls->addStretch(1);
  auto* profileControls = new QHBoxLayout;
  profileControls->addWidget(chProfile);
  profileControls->addWidget(stResolution);
  profileControls->addWidget(edResolution);
  profileControls->addWidget(cobScaling);
  profileControls->addStretch(1);
  profileControls->addWidget(stThreshold);
  profileControls->addWidget(edThreshold);
  profileControls->addWidget(stPeakCap);
  profileControls->addWidget(edPeakCap);
  profileControls->addWidget(btFine);
  profileControls->addWidget(btWhole);
  auto* plotButtons = new QHBoxLayout;
  plotButtons->addWidget(stPeak, 1);
  plotButtons->addWidget(btCopyPattern);
  plotButtons->addWidget(btSavePlot);
  auto* plotColumn = new QVBoxLayout;
  plotColumn->addLayout(plotControls);
  plotColumn->addLayout(profileControls);
  plotColumn->addWidget(plIsotopes, 1);
  plotColumn->addLayout(plotButtons);

  // The tables above, the plot below at the window's whole width, as
  // spectra are drawn; the user may move the line between them.
  auto* plotPane = new QWidget;
  plotPane->setObjectName("plotPane");
  plotPane->setLayout(plotColumn);
  plotColumn->setContentsMargins(0, 0, 0, 0);
  auto* body = new QSplitter(Qt::Vertical);
  body->setObjectName("spBody");
  body->setChildrenCollapsible(false);
  body->addWidget(tabTables);
  body->addWidget(plotPane);
  body->setStretchFactor(0, 2);
  body->setStretchFactor(1, 3);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btClose);

  auto* whole = new QVBoxLayout(this);
  whole->addWidget(stTitle);
  whole->addLayout(formulaRow);
  whole->addWidget(stMessage);
  whole->addWidget(body, 1);
  whole->addLayout(bottom);
}

void TfMasses::SetTabOrder() {
  // The formula and its copy come first, then the tables in the order of
  // the layout; the plot before the controls above it, which act on it.
  QWidget* const order[] = {plIsotopes,   cobIon,        edOwnIon,    edMeasured, chProfile,
                            edResolution, cobScaling,    edThreshold, edPeakCap,  btFine,
                            btWhole,      btCopyPattern, btSavePlot,  btClose};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}
