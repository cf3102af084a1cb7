// The rows of the batch table as a Qt model: the model holds only the rows,
// packed small, and asks batch_table_rules for every cell, so a table of a
// million records costs its rows and nothing per cell. The proxy that sorts
// and filters them is in batch_table_order.h.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/batch_table_rows.h"
#include "ui/batch_table_rules.h"

class TBatchTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  TBatchTableModel(ponderon::TSeparators separators, ponderon::MoleculeKind kind, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Columns are named by the rules; rows by their number in the file.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Appends rows in one insertion, however many.
  void Append(ponderon::TPackedRows&& rows);

  // The masses columns: their store is made when the first is shown, and
  // then reads the formula files from the working directory.
  void ShowMasses(bool shown, const ponderon::TBatchSettings& settings,
                  const ponderon::TReferenceTables& tables);
  bool MassesShown() const { return massesShown_; }
  // The ion whose m/z the ion columns show; choosing another makes the
  // masses again, in pieces as at first.
  const ponderon::TAdduct& Ion() const { return ion_; }
  void ChooseIon(const ponderon::TAdduct& ion, const ponderon::TBatchSettings& settings,
                 const ponderon::TReferenceTables& tables);
  ponderon::TTableMasses* Masses() { return masses_.get(); }

  // The lab-figure columns: the run that gives their figures starts when
  // the first is shown, over `inputs` (the table's file).
  void ShowFigures(bool shown, const std::vector<ponderon::TBatchInput>& inputs,
                   const ponderon::TBatchSettings& settings, const ponderon::TReferenceTables& tables);
  bool FiguresShown() const { return figuresShown_; }
  ponderon::TTableFigures* Figures() { return figures_.get(); }
  // The pH of the charge column; choosing another gives the figures again.
  double ChargePh() const { return chargePh_; }
  std::string ChargePhText() const;
  void ChooseChargePh(double pH, const std::vector<ponderon::TBatchInput>& inputs,
                      const ponderon::TBatchSettings& settings, const ponderon::TReferenceTables& tables);
  // Takes the figures given since the last call, and repaints their rows;
  // `tableEnded`: no more rows come.
  void TakeFigures(bool tableEnded);

  // A row's masses and figures for a copy or an export, the masses made now
  // if they are not yet; nothing when no such column is shown.
  std::optional<ponderon::TRowMassesView> MassesOf(int row) const;
  const ponderon::TTableRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  const ponderon::TTableRows& Rows() const { return rows_; }
  const ponderon::TBatchTally& Tally() const { return tally_; }
  const ponderon::TBatchWidest& Widest() const { return widest_; }
  const ponderon::TSeparators& Separators() const { return separators_; }
  ponderon::MoleculeKind Kind() const { return kind_; }

private:
  ponderon::TSeparators separators_;
  ponderon::MoleculeKind kind_;
  ponderon::TTableRows rows_;
  ponderon::TBatchTally tally_;
  ponderon::TBatchWidest widest_;
  // Made on demand from const calls (a cell's text), as the view asks.
  mutable std::unique_ptr<ponderon::TTableMasses> masses_;
  bool massesShown_ = false;
  ponderon::TAdduct ion_;
  std::unique_ptr<ponderon::TTableFigures> figures_;
  bool figuresShown_ = false;
  double chargePh_ = ponderon::kTableChargePh;
};
