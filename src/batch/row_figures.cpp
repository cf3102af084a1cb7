#include "batch/row_figures.h"

#include <string_view>
#include <utility>
#include <vector>

#include "common/ascii.h"
#include "common/number_format.h"
#include "properties/molecule_properties.h"
#include "properties/oligo_extinction.h"
#include "properties/protein_properties.h"

namespace ponderon {

namespace {

// The figures left out, by column, with their notes in the order of the
// columns; figures of one note are named together.
class TLeftOut {
public:
  void Note(std::string_view column, const std::string& note) {
    if (!notes_.empty() && notes_.back().second == note) {
      notes_.back().first += ", ";
      notes_.back().first += column;
      return;
    }
    notes_.emplace_back(std::string(column), note);
  }
  // "isoelectric_point, gravy not given: uncertain code X; ..."
  std::string Text() const {
    std::string text;
    for (const auto& [columns, note] : notes_) {
      if (!text.empty()) text += "; ";
      text += columns;
      text += ' ';
      text += LowerFirst(note);
    }
    return text;
  }

private:
  static std::string LowerFirst(std::string note) {
    if (!note.empty() && note[0] >= 'A' && note[0] <= 'Z') note[0] = static_cast<char>(note[0] - 'A' + 'a');
    return note;
  }
  std::vector<std::pair<std::string, std::string>> notes_;
};

void Take(const TFigure& figure, std::string_view column, double& into, TLeftOut& leftOut) {
  if (figure.Known())
    into = *figure.value;
  else
    leftOut.Note(column, figure.note);
}

void ProteinFiguresOf(const TRowFiguresRequest& request, const TMoleculeRules& rules,
                      const TWeighing& weighing, const TFigureWatcher& watcher, const TTableView& tables,
                      double weight, TRowFigures& figures, TLeftOut& leftOut) {
  const auto* protein = std::get_if<TProtein>(&weighing.record);
  if (protein == nullptr) return;
  const TProteinProfile profile = ProfileProtein(rules.code, *protein, watcher.Ends(), tables.AminoAcidTable);
  TProteinConditions conditions{request.pkSet, request.chargeAt.value_or(7.0), std::nullopt,
                                request.isoelectricPoint || request.chargeAt.has_value()};
  if (const std::optional<double> water = WaterWeight(tables.ElementTable); water && weight > 0.0)
    conditions.chainMass = weight + *water;
  const TProteinFigures f = ProteinFigures(profile, conditions);
  if (request.isoelectricPoint)
    Take(f.isoelectricPoint, "isoelectric_point", figures.isoelectricPoint, leftOut);
  if (request.chargeAt) Take(f.charge, "charge_at_ph", figures.chargeAtPh, leftOut);
  if (request.extinction) {
    Take(f.extinction280, "extinction_280", figures.extinction280, leftOut);
    Take(f.extinction280Cystines, "extinction_280_cystines", figures.extinction280Cystines, leftOut);
    Take(f.absorbance1g, "absorbance_1g_per_l", figures.absorbance1g, leftOut);
    Take(f.absorbance1gCystines, "absorbance_1g_per_l_cystines", figures.absorbance1gCystines, leftOut);
  }
  if (request.gravy) Take(f.gravy, "gravy", figures.gravy, leftOut);
}

void OligoFiguresOf(const TRowFiguresRequest& request, const TMoleculeRules& rules,
                    const TFigureWatcher& watcher, double weight, TRowFigures& figures, TLeftOut& leftOut) {
  const TOligoProfile profile = watcher.Profile();
  const NucleicAcid acid = rules.strand.dna ? NucleicAcid::Dna : NucleicAcid::Rna;
  const bool doubleStrand = rules.strand.doubleStrand;
  if (request.gc) {
    const TGcContent gc = GcContent(profile);
    if (gc.known) figures.gcPercent = gc.percent;
    if (!gc.note.empty()) leftOut.Note("gc_percent", gc.note);
  }
  if (request.meltingTemperature) {
    const Pairing pairing = doubleStrand ? Pairing::DoubleStrand : Pairing::SingleInExcess;
    Take(MeltingTemperature(profile, acid, pairing, request.melting), "tm_celsius",
         figures.meltingTemperature, leftOut);
  }
  if (request.extinction) {
    const TFigure e = Extinction260(profile, acid, doubleStrand);
    Take(e, "extinction_260", figures.extinction260, leftOut);
    if (e.Known()) {
      figures.nmolPerA260 = NmolPerA260(*e.value);
      if (weight > 0.0) figures.ugPerA260 = MicrogramsPerA260(*e.value, weight);
    } else {
      leftOut.Note("nmol_per_a260", e.note);
      leftOut.Note("ug_per_a260", e.note);
    }
  }
}

}  // namespace

TFigureWatcher::TFigureWatcher(const TMoleculeRules& rules, const TRowFiguresRequest& request)
    : protein_(rules.kind == MoleculeKind::Protein),
      codeKind_(rules.code),
      upperCase_(rules.code.oneLetter && rules.options.AminoAcidLC),
      hashed_(request.meltingTemperature),
      ends_(rules.code),
      oligo_(hashed_) {}

TProteinEnds TFigureWatcher::Ends() const {
  // Three-letter codes are folded to a capital and two small letters.
  const auto fold = [this](std::string code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
      const bool capital = codeKind_.threeLetters ? i == 0 : upperCase_;
      code[i] = capital ? ToUpper(code[i]) : codeKind_.threeLetters ? ToLower(code[i]) : code[i];
    }
    return code;
  };
  TProteinEnds folded(codeKind_);
  if (ends_.First().empty()) return folded;
  const std::string first = fold(ends_.First()), last = fold(ends_.Last());
  folded.Add(first.data(), first.size());
  folded.Add(last.data(), last.size());
  return folded;
}

std::unique_ptr<TLetterWatcher> TFigureWatcher::Fresh() const {
  auto fresh = std::make_unique<TFigureWatcher>(*this);
  fresh->Reset();
  return fresh;
}

void TFigureWatcher::Add(const char* data, std::size_t size) {
  if (protein_)
    ends_.Add(data, size);
  else
    oligo_.Add(data, size);
}

void TFigureWatcher::Merge(const TLetterWatcher& later) {
  // A weigher only merges weighers made for the same run, and so watchers
  // of this kind.
  const auto& other = static_cast<const TFigureWatcher&>(later);
  if (protein_)
    ends_.Merge(other.ends_);
  else
    oligo_.Merge(other.oligo_);
}

void TFigureWatcher::Reset() {
  ends_.Reset();
  oligo_ = TOligoProfiler(hashed_);
}

TRowFigures MakeRowFigures(const TRowFiguresRequest& request, const TMoleculeRules& rules,
                           const TWeighing& weighing, const TFigureWatcher& watcher,
                           const TTableView& tables) {
  TRowFigures figures;
  TLeftOut leftOut;
  const double weight = weighing.shown ? ShownWeight(weighing.weight, weighing.exactWeight) : 0.0;
  if (rules.kind == MoleculeKind::Protein)
    ProteinFiguresOf(request, rules, weighing, watcher, tables, weight, figures, leftOut);
  if (rules.kind == MoleculeKind::Nucleotide)
    OligoFiguresOf(request, rules, watcher, weight, figures, leftOut);
  figures.message = leftOut.Text();
  return figures;
}

}  // namespace ponderon
