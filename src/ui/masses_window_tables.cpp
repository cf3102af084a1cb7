// The masses window's tables: their tabs, their content and what a copy of
// the one in view gives.
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "ui/masses_grid.h"
#include "ui/masses_window.h"
#include "ui/utf8_text.h"

void TfMasses::CreateTables() {
  grMasses = Grid("grMasses", "Masses");
  grFractions = Grid("grFractions", "Mass fractions");
  grCharges = Grid("grCharges", "Ions");
  grPeaks = Grid("grPeaks", "Peaks of the isotope pattern");
  grErrors = Grid("grErrors", "Errors of the measured m/z");
  grApexes = Grid("grApexes", "Apexes of the profile");
  tabTables = new QTabWidget;
  tabTables->setObjectName("tabTables");
  tabTables->addTab(grMasses, "&Masses");
  tabTables->addTab(grFractions, "Mass &fractions");
  tabTables->addTab(grCharges, "Ions (m/&z)");
  tabTables->addTab(grPeaks, "Pea&ks");
  tabTables->addTab(grErrors, "m/z e&rror");
  tabTables->addTab(grApexes, "Profile ape&xes");
}

void TfMasses::FillTables() {
  if (!masses_) {
    masseTable_ = fractionTable_ = chargeTable_ = {};
  } else {
    masseTable_ = ponderon::MassesGrid(*masses_, separators_);
    fractionTable_ = ponderon::FractionsGrid(masses_->Measured(), separators_);
    chargeTable_ = ponderon::IonsGrid(adducts_, ions_, separators_);
  }
  FillGrid(grMasses, masseTable_);
  FillGrid(grFractions, fractionTable_);
  FillGrid(grCharges, chargeTable_);
  // The masses table shows whole, its horizontal scroll bar included; the
  // longer tables scroll.
  const int masses = grMasses->horizontalHeader()->height() + grMasses->verticalHeader()->length() +
                     2 * grMasses->frameWidth() + grMasses->horizontalScrollBar()->sizeHint().height();
  tabTables->setMinimumHeight(tabTables->tabBar()->sizeHint().height() + masses + 8);
}

QString TfMasses::VisibleTableText() const {
  const QWidget* shown = tabTables->currentWidget();
  const ponderon::TMassesTable* table = shown == grMasses      ? &masseTable_
                                        : shown == grFractions ? &fractionTable_
                                        : shown == grCharges   ? &chargeTable_
                                        : shown == grErrors    ? &errorTable_
                                        : shown == grApexes    ? &apexTable_
                                                               : &peakTable_;
  return FromUtf8(table->copyText);
}

QString TfMasses::PatternText() const { return FromUtf8(peakTable_.copyText); }

void TfMasses::CopyVisibleTable() {
  if (outOfDate_) return;
  QGuiApplication::clipboard()->setText(VisibleTableText());
}

void TfMasses::CopyPattern() { QGuiApplication::clipboard()->setText(PatternText()); }
