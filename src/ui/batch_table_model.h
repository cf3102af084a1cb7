// The rows of the batch table as a Qt model: the model holds only the rows
// and asks batch_table_rules for every cell, so a table of a million records
// costs its rows and nothing per cell. The proxy sorts and filters them with
// the same rules.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <deque>
#include <string>
#include <vector>

#include "ui/batch_table_rules.h"

class TBatchTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TBatchTableModel(ponderon::TSeparators separators, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Columns are named by the rules; rows by their number in the file.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Appends rows in one insertion, however many.
  void Append(std::vector<ponderon::TBatchRow>&& rows);
  const ponderon::TBatchRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  const ponderon::TBatchTally& Tally() const { return tally_; }
  const ponderon::TBatchWidest& Widest() const { return widest_; }
  const ponderon::TSeparators& Separators() const { return separators_; }

private:
  ponderon::TSeparators separators_;
  // A deque grows without moving the rows it holds.
  std::deque<ponderon::TBatchRow> rows_;
  ponderon::TBatchTally tally_;
  ponderon::TBatchWidest widest_;
};

class TBatchSortFilter : public QSortFilterProxyModel {
  Q_OBJECT
public:
  TBatchSortFilter(TBatchTableModel* rows, QObject* parent = nullptr);
  void SetIdFilter(const QString& text);

protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  TBatchTableModel* rows_;
  std::string filter_;
};
