#include "ui/batch_table_titles.h"

#include <cmath>
#include <vector>

#include "common/utf8.h"
#include "nucleotide/nucleotide.h"
#include "protein/protein.h"

namespace ponderon {
namespace {

// A strand type or code kind is typed text: only its start goes into a title.
constexpr std::size_t kSettingShown = 40;
constexpr const char* kEllipsis = "\xE2\x80\xA6";
constexpr const char* kDash = " \xE2\x80\x93 ";

std::string Shortened(const std::string& text) {
  if (text.size() <= kSettingShown) return text;
  return std::string(Utf8PrefixBytes(text, kSettingShown)) + kEllipsis;
}

}  // namespace

std::string BatchWindowTitle(const std::string& fileName, const TBatchSettings& settings) {
  std::string what;
  std::vector<const char*> allowed;
  const TOptions& options = settings.options;
  switch (settings.kind) {
    case MoleculeKind::Formula:
      what = "chemical formulas";
      break;
    case MoleculeKind::Nucleotide:
      what = Shortened(settings.strandType);
      if (options.BaseUC) allowed.push_back("uppercase base codes");
      if (options.Uracil && ParseStrandType(settings.strandType).rna) allowed.push_back("'t' for 'u'");
      if (options.Uncertain) allowed.push_back("uncertain codes");
      break;
    case MoleculeKind::Protein:
      what = "protein, " + Shortened(settings.codeKind);
      // Only one-letter codes are upper-cased by the option.
      if (options.AminoAcidLC && ParseCodeKind(settings.codeKind).oneLetter)
        allowed.push_back("lowercase amino acid codes");
      if (options.Uncertain) allowed.push_back("uncertain codes");
      break;
  }
  for (std::size_t i = 0; i < allowed.size(); ++i)
    what += (i == 0 ? "; allowed: " : ", ") + std::string(allowed[i]);
  return fileName + kDash + what + kDash + "Molecular Weight Calculator";
}

std::string BatchKindName(const TBatchSettings& settings) {
  switch (settings.kind) {
    case MoleculeKind::Formula:
      return "formula";
    case MoleculeKind::Nucleotide:
      return settings.strandType;
    case MoleculeKind::Protein:
      return "protein";
  }
  return {};
}

bool HasComposition(const TTableRow& row) {
  return !row.failed && std::isfinite(row.weight) && row.HasRecord();
}

std::string BatchCompositionTitle(const std::string& title, std::string_view id, MoleculeKind kind) {
  if (kind == MoleculeKind::Formula) return title;
  // The title has room for a few words: the record's id stands for the word
  // "sequence".
  constexpr std::string_view kSequence = " sequence";
  const std::string_view kept = std::string_view(title).ends_with(kSequence)
                                    ? std::string_view(title).substr(0, title.size() - kSequence.size())
                                    : std::string_view(title);
  return std::string(kept) + " " + std::string(id);
}

}  // namespace ponderon
