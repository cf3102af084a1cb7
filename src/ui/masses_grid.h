// The tables of the masses window: a read-only grid of whole cells, filled
// from the text of a table as the window shows it.
#pragma once

#include <QString>

#include "ui/masses_rules.h"

class QTableWidget;

// An empty grid without a row header, selection or editing.
QTableWidget* Grid(const char* name, const QString& accessibleName);
// Each cell whole: every column as wide as its widest text.
void FillGrid(QTableWidget* grid, const ponderon::TMassesTable& table);
