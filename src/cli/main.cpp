// ponderon-cli: weighs many molecules with the window's own core and writes
// one row each to standard output; messages go to standard error, each
// named after its file and molecule.
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "batch/batch_run.h"
#include "batch/output_format.h"
#include "batch/record_reader.h"
#include "batch/row_composition.h"
#include "cli/arguments.h"
#include "cli/cli_messages.h"
#include "cli/data_folder.h"
#include "cli/exit_status.h"
#include "cli/failure_summary.h"
#include "cli/progress_bar.h"
#include "masses/formula_files.h"

namespace {

using namespace ponderon;

#ifndef PONDERON_INSTALLED_DATA_DIR
#define PONDERON_INSTALLED_DATA_DIR "/usr/share/ponderon"
#endif

// Writes all of `text` to `fd`; false, with errno set, at the first write
// that fails (a closed pipe, a full disk).
bool WriteAll(int fd, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

// Warnings that come once a record are summed up instead: counted per
// block of rows in TRowText::tallies, added up as the blocks are written.
enum TWarningTally : std::size_t {
  kUncertainRecords,
  kUncertainCodes,
  kEmptyRecords,
  kUncertainWithoutMasses,
  kFiguresLeftOut,
  kUnreadable  // inputs that could not be read to their end
};
struct TWarningCounts {
  std::uint64_t uncertainRecords = 0, uncertainCodes = 0, emptyRecords = 0;
  // Records whose uncertain codes have no formula, and so no masses.
  std::uint64_t uncertainWithoutMasses = 0;
  // Records whose uncertain codes left lab figures out.
  std::uint64_t figuresLeftOut = 0;
  std::uint64_t unreadable = 0;
  void Add(const TRowText& text) {
    unreadable += text.tallies[kUnreadable];
    uncertainRecords += text.tallies[kUncertainRecords];
    uncertainCodes += text.tallies[kUncertainCodes];
    emptyRecords += text.tallies[kEmptyRecords];
    uncertainWithoutMasses += text.tallies[kUncertainWithoutMasses];
    figuresLeftOut += text.tallies[kFiguresLeftOut];
  }
};

// Writes each row and its messages as the request asks; called on the
// workers, so it only reads what it shares.
class TRowWriterForRequest {
public:
  TRowWriterForRequest(const TCliRequest& request, const TReferenceTables& tables)
      : request_(request),
        tables_(tables),
        formatter_(request.format, request.columns, request.kindName),
        empty_(EmptyRecordMessage(request.settings.kind)),
        idCut_(IdCutMessage()) {}

  std::string Header() const { return formatter_.Header(); }

  void operator()(TBatchRow&& row, TRowText& text) const {
    ++text.rows;
    if (row.failed) ++text.failed;
    Messages(row, text);
    if (row.failed && !request_.keepFailed) return;
    if (request_.composition && !row.failed) {
      const TComposition composition = CompositionOf(row, request_.settings, tables_);
      formatter_.Append(row, &composition, text.out);
    } else {
      formatter_.Append(row, nullptr, text.out);
    }
  }

private:
  // Whether why a record has no masses is written: a warning, its weight
  // is. Those of uncertain codes come with every record that has them, and
  // are summed.
  bool MassesSaid(const TBatchRow& row, TRowText& text) const {
    return Said(row, row.Masses().message, kUncertainWithoutMasses, text);
  }
  // The same for the lab figures a record leaves out.
  bool FiguresSaid(const TBatchRow& row, TRowText& text) const {
    return Said(row, row.Figures().message, kFiguresLeftOut, text);
  }
  bool Said(const TBatchRow& row, const std::string& message, std::size_t tally, TRowText& text) const {
    if (message.empty() || request_.verbosity == TVerbosity::Quiet) return false;
    if (row.uncertain > 0 && request_.verbosity != TVerbosity::Verbose) {
      ++text.tallies[tally];
      return false;
    }
    return true;
  }

  void Messages(const TBatchRow& row, TRowText& text) const {
    std::string& err = text.err;
    if (row.unreadable) ++text.tallies[kUnreadable];
    if (row.messages.empty() && row.Masses().message.empty() && row.Figures().message.empty()) return;
    const TBatchInput& input = request_.inputs[row.input];
    // Most messages are only counted: the place is named once one is written.
    std::string place;
    bool placed = false;
    const auto at = [&]() -> const std::string& {
      if (!placed) place = RowPlace(row, input);
      placed = true;
      return place;
    };
    const bool verbose = request_.verbosity == TVerbosity::Verbose;
    const bool quiet = request_.verbosity == TVerbosity::Quiet;
    // The errors of a record that failed are told as one failure, which the
    // caller tells in full or counts (--verbose: told here); an input that
    // could not be read is always told.
    const bool failing = row.failed && !row.unreadable;
    const bool counted = failing && !verbose;
    TFailureLine failure;
    for (const Message& message : row.messages) {
      if (message.kind != MessageKind::Error) {
        const bool empty = message.text == empty_;
        const bool summed = empty || (row.uncertain > 0 && message.text != idCut_);
        if (summed && empty) ++text.tallies[kEmptyRecords];
        if (summed && !empty) {
          ++text.tallies[kUncertainRecords];
          text.tallies[kUncertainCodes] += row.uncertain;
        }
        if (quiet || (summed && !verbose)) continue;
      }
      const std::string line = MessageLine(row.unreadable ? std::string() : at(), message.text);
      if (!failing || message.kind != MessageKind::Error) {
        err += line;
        continue;
      }
      if (failure.message.empty()) {
        failure.message = message.text;
        failure.uncertainCode = IsUncertainCodeFailure(message.text, tables_);
      }
      (verbose ? err : failure.line) += line;
    }
    if (MassesSaid(row, text)) err += MessageLine(at(), row.Masses().message);
    if (FiguresSaid(row, text)) err += MessageLine(at(), row.Figures().message);
    if (row.failed && input.source == TBatchInput::Source::Text) {
      const std::string hint = FileArgumentHint(input.text);
      if (!hint.empty()) (counted ? failure.line : err) += MessageLine(at(), hint);
    }
    if (!failure.message.empty()) text.failures.push_back(std::move(failure));
  }

  const TCliRequest& request_;
  const TReferenceTables& tables_;
  TRowFormatter formatter_;
  std::string empty_, idCut_;
};

std::string FolderShown(const std::string& folder) {
  if (folder != ".") return folder;
  char path[PATH_MAX];
  return ::getcwd(path, sizeof path) != nullptr ? std::string(path) + " (the working directory)"
                                                : std::string("the working directory");
}

int Run(int argc, char** argv) {
  // Each worker's blocks are freed on the thread that writes them: a few
  // arenas shared by all keep that memory from piling up in one per thread.
  mallopt(M_ARENA_MAX, 4);
  // The text of a chunk's rows is a block of a few hundred kilobytes, made
  // and freed chunk after chunk: kept in the heap instead of mapped and
  // unmapped each time, its pages are not faulted in again for every chunk.
  // The chunks under way bound what the heap holds.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  TParsedArguments parsed =
      ParseArguments(argc, argv, ::isatty(STDIN_FILENO) != 0, PONDERON_INSTALLED_DATA_DIR);
  std::fputs(parsed.out.c_str(), stdout);
  std::fputs(parsed.err.c_str(), stderr);
  if (!parsed.request) return parsed.exitCode;
  const TCliRequest& request = *parsed.request;
  const bool verbose = request.verbosity == TVerbosity::Verbose;
  const bool quiet = request.verbosity == TVerbosity::Quiet;

  const std::string folder = ChooseDataFolder(request.dataFolder, PONDERON_INSTALLED_DATA_DIR);
  if (verbose) WriteAll(STDERR_FILENO, MessageLine({}, "data files from " + FolderShown(folder)));
  TReferenceTables tables;
  try {
    tables = ReadDataFolder(folder);
  } catch (const FileError& error) {
    WriteAll(STDERR_FILENO, MessageLine({}, DataFolderMessage(folder, error)));
    return kDataExit;
  }

  // The masses of sequences need the formula files beside the data files;
  // without them every row says nothing of its masses and the run says why
  // once, whatever the verbosity.
  const TLazyFormulaTables formulas(folder);
  TCliRequest run = request;
  run.settings.masses.formulas = &formulas;
  bool formulasMissing = false;
  if (run.settings.masses.Any() && run.settings.kind != MoleculeKind::Formula &&
      formulas.Error() != nullptr) {
    formulasMissing = true;
    WriteAll(STDERR_FILENO, MessageLine({}, FormulaFilesMessage(*formulas.Error())));
  }
  if (verbose && !formulasMissing && run.settings.masses.Any() &&
      run.settings.kind == MoleculeKind::Nucleotide && formulas.Tables() != nullptr) {
    const bool dna = run.settings.strandType.find("DNA") != std::string::npos;
    WriteAll(STDERR_FILENO, MessageLine({}, "ends: " + EndsInForce(formulas.Tables()->EndGroups, dna,
                                                                   run.settings.masses.ends)));
  }

  TWarningCounts counts;
  TFailureSummary failures(verbose);
  const TRowWriterForRequest writer(run, tables);
  int writeError = 0;
  if (request.header && !WriteAll(STDOUT_FILENO, writer.Header())) writeError = errno;

  TProgressBar bar(request.progress && ::isatty(STDERR_FILENO) != 0);
  TBatchProgress progress;
  const TRowWriter write = [&writer](TBatchRow&& row, TRowText& text) { writer(std::move(row), text); };
  const TTextHandler onText = [&](TRowText&& text) {
    counts.Add(text);
    if (!text.out.empty() && !WriteAll(STDOUT_FILENO, text.out)) {
      writeError = errno;
      return false;
    }
    for (const TFailureLine& failure : text.failures) text.err += failures.Add(failure);
    if (!text.err.empty()) {
      bar.Clear();
      WriteAll(STDERR_FILENO, text.err);
    }
    return true;
  };
  const auto onProgress = [&] { bar.Update(progress.bytesRead.load(), progress.bytesTotal.load()); };
  std::string stopped;  // why the run stopped before its end
  TBatchSummary summary{};
  if (writeError == 0) {
    try {
      summary = RunBatchText(run.inputs, run.settings, tables, progress, write, onText, onProgress);
    } catch (const std::bad_alloc&) {
      stopped = "out of memory";
    } catch (const std::exception& error) {
      stopped = error.what();
    }
  }
  bar.Clear();

  std::string closing = failures.Closing(request.settings.options.Uncertain);
  if (!quiet && !verbose) {
    if (counts.uncertainRecords > 0)
      closing += MessageLine(
          {}, UncertainSummary(request.settings.kind, counts.uncertainRecords, counts.uncertainCodes));
    if (counts.emptyRecords > 0) closing += MessageLine({}, EmptySummary(counts.emptyRecords));
    if (counts.uncertainWithoutMasses > 0)
      closing += MessageLine({}, NoMassesSummary(counts.uncertainWithoutMasses));
    if (counts.figuresLeftOut > 0) closing += MessageLine({}, FiguresLeftOutSummary(counts.figuresLeftOut));
  }
  if (!stopped.empty()) closing += MessageLine({}, "the run stopped: " + stopped);
  if (writeError != 0)
    closing += MessageLine({}, std::string("cannot write the output: ") + std::strerror(writeError));
  WriteAll(STDERR_FILENO, closing);
  if (writeError != 0) return kOutputExit;
  if (!stopped.empty() || counts.unreadable > 0) return kInputExit;
  return summary.failed > counts.unreadable || formulasMissing ? kFailedExit : kDoneExit;
}

}  // namespace

int main(int argc, char** argv) {
  // A fault outside the run (the data files under a memory limit) ends the
  // program with its message too, never an abort.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    WriteAll(STDERR_FILENO, MessageLine({}, "stopped: out of memory"));
  } catch (const std::exception& error) {
    WriteAll(STDERR_FILENO, MessageLine({}, std::string("stopped: ") + error.what()));
  }
  return kInputExit;
}
