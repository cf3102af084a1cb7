// The masses columns of the table of records, made from its compact rows
// only when a masses column is shown: each row's formula, monoisotopic,
// average and most abundant masses, made at once for the rows in view and in
// pieces for the rest, and kept small (five numbers, the formula's bytes in
// blocks of their own, and a shared message), with the m/z of one chosen ion.
// Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "batch/row_masses.h"
#include "masses/ions.h"
#include "ui/batch_table_rows.h"

namespace ponderon {

// One row's masses as the table keeps them.
struct TMassesCell {
  double monoisotopic = kNoMass, average = kNoMass, mostAbundant = kNoMass;
  double ionMz = kNoMass, ionMostAbundantMz = kNoMass;  // of the table's chosen ion
  const char* formula = nullptr;                        // in the store's blocks; nullptr for none
  std::uint32_t formulaSize = 0;
  // 0: not made yet; 1: made, nothing to say; else 2 + the index of why
  // some are missing among the store's messages.
  std::uint32_t state = 0;

  bool Made() const { return state != 0; }
  std::string_view Formula() const { return {formula, formulaSize}; }
};

// The ion a table shows first: [M-H]- for oligonucleotides, whose spectra
// are taken in negative mode, else [M+H]+.
TAdduct DefaultTableIon(MoleculeKind kind);

class TTableMasses {
public:
  // The rows are weighed with `settings`; the formula files are read from
  // `formulaFolder` ("." for the working directory) at once; `ion` is the
  // one whose m/z each row gets, by default the kind's DefaultTableIon.
  TTableMasses(const TBatchSettings& settings, const TReferenceTables& tables, std::string formulaFolder,
               std::optional<TAdduct> ion = std::nullopt);

  const TAdduct& Ion() const { return ion_; }

  // Row i's masses, made now if they are not yet.
  TMassesCell Of(std::size_t i, const TTableRows& rows);
  // Row i's masses as they are, made or not.
  TMassesCell Peek(std::size_t i) const;
  // Makes the masses of up to `count` rows not made yet, in file order;
  // returns whether every row of `rows` has them then.
  bool MakeSome(const TTableRows& rows, std::size_t count);
  // Rows whose masses are made, and whether all of `rows` are.
  std::size_t MadeCount() const { return made_; }
  bool AllMade(const TTableRows& rows) const { return made_ >= rows.size(); }

  // Why a made row has some masses missing; empty when none are.
  std::string_view Message(const TMassesCell& cell) const;
  // Why no row has masses: a formula file could not be read. Empty when
  // they could, or none are needed.
  const std::string& FilesMessage() const;

  // The row as an export writes it: its masses in the columns.
  TRowMasses Masses(const TMassesCell& cell) const;
  // What the store holds beyond the rows, in bytes.
  std::size_t Bytes() const;

private:
  void Make(std::size_t i, const TTableRows& rows);
  std::uint32_t MessageState(const std::string& message);

  TBatchSettings settings_;
  const TReferenceTables& tables_;
  TAdduct ion_;
  TLazyFormulaTables formulas_;
  std::unique_ptr<TRowMassesMaker> maker_;
  std::vector<TMassesCell> cells_;
  std::size_t made_ = 0;
  std::size_t next_ = 0;  // no row before it is waiting
  TByteArena formulaBytes_;
  std::vector<std::string> messages_;
  std::unordered_map<std::string, std::uint32_t> messageStates_;
};

}  // namespace ponderon
