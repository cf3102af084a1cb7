#include "ui/batch_table_masses.h"

#include <utility>

namespace ponderon {

namespace {

constexpr std::uint32_t kComplete = 1;
constexpr std::uint32_t kFirstMessage = 2;

}  // namespace

TAdduct DefaultTableIon(MoleculeKind kind) {
  const std::vector<TAdduct>& common = CommonAdducts();
  const std::string_view name = kind == MoleculeKind::Nucleotide ? "[M-H]-" : "[M+H]+";
  for (const TAdduct& adduct : common)
    if (adduct.Name == name) return adduct;
  return common.front();
}

TTableMasses::TTableMasses(const TBatchSettings& settings, const TReferenceTables& tables,
                           std::string formulaFolder, std::optional<TAdduct> ion)
    : settings_(settings),
      tables_(tables),
      ion_(ion ? std::move(*ion) : DefaultTableIon(settings.kind)),
      formulas_(std::move(formulaFolder)) {
  // The formula files are read now, so that a missing one is known before
  // the first row.
  TRowMassesRequest request;
  request.formula = request.exact = true;
  request.formulas = &formulas_;
  request.ions = {ion_};
  maker_ = std::make_unique<TRowMassesMaker>(ReadRequest(settings_), tables_, request);
}

TMassesCell TTableMasses::Of(std::size_t i, const TTableRows& rows) {
  if (i >= rows.size()) return {};
  if (i >= cells_.size() || !cells_[i].Made()) Make(i, rows);
  return cells_[i];
}

TMassesCell TTableMasses::Peek(std::size_t i) const { return i < cells_.size() ? cells_[i] : TMassesCell{}; }

bool TTableMasses::MakeSome(const TTableRows& rows, std::size_t count) {
  for (; next_ < rows.size() && count > 0; ++next_) {
    if (next_ < cells_.size() && cells_[next_].Made()) continue;
    Make(next_, rows);
    --count;
  }
  return AllMade(rows);
}

void TTableMasses::Make(std::size_t i, const TTableRows& rows) {
  // Room for every row there is: rows only come after.
  if (cells_.size() < rows.size()) cells_.resize(rows.size());
  TMassesCell& cell = cells_[i];
  ++made_;
  cell.state = kComplete;
  const TTableRow& row = rows[i];
  // As in the command line: a failed or empty record has no masses and no
  // word about them.
  if (row.failed || !row.HasRecord() || row.length == 0) return;
  const TBatchRow expanded = rows.Expand(row);
  // A single strand's record is its first strand.
  const auto* nucleotide = std::get_if<TNucleotide>(&expanded.record);
  const TNucleotide& first =
      expanded.firstStrand.Count > 0 || nucleotide == nullptr ? expanded.firstStrand : *nucleotide;
  const TRowMasses masses = maker_->Make(expanded.record, first);
  cell.monoisotopic = masses.monoisotopic;
  cell.average = masses.average;
  cell.mostAbundant = masses.mostAbundant;
  if (!masses.ions.empty()) {
    cell.ionMz = masses.ions.front().monoisotopic;
    cell.ionMostAbundantMz = masses.ions.front().mostAbundant;
  }
  if (!masses.formula.empty()) {
    cell.formula = formulaBytes_.Store(masses.formula);
    cell.formulaSize = static_cast<std::uint32_t>(masses.formula.size());
  }
  cell.state = MessageState(masses.message);
}

std::uint32_t TTableMasses::MessageState(const std::string& message) {
  if (message.empty()) return kComplete;
  // Rows without masses mostly lack them alike: each message is kept once.
  const auto [at, added] =
      messageStates_.try_emplace(message, kFirstMessage + static_cast<std::uint32_t>(messages_.size()));
  if (added) messages_.push_back(message);
  return at->second;
}

std::string_view TTableMasses::Message(const TMassesCell& cell) const {
  if (cell.state < kFirstMessage) return {};
  return messages_[cell.state - kFirstMessage];
}

const std::string& TTableMasses::FilesMessage() const { return maker_->FilesMessage(); }

TRowMasses TTableMasses::Masses(const TMassesCell& cell) const {
  TRowMasses masses;
  masses.made = cell.Made();
  masses.formula = std::string(cell.Formula());
  masses.monoisotopic = cell.monoisotopic;
  masses.average = cell.average;
  masses.mostAbundant = cell.mostAbundant;
  masses.ions.push_back({ion_.Name, ion_.Charge, cell.ionMz, cell.ionMostAbundantMz});
  masses.message = std::string(Message(cell));
  return masses;
}

std::size_t TTableMasses::Bytes() const {
  std::size_t bytes = cells_.capacity() * sizeof(TMassesCell) + formulaBytes_.Bytes();
  for (const std::string& message : messages_) bytes += message.capacity() + 2 * sizeof(std::string);
  return bytes;
}

}  // namespace ponderon
