// ponderon-cli's command line: KIND [flags] [MOLECULE ...] [-f FILE ...],
// parsed with CLI11 into the settings of one batch run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_types.h"
#include "batch/output_format.h"
#include "cli/exit_status.h"

namespace ponderon {

// How much goes to standard error besides the errors.
enum class TVerbosity { Quiet, Normal, Verbose };

struct TCliRequest {
  std::string kindName;  // "formula", "ssDNA", ..., "protein", however it was typed
  TBatchSettings settings;
  std::vector<TBatchInput> inputs;  // the molecules first, then the files, each in their order
  TOutputFormat format = TOutputFormat::Tsv;
  bool header = true;
  bool composition = false;
  // The masses columns and lines; which ones settings.masses makes.
  TOutputColumns columns;
  std::optional<std::string> dataFolder;
  bool progress = true;
  // Failed molecules get a row too, with empty numbers, and every row a
  // "message" column.
  bool keepFailed = false;
  TVerbosity verbosity = TVerbosity::Normal;
};

struct TParsedArguments {
  std::optional<TCliRequest> request;  // nothing: exit with `exitCode`
  int exitCode = 0;
  std::string out;  // for standard output (help, version)
  std::string err;  // for standard error (usage errors)
};

// The exit status of a usage error.

// `stdinIsTerminal` decides what no input at all means: standard input when
// it is a pipe or a file, a usage error when it is the terminal.
// `installedData` is the data folder of the build, which --version names.
TParsedArguments ParseArguments(int argc, const char* const* argv, bool stdinIsTerminal,
                                const std::string& installedData);

}  // namespace ponderon
