// ponderon-cli: weighs many molecules with the window's own core and writes
// one row each to standard output; messages go to standard error, each
// named after its molecule.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "batch/batch_run.h"
#include "batch/composition_rows.h"
#include "batch/output_format.h"
#include "cli/arguments.h"
#include "cli/data_folder.h"
#include "cli/progress_bar.h"

namespace {

constexpr int kFailedExit = 1;
constexpr int kDataExit = 3;

#ifndef PONDERON_INSTALLED_DATA_DIR
#define PONDERON_INSTALLED_DATA_DIR "/usr/share/ponderon"
#endif

// Writes in large blocks: a proteome's 20,000 rows are one write a few
// hundred rows long each.
class TOutput {
public:
  ~TOutput() { Flush(); }
  std::string& Buffer() { return buffer_; }
  void MaybeFlush() {
    if (buffer_.size() >= (std::size_t{1} << 16)) Flush();
  }
  void Flush() {
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

private:
  std::string buffer_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace ponderon;
  TParsedArguments parsed = ParseArguments(argc, argv, ::isatty(STDIN_FILENO) != 0);
  std::fputs(parsed.out.c_str(), stdout);
  std::fputs(parsed.err.c_str(), stderr);
  if (!parsed.request) return parsed.exitCode;
  const TCliRequest& request = *parsed.request;

  const std::string folder = ChooseDataFolder(request.dataFolder, PONDERON_INSTALLED_DATA_DIR);
  TReferenceTables tables;
  try {
    tables = ReadDataFolder(folder);
  } catch (const FileError& error) {
    std::fprintf(stderr, "ponderon-cli: %s\n", DataFolderMessage(folder, error).c_str());
    return kDataExit;
  }

  const TRowFormatter formatter(request.format, request.composition, request.kindName);
  TOutput output;
  if (request.header) output.Buffer() += formatter.Header();

  TProgressBar bar(request.progress && ::isatty(STDERR_FILENO) != 0);
  TBatchProgress progress;
  const auto onRow = [&](TBatchRow&& row) {
    if (!row.messages.empty()) {
      // Rows before the message reach the output first, so that a terminal
      // shows both in order.
      output.Flush();
      std::fflush(stdout);
      bar.Clear();
      // A file that cannot be read is named in its message already.
      for (const Message& message : row.messages)
        if (row.unreadable)
          std::fprintf(stderr, "ponderon-cli: %s\n", message.text.c_str());
        else
          std::fprintf(stderr, "ponderon-cli: %s: %s\n", row.id.c_str(), message.text.c_str());
    }
    if (!row.failed) {
      if (request.composition) {
        const TComposition composition = CompositionOf(row, request.settings, tables);
        formatter.Append(row, &composition, output.Buffer());
      } else {
        formatter.Append(row, nullptr, output.Buffer());
      }
    }
    output.MaybeFlush();
  };
  const auto onProgress = [&] { bar.Update(progress.bytesRead.load(), progress.bytesTotal.load()); };
  const TBatchSummary summary =
      RunBatch(request.inputs, request.settings, tables, progress, onRow, onProgress);
  bar.Clear();
  output.Flush();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("ponderon-cli: cannot write the output\n", stderr);
    return kFailedExit;
  }
  return summary.failed > 0 ? kFailedExit : 0;
}
