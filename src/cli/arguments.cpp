#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <utility>

#include "cli/data_folder.h"
#include "common/ascii.h"
#include "common/compressions.h"
#include "common/text_input.h"
#include "common/version.h"
#include "data/reference_tables.h"
#include "masses/formula_files.h"
#include "masses/strand_ends.h"
#include "properties/melting.h"
#include "protein/protein.h"

namespace ponderon {
namespace {

constexpr const char* kUsage =
    "Usage: ponderon-cli KIND [flags] [MOLECULE ...] [-f FILE ...]\n"
    "KIND is formula, ssDNA, ssRNA, dsDNA, dsRNA or protein (in any case); 'ponderon-cli --help' tells "
    "more.\n";

struct TKind {
  const char* name;
  MoleculeKind kind;
  const char* description;
  // The molecule the masses columns describe: what a spectrometer sees.
  const char* species;
};

constexpr TKind kKinds[] = {
    {"formula", MoleculeKind::Formula, "Chemical formulas, such as CuSO4(H2O)5 or [Co(NH3)6]Cl3",
     "the molecule"},
    {"ssDNA", MoleculeKind::Nucleotide, "Single-stranded DNA in IUPAC base codes",
     "the strand with its 5'-OH and 3'-OH ends"},
    {"ssRNA", MoleculeKind::Nucleotide, "Single-stranded RNA in IUPAC base codes",
     "the strand with its 5' triphosphate and 3'-OH ends"},
    {"dsDNA", MoleculeKind::Nucleotide, "Double-stranded DNA: the complementary strand is derived",
     "the duplex, both strands with their 5'-OH and 3'-OH ends"},
    {"dsRNA", MoleculeKind::Nucleotide, "Double-stranded RNA: the complementary strand is derived",
     "the duplex, both strands with their 5' triphosphate and 3'-OH ends"},
    {"protein", MoleculeKind::Protein, "Proteins in one-letter (or, with --three-letter, three-letter) codes",
     "the free chain, its residues and one water"},
};

// What the flags of one subcommand write into.
struct TFlags {
  std::vector<std::string> molecules;
  std::vector<std::string> files;
  bool noUpperCaseBases = false, tForU = false, lowerCase = false, uncertain = false, threeLetter = false;
  std::string format = "tsv";
  bool noHeader = false, composition = false, noProgress = false;
  std::string data;
  int threads = -1;  // -1: not given
  bool keepFailed = false, verbose = false, quiet = false;
  bool formula = false, monoisotopic = false, massFractions = false;
  int isotopes = 0;                                 // 0: not given
  std::string ions, labels, fivePrime, threePrime;  // empty: not given
  bool pi = false, extinction = false, gravy = false, gc = false, tm = false;
  static constexpr double kNotGiven = std::numeric_limits<double>::quiet_NaN();
  double chargeAt = kNotGiven, sodium = kNotGiven, magnesium = kNotGiven, dntp = kNotGiven,
         strand = kNotGiven;
  std::string pkSet;  // empty: not given
};

// The option whose value may be left out.
constexpr std::string_view kIsotopesFlag = "--isotopes";

bool IsCount(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return IsDigit(c); });
}

bool SameKind(std::string_view typed, std::string_view name) {
  return typed.size() == name.size() && std::equal(typed.begin(), typed.end(), name.begin(),
                                                   [](char a, char b) { return ToLower(a) == ToLower(b); });
}

// Every kind has them, so that a kind they do not fit is told so plainly.
void AddFigureFlags(CLI::App& command, TFlags& flags) {
  command.add_flag("--pi", flags.pi,
                   "Proteins: add the isoelectric_point column (Bjellqvist pK values, unless --pk-set says "
                   "otherwise)");
  command
      .add_option("--charge-at", flags.chargeAt,
                  "Proteins: add the charge_at_ph column, the net charge at pH PH (0 to 14)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            double pH = 0.0;
            const bool number = CLI::detail::lexical_cast(text, pH);
            return number && pH >= 0.0 && pH <= 14.0 ? std::string()
                                                     : "the pH must be a number from 0 to 14, not " + text;
          },
          "PH"))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->type_name("PH");
  command
      .add_option("--pk-set", flags.pkSet,
                  "With --pi and --charge-at: the pK values, bjellqvist (Bjellqvist et al., by default) or "
                  "emboss (those of EMBOSS iep)")
      ->check(CLI::IsMember({"bjellqvist", "emboss"}, CLI::ignore_case))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->type_name("SET");
  command.add_flag("--extinction", flags.extinction,
                   "Add the molar extinction: for proteins at 280 nm, extinction_280 (cysteines reduced), "
                   "extinction_280_cystines (all paired), absorbance_1g_per_l and "
                   "absorbance_1g_per_l_cystines (of 1 g/L over 1 cm); for oligonucleotides at 260 nm by "
                   "nearest neighbours (of the duplex for dsDNA and dsRNA), extinction_260, nmol_per_a260 "
                   "and ug_per_a260 (in 1 mL at A260 1)");
  command.add_flag("--gravy", flags.gravy, "Proteins: add the gravy column (Kyte-Doolittle hydropathy)");
  command.add_flag("--gc", flags.gc,
                   "Oligonucleotides: add the gc_percent column, of the bases that are certain (S and W "
                   "counted)");
  command.add_flag("--tm", flags.tm,
                   "Oligonucleotides: add the tm_celsius column, the melting temperature by nearest "
                   "neighbours (DNA SantaLucia 1998, RNA Xia et al. 1998) of the strand in excess over its "
                   "target (ssDNA, ssRNA) or of two strands of equal concentration (dsDNA, dsRNA)");
  const struct {
    const char* flag;
    double* value;
    const char* help;
  } salts[] = {
      {"--na", &flags.sodium, "With --tm: Na+ in mM (50 by default)"},
      {"--mg", &flags.magnesium,
       "With --tm: Mg2+ in mM (0 by default; above 0, the salt correction of Owczarzy et al. 2008)"},
      {"--dntp", &flags.dntp, "With --tm: dNTPs in mM, which bind Mg2+ (0 by default)"},
  };
  for (const auto& salt : salts)
    command.add_option(salt.flag, *salt.value, salt.help)
        ->check(CLI::NonNegativeNumber)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->type_name("MM");
  command
      .add_option("--strand-nm", flags.strand,
                  "With --tm: the concentration of each strand in nM (250 by default)")
      ->check(CLI::PositiveNumber)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->type_name("NM");
}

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
                  "A file to weigh: FASTA or FASTQ records, one molecule, or one formula a line; plain "
                  "or compressed with " +
                      CompressionNames() +
                      ", known by its first bytes; '-' is standard input. May be given again.")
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
  // A flag given twice takes its last value, so that a script can add to a
  // command line it was given.
  command
      .add_option("--format", flags.format,
                  "Output format: tsv (the default), csv or json (one object a line); the last one "
                  "given counts")
      ->check(CLI::IsMember({"tsv", "csv", "json"}, CLI::ignore_case))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->type_name("FORMAT");
  command.add_flag("--composition", flags.composition, "Add each molecule's composition table");
  const std::string species = kind.species;
  command.add_flag("--formula", flags.formula, "Add a formula column: the Hill formula of " + species);
  command.add_flag(
      "--monoisotopic", flags.monoisotopic,
      "Add the formula, monoisotopic_mass, average_mass (from the formula) and most_abundant_mass "
      "columns of " +
          species + "; exact masses with six decimals");
  command
      .add_option(
          "--isotopes", flags.isotopes,
          "Add the N tallest peaks (5 when N is left out) of the isotope pattern of " + species +
              ": one line each with peak_mass, peak_nominal_mass and peak_abundance (% of the tallest), "
              "an \"isotopes\" array in json")
      ->type_name("[N]")
      ->check(CLI::Range(1, 10000))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command
      .add_option("--ions", flags.ions,
                  "Add a line for each ion of " + species +
                      " with ion, charge, mz_monoisotopic and mz_most_abundant (from the ion's tallest "
                      "isotope peak), an \"ions\" array in json. LIST: ions split by commas, as M+H, "
                      "[M+Na]+, 2M+H, M-2H, M+H+Na or [M+X]2+ (the charge after the bracket, or from the "
                      "groups: H, Na, K, NH4 +1, Cl, HCOO, CH3COO -1, H taken away -1), or all: [M+H]+, "
                      "[M+Na]+, [M+K]+, [M+NH4]+, [M+2H]2+, [M+H+Na]2+, [M+3H]3+, [2M+H]+, [2M+Na]+, "
                      "[M-H]-, [M+Cl]-, [M+HCOO]-, [M+CH3COO]-, [M-2H]2-, [2M-H]- and [M+zH]z+, "
                      "[M-zH]z- to z = 10. The electron's mass is counted")
      ->type_name("LIST")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command
      .add_option("--label", flags.labels,
                  "Labelled atoms of " + species +
                      ", counted apart from its formula: isotopes with their counts (13C6,15N2; 2H, 13C, "
                      "15N, 18O, 34S or another stable isotope), or the SILAC labels Lys8 (13C6 15N2), Arg10 "
                      "(13C6 15N4), Lys6 and Arg6 (13C6) on every lysine or arginine of a protein; the "
                      "masses, isotopes and ions follow. A label that asks for more atoms than the molecule "
                      "has gives a message")
      ->type_name("LABELS")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  if (kind.kind == MoleculeKind::Nucleotide) {
    const bool rna = std::string_view(kind.name).ends_with("RNA");
    command
        .add_option("--five-prime", flags.fivePrime,
                    std::string("The 5' end of every strand for the masses: oh (hydroxyl), p (phosphate) or "
                                "ppp (triphosphate); ") +
                        (rna ? "ppp" : "oh") + " by default. The weight keeps its fixed end correction")
        ->check(CLI::IsMember({"oh", "p", "ppp"}, CLI::ignore_case))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->type_name("END");
    command
        .add_option("--three-prime", flags.threePrime,
                    "The 3' end of every strand for the masses: oh (hydroxyl) or p (phosphate); oh by "
                    "default")
        ->check(CLI::IsMember({"oh", "p"}, CLI::ignore_case))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->type_name("END");
  }
  command.add_flag(
      "--mass-fractions", flags.massFractions,
      "Add each element's share of the mass of " + species +
          ": one line each with element and mass_percentage, a \"mass_percentages\" object in json");
  AddFigureFlags(command, flags);
  command.add_flag("--no-header", flags.noHeader, "Leave out the header row of tsv and csv output");
  command
      .add_option("--data", flags.data,
                  "Folder of the data files " + DataFileList() +
                      " (by default the working directory when it holds them, else the installed ones)")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->type_name("DIR");
  command
      .add_option("--threads", flags.threads,
                  "Threads to weigh with; 0 is one per core (by default one per core, at most 16)")
      ->check(CLI::Range(0, 256))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->type_name("N");
  command.add_flag("--no-progress", flags.noProgress, "No progress bar, even on a terminal");
  command.add_flag("--keep-failed", flags.keepFailed,
                   "Write a row for a molecule that cannot be weighed too, its numbers empty, and end "
                   "every row with a message column");
  CLI::Option* verbose =
      command.add_flag("--verbose", flags.verbose,
                       "Name the data folder, and give each warning and each molecule that cannot be "
                       "weighed with its file and record instead of their summary");
  command.add_flag("--quiet", flags.quiet, "No warnings on standard error, only errors")->excludes(verbose);
}

// CLI11 reads "++" as the end of a kind's words and drops it; here it is a
// molecule like any other, and goes through CLI11 as a stand-in that no
// argument can hold. After an option that wants a value, CLI11 takes it as
// that value.
constexpr std::string_view kPlusPlusStandIn("+\0+", 3);
constexpr std::string_view kValueOptions[] = {
    "--format",      "--data",      "--threads", "-f",   "--file", "--ions",      "--label", "--five-prime",
    "--three-prime", "--charge-at", "--na",      "--mg", "--dntp", "--strand-nm", "--pk-set"};

// The ends the strands of the kind get from the end_groups.txt of the data
// folder a run would read, for the kind's --help.
std::string EndsHelp(const TKind& kind, const std::string& requested, const std::string& installed) {
  const std::string folder =
      ChooseDataFolder(requested.empty() ? std::nullopt : std::optional<std::string>(requested), installed);
  const TLazyFormulaTables formulas(folder);
  if (formulas.Tables() == nullptr)
    return "Ends of the strands: unknown. " + FormulaFilesMessage(*formulas.Error()) + ".";
  const bool dna = std::string_view(kind.name).ends_with("DNA");
  return "Ends of the strands, as " + (std::filesystem::path(folder) / "end_groups.txt").string() +
         " gives them: " + EndChoices(formulas.Tables()->EndGroups, dna) + ".";
}

std::string Typed(const std::string& molecule) {
  return molecule == kPlusPlusStandIn ? std::string("++") : molecule;
}

// The ions, labels and ends of the masses, or why the flags do not read.
std::string ReadMassesChoice(const TFlags& flags, TRowMassesRequest& masses) {
  if (!flags.ions.empty()) {
    TOutcome<std::vector<TAdduct>> ions = ParseAdducts(flags.ions);
    if (!ions) return "--ions: " + ions.message;
    masses.ions = std::move(*ions.value);
  }
  if (!flags.labels.empty()) {
    TOutcome<TLabelRequest> labels = ParseLabels(flags.labels);
    if (!labels) return "--label: " + labels.message;
    masses.labels = std::move(*labels.value);
  }
  if (!flags.fivePrime.empty()) masses.ends.FivePrime = ParseFivePrime(flags.fivePrime);
  if (!flags.threePrime.empty()) masses.ends.ThreePrime = ParseThreePrime(flags.threePrime);
  return {};
}

bool Given(double value) { return !std::isnan(value); }

// The lab figures asked for and their columns, or why the flags do not fit
// the kind.
std::string ReadFiguresChoice(const TKind& kind, const TFlags& flags, TRowFiguresRequest& figures,
                              TOutputColumns& columns) {
  const bool protein = kind.kind == MoleculeKind::Protein;
  const bool oligo = kind.kind == MoleculeKind::Nucleotide;
  const std::string notFor = std::string(", not ") + kind.name;
  const std::pair<bool, const char*> proteinOnly[] = {{flags.pi, "--pi"},
                                                      {Given(flags.chargeAt), "--charge-at"},
                                                      {flags.gravy, "--gravy"},
                                                      {!flags.pkSet.empty(), "--pk-set"}};
  for (const auto& [on, flag] : proteinOnly)
    if (on && !protein) return std::string(flag) + " fits proteins only" + notFor;
  const std::pair<bool, const char*> oligoOnly[] = {{flags.gc, "--gc"},
                                                    {flags.tm, "--tm"},
                                                    {Given(flags.sodium), "--na"},
                                                    {Given(flags.magnesium), "--mg"},
                                                    {Given(flags.dntp), "--dntp"},
                                                    {Given(flags.strand), "--strand-nm"}};
  for (const auto& [on, flag] : oligoOnly)
    if (on && !oligo)
      return std::string(flag) + " fits oligonucleotides only (ssDNA, ssRNA, dsDNA, dsRNA)" + notFor;
  if (flags.extinction && !protein && !oligo)
    return "--extinction fits proteins and oligonucleotides only" + notFor;

  figures.isoelectricPoint = flags.pi;
  if (Given(flags.chargeAt)) figures.chargeAt = flags.chargeAt;
  // Without --pi or --charge-at the pK values are accepted and unused.
  if (SameKind(flags.pkSet, "emboss")) figures.pkSet = PkSetKind::Emboss;
  figures.extinction = flags.extinction;
  figures.gravy = flags.gravy;
  figures.gc = flags.gc;
  figures.meltingTemperature = flags.tm;
  TMeltingConditions& melting = figures.melting;
  if (Given(flags.sodium)) melting.sodiumMm = flags.sodium;
  if (Given(flags.magnesium)) melting.magnesiumMm = flags.magnesium;
  if (Given(flags.dntp)) melting.dntpMm = flags.dntp;
  if (Given(flags.strand)) melting.strandNm = flags.strand;
  if (std::string why = CheckMeltingConditions(melting); !why.empty()) {
    constexpr std::string_view kNotGivenPrefix = "Not given: ";
    if (why.starts_with(kNotGivenPrefix)) why.erase(0, kNotGivenPrefix.size());
    return "--tm: " + why;
  }

  const std::pair<bool, std::string_view> given[] = {{flags.pi, "--pi"},
                                                     {figures.chargeAt.has_value(), "--charge-at"},
                                                     {flags.extinction, "--extinction"},
                                                     {flags.gravy, "--gravy"},
                                                     {flags.gc, "--gc"},
                                                     {flags.tm, "--tm"}};
  for (const auto& [on, flag] : given)
    if (on) columns.AddShownBy(flag);
  // --extinction names the columns of both kinds: a row has its own kind's.
  constexpr TColumn kProteinOnes[] = {TColumn::Extinction280, TColumn::Extinction280Cystines,
                                      TColumn::Absorbance1g, TColumn::Absorbance1gCystines};
  constexpr TColumn kOligoOnes[] = {TColumn::Extinction260, TColumn::NmolPerA260, TColumn::UgPerA260};
  for (const TColumn column :
       protein ? std::span<const TColumn>(kOligoOnes) : std::span<const TColumn>(kProteinOnes))
    columns.Remove(column);
  return {};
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
  // 0 asks for every core, however many.
  if (flags.threads == 0) s.threads = std::max(1u, std::thread::hardware_concurrency());
  if (flags.threads > 0) s.threads = static_cast<unsigned>(flags.threads);
  for (const std::string& molecule : flags.molecules) {
    if (molecule == kStandardInput)
      request.inputs.push_back({TBatchInput::Source::File, molecule});
    else
      request.inputs.push_back({TBatchInput::Source::Text, Typed(molecule)});
  }
  for (const std::string& file : flags.files) request.inputs.push_back({TBatchInput::Source::File, file});
  if (request.inputs.empty() && !stdinIsTerminal)
    request.inputs.push_back({TBatchInput::Source::File, kStandardInput});
  std::string format = flags.format;
  for (char& c : format) c = ToLower(c);
  request.format = format == "csv"    ? TOutputFormat::Csv
                   : format == "json" ? TOutputFormat::Json
                                      : TOutputFormat::Tsv;
  request.header = !flags.noHeader;
  request.composition = flags.composition;
  s.keepRecords = flags.composition;
  TOutputColumns& columns = request.columns;
  const std::pair<bool, std::string_view> given[] = {
      {flags.composition, "--composition"},   {flags.formula, "--formula"},
      {flags.monoisotopic, "--monoisotopic"}, {flags.massFractions, "--mass-fractions"},
      {flags.isotopes > 0, kIsotopesFlag},    {flags.keepFailed, "--keep-failed"},
      {!flags.ions.empty(), "--ions"}};
  for (const auto& [on, flag] : given)
    if (on) columns.AddShownBy(flag);
  s.masses.formula = columns.Has(TColumn::Formula);
  s.masses.exact = flags.monoisotopic;
  s.masses.fractions = flags.massFractions;
  s.masses.isotopes = static_cast<std::size_t>(std::max(flags.isotopes, 0));
  // The lines a small record writes at most, about: a composition row per
  // code (twenty amino acids), a line per peak, one per element.
  s.rowLines = 1 + (flags.composition ? 20 : 0) + std::min<std::size_t>(s.masses.isotopes, 50) +
               (flags.massFractions ? 5 : 0);
  if (!flags.data.empty()) request.dataFolder = flags.data;
  request.progress = !flags.noProgress;
  request.keepFailed = flags.keepFailed;
  request.verbosity = flags.quiet     ? TVerbosity::Quiet
                      : flags.verbose ? TVerbosity::Verbose
                                      : TVerbosity::Normal;
  return request;
}

std::string VersionText(const std::string& installedData) {
  return std::string("ponderon-cli ") + kVersion + "\ndata files: the working directory when it holds " +
         DataFileList() + ", else " + installedData + "\n";
}

// --version anywhere before "--" answers at once, as after the program's name.
bool AsksVersion(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") return false;
    if (word == "--version") return true;
  }
  return false;
}

// The words after the program's name as CLI11 reads them, last first. An
// option written with "=" and nothing after it ("--data=") gives that empty
// value, as "--data ''" does; CLI11 would take the next word instead, and a
// molecule would go missing.
std::vector<std::string> WordsForCli11(int argc, const char* const* argv) {
  std::vector<std::string> words;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") options = false;
    const bool value = i > 1 && std::find(std::begin(kValueOptions), std::end(kValueOptions),
                                          std::string_view(argv[i - 1])) != std::end(kValueOptions);
    if (options && word == "++" && !value) {
      words.emplace_back(kPlusPlusStandIn);
    } else if (options && word == kIsotopesFlag && !value && (i + 1 == argc || !IsCount(argv[i + 1]))) {
      // "--isotopes" takes the next word as its number only when it is one:
      // a molecule after it stays a molecule.
      words.emplace_back(std::string(kIsotopesFlag) + "=" + std::to_string(kDefaultIsotopePeaks));
    } else if (options && word.size() > 3 && word.starts_with("--") && word.ends_with("=")) {
      words.emplace_back(word.substr(0, word.size() - 1));
      words.emplace_back();
    } else {
      words.emplace_back(word);
    }
  }
  std::reverse(words.begin(), words.end());
  return words;
}

}  // namespace

TParsedArguments ParseArguments(int argc, const char* const* argv, bool stdinIsTerminal,
                                const std::string& installedData) {
  if (AsksVersion(argc, argv)) return {std::nullopt, 0, VersionText(installedData), {}};
  CLI::App app{
      "Weighs chemical formulas, oligonucleotides and proteins: many molecules at once, from arguments, "
      "files or "
      "standard input, one row each.",
      "ponderon-cli"};
  app.set_version_flag("--version", VersionText(installedData));
  app.require_subcommand(1);
  app.footer(
      "Output: a header row and one row per molecule with id, kind, length, weight, uncertain, min_weight "
      "and max_weight (and message, with --keep-failed). Like the window's weight, weight leaves uncertain "
      "codes out; min_weight and max_weight are the lightest and heaviest weight if each uncertain code "
      "stood for one of the bases or residues it may mean. A \"*\" that ends a protein record of a file "
      "is its stop and is not weighed. An empty input gives no row; an empty record a row of length 0.\n\n"
      "Masses: --formula, --monoisotopic, --isotopes, --mass-fractions and --ions describe what a "
      "spectrometer "
      "sees: a formula's molecule, a protein's free chain (its residues and one water), a single strand "
      "with its ends, the duplex of a double strand (KIND --help names it). A molecule whose masses cannot "
      "be had (an uncertain code or a code without an elemental formula) gets empty cells and a message, "
      "its weight all the same; without the formula files (dna_formulas.txt, rna_formulas.txt, "
      "aa_formulas.txt, end_groups.txt beside the data files) no molecule of a sequence gets masses, which "
      "is said once. Strands have the ends of end_groups.txt: by default DNA 5'-OH and 3'-OH, RNA a 5' "
      "triphosphate and a 3'-OH (its DNA and RNA rows); --five-prime and --three-prime choose others (its "
      "rows 5' and 3'), for the masses only: the weight keeps its fixed end corrections. --verbose names "
      "the ends in force.\n\n"
      "Lab figures: --pi and --charge-at (with --pk-set) and --gravy for proteins, --gc and --tm (with --na, "
      "--mg, --dntp and --strand-nm) for oligonucleotides, --extinction for both, each a column of its own. "
      "A figure that an "
      "uncertain code would make a guess is left empty (null in json) with a message naming the code.\n\n"
      "Messages go to standard error with the file and the record they concern (ponderon-cli: a.fa: p1: "
      "...); warnings about uncertain codes and empty records are summed up in one line each, unless "
      "--verbose asks for every one or --quiet for none.\n\n"
      "Examples:\n"
      "  ponderon-cli formula H2O 'CuSO4(H2O)5'\n"
      "  ponderon-cli dsDNA --uncertain acgtn\n"
      "  ponderon-cli protein -f proteome.fasta.gz --format csv > weights.csv\n"
      "  ponderon-cli ssdna --uncertain -f reads.fastq.zst --keep-failed\n"
      "  ponderon-cli protein --pi --extinction --gravy -f proteome.fasta\n"
      "  ponderon-cli ssDNA --tm --na 50 --mg 1.5 --strand-nm 200 ATGCAGTTCAGGACT\n"
      "  zcat genome.fa.gz | ponderon-cli ssDNA --uncertain -\n\n"
      "Write water of crystallisation as a group: hyphens are removed before a formula is read, so in "
      "CuSO4-5H2O the 4 and the 5 join into 45 oxygen atoms.\n\n"
      "Molecules that cannot be weighed: the first 5 are named with their file and record, the rest "
      "counted per message at the end (--verbose names every one), with a hint where one helps.\n\n"
      "Exit status: 0 when every molecule was weighed (or the input held none); 1 when any could not be "
      "weighed (its message names it on standard error); 2 for a usage error; 3 when the data files cannot "
      "be read; 4 when an input could not be read to its end (missing, unreadable, truncated, malformed "
      "FASTQ, binary) or the run stopped (out of memory); 5 when the output could not be written.\n");

  std::vector<TFlags> flags(std::size(kKinds));
  std::vector<CLI::App*> commands;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    CLI::App* command = app.add_subcommand(kKinds[k].name, kKinds[k].description)->ignore_case();
    AddFlags(*command, kKinds[k], flags[k]);
    commands.push_back(command);
  }

  TParsedArguments parsed;
  if (argc > 1 && argv[1][0] != '-' &&
      std::none_of(std::begin(kKinds), std::end(kKinds),
                   [&](const TKind& k) { return SameKind(argv[1], k.name); })) {
    parsed.exitCode = kUsageExit;
    parsed.err = std::string("ponderon-cli: unknown kind \"") + argv[1] + "\"\n" + kUsage;
    return parsed;
  }
  // A kind's help names the ends its strands get from the data in use.
  const auto describeEnds = [&] {
    for (std::size_t k = 0; k < commands.size(); ++k)
      if (commands[k]->parsed() && kKinds[k].kind == MoleculeKind::Nucleotide)
        commands[k]->footer(EndsHelp(kKinds[k], flags[k].data, installedData));
  };
  try {
    app.parse(WordsForCli11(argc, argv));
  } catch (const CLI::CallForHelp&) {
    describeEnds();
    parsed.out = app.help();
    return parsed;
  } catch (const CLI::CallForAllHelp&) {
    describeEnds();
    parsed.out = app.help("", CLI::AppFormatMode::All);
    return parsed;
  } catch (const CLI::CallForVersion&) {
    parsed.out = app.version();
    return parsed;
  } catch (const CLI::ParseError& error) {
    // A subcommand's own --help comes here as well.
    if (error.get_exit_code() == 0) {
      describeEnds();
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
    std::string why = ReadMassesChoice(flags[k], request.settings.masses);
    if (why.empty()) why = ReadFiguresChoice(kKinds[k], flags[k], request.settings.figures, request.columns);
    if (!why.empty()) {
      parsed.exitCode = kUsageExit;
      parsed.err = "ponderon-cli: " + why + "\n" + kUsage;
      return parsed;
    }
    request.settings.rowLines += request.settings.masses.ions.size();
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
