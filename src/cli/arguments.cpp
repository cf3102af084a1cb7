#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "common/text_input.h"
#include "common/version.h"
#include "data/reference_tables.h"
#include "protein/protein.h"

namespace ponderon {
namespace {

constexpr const char* kUsage =
    "Usage: ponderon-cli KIND [flags] [MOLECULE ...] [-f FILE ...]\n"
    "KIND is formula, ssDNA, ssRNA, dsDNA, dsRNA or protein; 'ponderon-cli --help' tells more.\n";

struct TKind {
  const char* name;
  MoleculeKind kind;
  const char* description;
};

constexpr TKind kKinds[] = {
    {"formula", MoleculeKind::Formula, "Chemical formulas, such as CuSO4(H2O)5 or [Co(NH3)6]Cl3"},
    {"ssDNA", MoleculeKind::Nucleotide, "Single-stranded DNA in IUPAC base codes"},
    {"ssRNA", MoleculeKind::Nucleotide, "Single-stranded RNA in IUPAC base codes"},
    {"dsDNA", MoleculeKind::Nucleotide, "Double-stranded DNA: the complementary strand is derived"},
    {"dsRNA", MoleculeKind::Nucleotide, "Double-stranded RNA: the complementary strand is derived"},
    {"protein", MoleculeKind::Protein,
     "Proteins in one-letter (or, with --three-letter, three-letter) codes"},
};

// What the flags of one subcommand write into.
struct TFlags {
  std::vector<std::string> molecules;
  std::vector<std::string> files;
  bool noUpperCaseBases = false, tForU = false, lowerCase = false, uncertain = false, threeLetter = false;
  std::string format = "tsv";
  bool noHeader = false, composition = false, noProgress = false;
  std::string data;
  unsigned threads = 0;
};

void AddFlags(CLI::App& command, const TKind& kind, TFlags& flags) {
  // A molecule reaches the weighing byte for byte as typed. CLI11 reads an
  // argument in square brackets as a list ("[a,b]" is a and b) when the
  // option takes extra arguments; this one takes none, and instead expects
  // so many that it goes on taking every positional argument (all of them,
  // kept in order, with no check of their number).
  constexpr int kEveryArgument = CLI::detail::expected_max_vector_size;
  command.add_option("MOLECULE", flags.molecules, "A molecule to weigh; '-' reads standard input as a file")
      ->type_name("")
      ->expected(kEveryArgument, kEveryArgument)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // One name for each -f, so that a name in brackets is never a list either.
  command
      .add_option("-f,--file", flags.files,
                  "A file to weigh: one molecule, FASTA records, or one formula a line; plain or "
                  "gzip-compressed; '-' is standard input. May be given again.")
      ->type_name("FILE")
      ->allow_extra_args(false);
  if (kind.kind == MoleculeKind::Nucleotide) {
    command.add_flag("--no-upper-case-bases", flags.noUpperCaseBases,
                     "Take upper-case base codes as they are instead of as lower case");
    if (std::string_view(kind.name).ends_with("RNA"))
      command.add_flag("--t-for-u", flags.tForU, "Read t as u (uracil) in RNA");
  }
  if (kind.kind == MoleculeKind::Protein) {
    command.add_flag("--three-letter", flags.threeLetter, "Three-letter amino-acid codes (MetLysVal...)");
    command.add_flag("--lower-case", flags.lowerCase, "Allow lower-case one-letter amino-acid codes");
  }
  if (kind.kind != MoleculeKind::Formula)
    command.add_flag("--uncertain", flags.uncertain,
                     "Allow uncertain IUPAC codes (n, r, X, B...): counted, not weighed, and given as a "
                     "weight range");
  command
      .add_option("--format", flags.format,
                  "Output format: tsv (the default), csv or json (one object a line)")
      ->check(CLI::IsMember({"tsv", "csv", "json"}))
      ->type_name("FORMAT");
  command.add_flag("--composition", flags.composition, "Add each molecule's composition table");
  command.add_flag("--no-header", flags.noHeader, "Leave out the header row of tsv and csv output");
  command
      .add_option("--data", flags.data,
                  "Folder of the data files " + DataFileList() +
                      " (by default the working directory when it holds them, else the installed ones)")
      ->type_name("DIR");
  command.add_option("--threads", flags.threads, "Threads to weigh with (default: one per core, at most 16)")
      ->check(CLI::Range(1u, 256u))
      ->type_name("N");
  command.add_flag("--no-progress", flags.noProgress, "No progress bar, even on a terminal");
}

TCliRequest MakeRequest(const TKind& kind, TFlags& flags, bool stdinIsTerminal) {
  TCliRequest request;
  request.kindName = kind.name;
  TBatchSettings& s = request.settings;
  s.kind = kind.kind;
  if (kind.kind == MoleculeKind::Nucleotide) s.strandType = kind.name;
  s.codeKind = flags.threeLetter ? std::string(kThreeLetterCode) : std::string(kOneLetterCode);
  s.options.BaseUC = !flags.noUpperCaseBases;
  s.options.Uracil = flags.tForU;
  s.options.AminoAcidLC = flags.lowerCase;
  s.options.Uncertain = flags.uncertain;
  s.threads = flags.threads;
  for (const std::string& molecule : flags.molecules) {
    if (molecule == kStandardInput)
      request.inputs.push_back({TBatchInput::Source::File, molecule});
    else
      request.inputs.push_back({TBatchInput::Source::Text, molecule});
  }
  for (const std::string& file : flags.files) request.inputs.push_back({TBatchInput::Source::File, file});
  if (request.inputs.empty() && !stdinIsTerminal)
    request.inputs.push_back({TBatchInput::Source::File, kStandardInput});
  request.format = flags.format == "csv"    ? TOutputFormat::Csv
                   : flags.format == "json" ? TOutputFormat::Json
                                            : TOutputFormat::Tsv;
  request.header = !flags.noHeader;
  request.composition = flags.composition;
  s.keepRecords = flags.composition;
  if (!flags.data.empty()) request.dataFolder = flags.data;
  request.progress = !flags.noProgress;
  return request;
}

}  // namespace

TParsedArguments ParseArguments(int argc, const char* const* argv, bool stdinIsTerminal) {
  CLI::App app{
      "Weighs chemical formulas, oligonucleotides and proteins: many molecules at once, from arguments, "
      "files or "
      "standard input, one row each.",
      "ponderon-cli"};
  app.set_version_flag("--version", std::string("ponderon-cli ") + kVersion);
  app.require_subcommand(1);
  app.footer(
      "Output: a header row and one row per molecule with id, kind, length, weight, uncertain, min_weight "
      "and max_weight. Like the window's weight, weight leaves uncertain codes out; min_weight and "
      "max_weight are the lightest and heaviest weight if each uncertain code stood for one of the bases "
      "or residues it may mean.\n\n"
      "Examples:\n"
      "  ponderon-cli formula H2O 'CuSO4(H2O)5'\n"
      "  ponderon-cli dsDNA --uncertain acgtn\n"
      "  ponderon-cli protein -f proteome.fasta.gz --format csv > weights.csv\n"
      "  zcat genome.fa.gz | ponderon-cli ssDNA --uncertain -\n\n"
      "Write water of crystallisation as a group: hyphens are removed before a formula is read, so in "
      "CuSO4-5H2O the 4 and the 5 join into 45 oxygen atoms.\n\n"
      "Exit status: 0 when every molecule was weighed, 1 when any failed (its message names it on standard "
      "error), 2 for a usage error, 3 when the data files cannot be read.\n");

  std::vector<TFlags> flags(std::size(kKinds));
  std::vector<CLI::App*> commands;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    CLI::App* command = app.add_subcommand(kKinds[k].name, kKinds[k].description);
    AddFlags(*command, kKinds[k], flags[k]);
    commands.push_back(command);
  }

  TParsedArguments parsed;
  if (argc > 1 && argv[1][0] != '-' &&
      std::none_of(std::begin(kKinds), std::end(kKinds),
                   [&](const TKind& k) { return std::string_view(argv[1]) == k.name; })) {
    parsed.exitCode = kUsageExit;
    parsed.err = std::string("ponderon-cli: unknown kind \"") + argv[1] + "\"\n" + kUsage;
    return parsed;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.out = app.help();
    return parsed;
  } catch (const CLI::CallForAllHelp&) {
    parsed.out = app.help("", CLI::AppFormatMode::All);
    return parsed;
  } catch (const CLI::CallForVersion&) {
    parsed.out = app.version() + "\n";
    return parsed;
  } catch (const CLI::ParseError& error) {
    // A subcommand's own --help comes here as well.
    if (error.get_exit_code() == 0) {
      for (CLI::App* command : commands)
        if (command->parsed()) parsed.out = command->help();
      if (parsed.out.empty()) parsed.out = app.help();
      return parsed;
    }
    parsed.exitCode = kUsageExit;
    parsed.err = std::string("ponderon-cli: ") + error.what() + "\n" + kUsage;
    return parsed;
  }
  for (std::size_t k = 0; k < commands.size(); ++k) {
    if (!commands[k]->parsed()) continue;
    TCliRequest request = MakeRequest(kKinds[k], flags[k], stdinIsTerminal);
    if (request.inputs.empty()) {
      parsed.exitCode = kUsageExit;
      parsed.err = std::string("ponderon-cli: nothing to weigh: give molecules, -f FILE or '-'\n") + kUsage;
      return parsed;
    }
    parsed.request = std::move(request);
  }
  return parsed;
}

}  // namespace ponderon
