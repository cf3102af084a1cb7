#include "ui/batch_table_figures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <utility>

#include "common/number_format.h"

namespace ponderon {

namespace {

constexpr std::uint32_t kGiven = 1;
constexpr std::uint32_t kFirstMessage = 2;

using enum TColumn;
constexpr TColumn kProteinFigures[] = {
    IsoelectricPoint, ChargeAtPh,           Extinction280, Extinction280Cystines,
    Absorbance1g,     Absorbance1gCystines, Gravy};
constexpr TColumn kOligoFigures[] = {GcPercent, MeltingTemperature, Extinction260, NmolPerA260, UgPerA260};
static_assert(std::size(kProteinFigures) <= TFiguresCell::kSlots &&
                  std::size(kOligoFigures) <= TFiguresCell::kSlots,
              "a slot for each figure of a kind");

std::uint64_t IdHash(std::string_view id) { return std::hash<std::string_view>{}(id); }

}  // namespace

std::vector<TColumn> FigureColumns(MoleculeKind kind) {
  switch (kind) {
    case MoleculeKind::Protein:
      return {std::begin(kProteinFigures), std::end(kProteinFigures)};
    case MoleculeKind::Nucleotide:
      return {std::begin(kOligoFigures), std::end(kOligoFigures)};
    case MoleculeKind::Formula:
      break;
  }
  return {};
}

bool IsFigureColumn(TColumn column) {
  return std::find(std::begin(kProteinFigures), std::end(kProteinFigures), column) !=
             std::end(kProteinFigures) ||
         std::find(std::begin(kOligoFigures), std::end(kOligoFigures), column) != std::end(kOligoFigures);
}

std::string ChargePhText(double pH, const std::string& decimal) {
  // Two decimals at most, and none that are zeros at the end.
  std::string text = FormatDecimal(pH, 2, {decimal, ""});
  if (text.find(decimal) == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (text.ends_with(decimal)) text.resize(text.size() - decimal.size());
  return text;
}

TBatchSettings FiguresRunSettings(const TBatchSettings& settings, double pH) {
  TBatchSettings run = settings;
  run.keepRecords = false;
  run.masses = {};
  run.figures = {};
  run.figures.isoelectricPoint = true;
  run.figures.chargeAt = pH;
  run.figures.extinction = true;
  run.figures.gravy = true;
  run.figures.gc = true;
  run.figures.meltingTemperature = true;
  return run;
}

TTableFigures::TTableFigures(std::vector<TBatchInput> inputs, const TBatchSettings& settings,
                             TReferenceTables tables, double pH)
    : pH_(pH), columns_(FigureColumns(settings.kind)) {
  // A pipe or a device gives its bytes once, to the table's own run.
  for (const TBatchInput& input : inputs) {
    std::error_code error;
    if (input.source == TBatchInput::Source::File && std::filesystem::exists(input.text, error) &&
        !std::filesystem::is_regular_file(input.text, error)) {
      Stop("they need the file read once more, and \"" + input.text + "\" is not a file that can be");
      return;
    }
  }
  // The thread's own copies of what the run reads.
  thread_ = std::thread([this, inputs = std::move(inputs), run = FiguresRunSettings(settings, pH),
                         tables = std::move(tables)] { Run(inputs, run, tables); });
}

TTableFigures::~TTableFigures() {
  progress_.cancel = true;
  if (thread_.joinable()) thread_.join();
}

void TTableFigures::Run(const std::vector<TBatchInput>& inputs, const TBatchSettings& settings,
                        const TReferenceTables& tables) {
  std::string error;
  try {
    RunBatch(inputs, settings, tables, progress_, [this](TBatchRow&& row) { Give(std::move(row)); });
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  std::lock_guard lock(mutex_);
  if (runError_.empty()) runError_ = std::move(error);
  runEnded_ = true;
}

void TTableFigures::Give(TBatchRow&& row) {
  if (progress_.cancel.load()) return;
  if (row.unreadable) {
    // The table stops at a file it cannot read; so do its figures.
    std::lock_guard lock(mutex_);
    if (runError_.empty())
      runError_ = row.messages.empty() ? "the file cannot be read" : row.messages.front().text;
    progress_.cancel = true;
    return;
  }
  TGiven given;
  given.idHash = IdHash(row.id);
  given.length = row.length;
  given.failed = row.failed;
  TRowView view;
  CopyFigures(row.Figures(), view);
  for (std::size_t k = 0; k < columns_.size(); ++k)
    given.cell.values[k] = view.*ColumnEntry(columns_[k]).number;
  const std::string& message = row.Figures().message;
  std::lock_guard lock(mutex_);
  given.cell.state = MessageState(message);
  given_.push_back(given);
}

std::uint32_t TTableFigures::MessageState(const std::string& message) {
  if (message.empty()) return kGiven;
  // Rows that leave figures out mostly do so alike: each message is kept once.
  const auto [at, added] =
      messageStates_.try_emplace(message, kFirstMessage + static_cast<std::uint32_t>(messages_.size()));
  if (added) messages_.push_back(message);
  return at->second;
}

void TTableFigures::Take(const TTableRows& rows, bool tableEnded) {
  if (over_) return;
  tableEnded_ = tableEnded;
  bool runEnded = false;
  std::string runError;
  {
    std::lock_guard lock(mutex_);
    for (TGiven& given : given_) ahead_.push_back(given);
    // Its room goes too: the run may give many rows between two takes.
    std::vector<TGiven>().swap(given_);
    runEnded = runEnded_;
    runError = runError_;
  }
  // Once the table has all its rows, room for the figures of each and no
  // more.
  if (tableEnded && cells_.capacity() < rows.size()) cells_.reserve(rows.size());
  while (!ahead_.empty() && cells_.size() < rows.size()) {
    const TGiven& given = ahead_.front();
    const TTableRow& row = rows[cells_.size()];
    if (given.idHash != IdHash(row.Id()) || given.length != row.length || given.failed != row.failed) {
      Stop("the file changed since the table was made");
      return;
    }
    cells_.push_back(given.cell);
    ahead_.pop_front();
  }
  if (tableEnded && cells_.size() >= rows.size()) {
    // Rows the table let go (a cancel) need none.
    progress_.cancel = true;
    over_ = true;
    ahead_.clear();
    return;
  }
  // The run ended before a row the table has.
  if (runEnded && ahead_.empty() && cells_.size() < rows.size())
    Stop(!runError.empty() ? runError : "the file changed since the table was made");
}

void TTableFigures::Stop(const std::string& error) {
  progress_.cancel = true;
  over_ = true;
  ahead_.clear();
  error_ = "Lab figures of the rows from " + std::to_string(cells_.size() + 1) + " on not given: " + error;
}

void TTableFigures::TakeAll(const TTableRows& rows, bool tableEnded) {
  Take(rows, tableEnded);
  while (!over_ && cells_.size() < rows.size()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Take(rows, tableEnded);
  }
}

std::string_view TTableFigures::Message(const TFiguresCell& cell) const {
  if (cell.state < kFirstMessage) return {};
  std::lock_guard lock(mutex_);
  return messages_[cell.state - kFirstMessage];
}

TRowFigures TTableFigures::Figures(const TFiguresCell& cell) const {
  if (!cell.Made()) return {};
  TRowView view;
  for (std::size_t k = 0; k < columns_.size(); ++k) view.*ColumnEntry(columns_[k]).number = cell.values[k];
  TRowFigures figures;
  CopyFigures(view, figures);
  return figures;
}

std::size_t TTableFigures::Bytes() const {
  std::size_t bytes = cells_.capacity() * sizeof(TFiguresCell) + ahead_.size() * sizeof(TGiven);
  std::lock_guard lock(mutex_);
  for (const std::string& message : messages_) bytes += message.capacity() + 2 * sizeof(std::string);
  return bytes + given_.capacity() * sizeof(TGiven);
}

}  // namespace ponderon
