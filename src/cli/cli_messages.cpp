#include "cli/cli_messages.h"

#include <sys/stat.h>

#include "common/number_format.h"
#include "common/text_input.h"

namespace ponderon {

std::string RowPlace(const TBatchRow& row, const TBatchInput& input) {
  if (input.source == TBatchInput::Source::Text) return row.id;
  std::string file = input.text == kStandardInput ? std::string("standard input") : input.text;
  // The row of a file of one molecule, or of a file that cannot be read, is
  // named after the file.
  if (row.unreadable || row.id == input.text) return file;
  return file + ": " + row.id;
}

std::string MessageLine(const std::string& place, const std::string& text) {
  std::string line = "ponderon-cli: ";
  line.reserve(line.size() + place.size() + text.size() + 4);
  const auto append = [&line](const std::string& part) {
    for (const char c : part) {
      if (c == '\0')
        line += "\\0";
      else
        line += c;
    }
  };
  if (!place.empty()) {
    append(place);
    line += ": ";
  }
  append(text);
  return line + "\n";
}

std::string FileArgumentHint(const std::string& argument) {
  struct stat info {};
  if (argument.empty() || ::stat(argument.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return {};
  return "\"" + argument + "\" is a file: weigh what it holds with -f " + argument;
}

std::string UncertainSummary(MoleculeKind kind, std::uint64_t records, std::uint64_t codes) {
  const char* what = kind == MoleculeKind::Protein ? (codes == 1 ? "amino acid" : "amino acids")
                                                   : (codes == 1 ? "base" : "bases");
  return FormatCount(records, ",") + (records == 1 ? " record left " : " records left ") +
         FormatCount(codes, ",") + " uncertain " + what +
         (records == 1 ? " out of its weight" : " out of their weight");
}

std::string EmptySummary(std::uint64_t records) {
  return FormatCount(records, ",") + (records == 1 ? " record was empty" : " records were empty") +
         ": nothing to weigh";
}

std::string FiguresLeftOutSummary(std::uint64_t records) {
  return FormatCount(records, ",") +
         (records == 1 ? " record has figures left out or taken from its certain codes alone: its uncertain "
                         "codes (--verbose names each)"
                       : " records have figures left out or taken from their certain codes alone: their "
                         "uncertain codes (--verbose names each)");
}

std::string NoMassesSummary(std::uint64_t records) {
  return FormatCount(records, ",") +
         (records == 1 ? " record has no masses: its uncertain codes have no elemental formula"
                       : " records have no masses: their uncertain codes have no elemental formula");
}

}  // namespace ponderon
