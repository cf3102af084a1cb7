#include "batch/columns.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "batch/field_text.h"
#include "common/decimals.h"
#include "common/number_text.h"

namespace ponderon {
namespace {

// A number of a JSON member, or null.
void AppendJsonNumber(const std::string& text, std::string& out) { out += text.empty() ? "null" : text; }

constexpr TLineColumn kCompositionCells[] = {{"component", false}, {"count", false}, {"percentage", true}};
constexpr TLineColumn kFractionCells[] = {{"element", false}, {"mass_percentage", true}};
constexpr TLineColumn kPeakCells[] = {
    {"peak_mass", true}, {"peak_nominal_mass", false}, {"peak_abundance", true}};

TLineFields CompositionLines(const TRowView& row) {
  TLineFields fields;
  const TComposition* composition = row.composition;
  if (composition == nullptr) return fields;
  for (const TCompositionRow& entry : composition->rows)
    fields.push_back(
        {entry.label, std::to_string(entry.count), ShareText(entry.count, composition->total, ".")});
  fields.push_back({"Total", std::to_string(composition->total), ""});
  return fields;
}

void CompositionJson(const TRowView& row, std::string& out) {
  const TComposition* composition = row.composition;
  // Every line has every key asked for: a row without a composition (one
  // that failed) has null.
  if (composition == nullptr) {
    out += ",\"composition\":null";
    return;
  }
  out += ",\"composition\":{\"title\":";
  AppendJsonString(composition->title, out);
  out += ",\"rows\":[";
  bool first = true;
  for (const TCompositionRow& entry : composition->rows) {
    out += first ? "{\"label\":" : ",{\"label\":";
    first = false;
    AppendJsonString(entry.label, out);
    out += ",\"count\":" + std::to_string(entry.count) + ",\"percentage\":";
    AppendJsonNumber(ShareText(entry.count, composition->total, "."), out);
    out += '}';
  }
  out += "],\"total\":" + std::to_string(composition->total) + "}";
}

TLineFields FractionLines(const TRowView& row) {
  TLineFields fields;
  if (row.fractions == nullptr) return fields;
  for (const TMassFraction& f : *row.fractions)
    fields.push_back({f.Symbol, DecimalText(100.0 * f.Fraction, kSharePlaces)});
  return fields;
}

// The member `key` of a JSON object: null without items, else each item as
// `write` writes it, between `open` and `close`, a comma between two.
template <typename Item, typename Write>
void AppendJsonItems(const char* key, const std::vector<Item>* items, char open, char close, std::string& out,
                     Write write) {
  out += key;
  if (items == nullptr || items->empty()) {
    out += "null";
    return;
  }
  char separator = open;
  for (const Item& item : *items) {
    out += separator;
    separator = ',';
    write(item);
  }
  out += close;
}

void FractionsJson(const TRowView& row, std::string& out) {
  AppendJsonItems(",\"mass_percentages\":", row.fractions, '{', '}', out, [&out](const TMassFraction& f) {
    AppendJsonString(f.Symbol, out);
    out += ':';
    AppendJsonNumber(DecimalText(100.0 * f.Fraction, kSharePlaces), out);
  });
}

TLineFields PeakLines(const TRowView& row) {
  TLineFields fields;
  if (row.peaks == nullptr) return fields;
  for (const TIsotopePeak& peak : *row.peaks)
    fields.push_back({DecimalText(peak.Mass, kMassPlaces), std::to_string(peak.Nucleons),
                      DecimalText(peak.Abundance, kSharePlaces)});
  return fields;
}

void PeaksJson(const TRowView& row, std::string& out) {
  AppendJsonItems(",\"isotopes\":", row.peaks, '[', ']', out, [&out](const TIsotopePeak& peak) {
    out += "{\"mass\":";
    AppendJsonNumber(DecimalText(peak.Mass, kMassPlaces), out);
    out += ",\"nominal_mass\":" + std::to_string(peak.Nucleons) + ",\"abundance\":";
    AppendJsonNumber(DecimalText(peak.Abundance, kSharePlaces), out);
    out += '}';
  });
}

constexpr TLineColumn kIonCells[] = {
    {"ion", false}, {"charge", false}, {"mz_monoisotopic", true}, {"mz_most_abundant", true}};

TLineFields IonLines(const TRowView& row) {
  TLineFields fields;
  if (row.ions == nullptr) return fields;
  for (const TRowIon& ion : *row.ions)
    fields.push_back({ion.name, std::to_string(ion.charge), DecimalText(ion.monoisotopic, kMassPlaces),
                      DecimalText(ion.mostAbundant, kMassPlaces)});
  return fields;
}

void IonsJson(const TRowView& row, std::string& out) {
  AppendJsonItems(",\"ions\":", row.ions, '[', ']', out, [&out](const TRowIon& ion) {
    out += "{\"ion\":";
    AppendJsonString(ion.name, out);
    out += ",\"charge\":" + std::to_string(ion.charge) + ",\"mz_monoisotopic\":";
    AppendJsonNumber(DecimalText(ion.monoisotopic, kMassPlaces), out);
    out += ",\"mz_most_abundant\":";
    AppendJsonNumber(DecimalText(ion.mostAbundant, kMassPlaces), out);
    out += '}';
  });
}

// Where the window shows a column.
struct TShown {
  const char* header = nullptr;
  const char* menuItem = nullptr;
  const char* actionName = nullptr;
};

constexpr TColumnEntry Entry(TColumn column, const char* name, TValue value, TShown shown,
                             std::string_view flags, TColumnSource source) {
  TColumnEntry entry;
  entry.column = column;
  entry.name = name;
  entry.value = value;
  entry.header = shown.header;
  entry.menuItem = shown.menuItem;
  entry.actionName = shown.actionName;
  entry.flags = flags;
  entry.source = source;
  return entry;
}

constexpr void SetField(TColumnEntry& entry, std::string_view TRowView::*text) {
  entry.value = TValue::Text;
  entry.text = text;
}
constexpr void SetField(TColumnEntry& entry, std::uint64_t TRowView::*count) {
  entry.value = TValue::Count;
  entry.count = count;
}

// A column of a text or a count of the view.
template <typename Field>
constexpr TColumnEntry FieldColumn(TColumn column, const char* name, Field TRowView::*field, TShown shown,
                                   std::string_view flags, TColumnSource source) {
  TColumnEntry entry = Entry(column, name, TValue::Text, shown, flags, source);
  SetField(entry, field);
  return entry;
}

constexpr TColumnEntry TextColumn(TColumn column, const char* name, std::string_view TRowView::*text,
                                  TShown shown, std::string_view flags = "",
                                  TColumnSource source = TColumnSource::Row) {
  return FieldColumn(column, name, text, shown, flags, source);
}

constexpr TColumnEntry CountColumn(TColumn column, const char* name, std::uint64_t TRowView::*count,
                                   TShown shown, std::string_view flags = "",
                                   TColumnSource source = TColumnSource::Row) {
  return FieldColumn(column, name, count, shown, flags, source);
}

constexpr TColumnEntry NumberColumn(TColumn column, const char* name, TValue value, int places,
                                    double TRowView::*number, TShown shown, std::string_view flags = "",
                                    TColumnSource source = TColumnSource::Row) {
  TColumnEntry entry = Entry(column, name, value, shown, flags, source);
  entry.places = places;
  entry.number = number;
  return entry;
}

constexpr TColumnEntry LinesColumn(TColumn column, const char* name, std::span<const TLineColumn> cells,
                                   TLineFields (*lines)(const TRowView&),
                                   void (*json)(const TRowView&, std::string&), std::string_view flags,
                                   TColumnSource source) {
  TColumnEntry entry = Entry(column, name, TValue::Lines, {}, flags, source);
  entry.lineColumns = cells;
  entry.lines = lines;
  entry.json = json;
  return entry;
}

constexpr TColumnEntry FormulaColumn() {
  // A molecule without a formula has none: null in JSON.
  TColumnEntry entry =
      TextColumn(TColumn::Formula, "formula", &TRowView::formula, {"Formula", "Fo&rmula", "acColumnFormula"},
                 "--formula --monoisotopic", TColumnSource::Masses);
  entry.emptyText = true;
  return entry;
}

// The table window's ion columns: the one ion chosen there, which its
// header names in place of "Ion".
constexpr TColumnEntry IonColumn(TColumn column, const char* name, double TRowView::*number, TShown shown) {
  TColumnEntry entry =
      NumberColumn(column, name, TValue::Decimal, kMassPlaces, number, shown, "", TColumnSource::Masses);
  entry.windowOnly = true;
  return entry;
}

// A lab figure: the table window makes it for its rows once its column is
// shown.
constexpr TColumnEntry FigureColumn(TColumn column, const char* name, int places, double TRowView::*number,
                                    std::string_view flag, TShown shown) {
  return NumberColumn(column, name, TValue::Decimal, places, number, shown, flag, TColumnSource::Figures);
}

using enum TColumn;

// The masses columns' items have letters apart from the table menu's others.
constexpr TColumnEntry kColumnTable[] = {
    TextColumn(Id, "id", &TRowView::id, {"Id"}),
    TextColumn(Kind, "kind", &TRowView::kind, {}),
    // A formula's length counts atoms: the window's header says so.
    CountColumn(Length, "length", &TRowView::length, {"Length"}),
    NumberColumn(Weight, "weight", TValue::Weight, kWeightPlaces, &TRowView::weight, {"Weight"}),
    CountColumn(Uncertain, "uncertain", &TRowView::uncertain, {"Uncertain"}),
    NumberColumn(MinWeight, "min_weight", TValue::Weight, kWeightPlaces, &TRowView::minWeight,
                 {"Min. weight"}),
    NumberColumn(MaxWeight, "max_weight", TValue::Weight, kWeightPlaces, &TRowView::maxWeight,
                 {"Max. weight"}),
    FormulaColumn(),
    NumberColumn(Monoisotopic, "monoisotopic_mass", TValue::Decimal, kMassPlaces, &TRowView::monoisotopic,
                 {"Monoisotopic mass", "Mo&noisotopic mass", "acColumnMonoisotopic"}, "--monoisotopic",
                 TColumnSource::Masses),
    NumberColumn(AverageMass, "average_mass", TValue::Decimal, kAverageMassPlaces, &TRowView::average,
                 {"Average mass (formula)", "A&verage mass (formula)", "acColumnAverageMass"},
                 "--monoisotopic", TColumnSource::Masses),
    NumberColumn(MostAbundant, "most_abundant_mass", TValue::Decimal, kMassPlaces, &TRowView::mostAbundant,
                 {"Most abundant mass", "Most a&bundant mass", "acColumnMostAbundant"}, "--monoisotopic",
                 TColumnSource::Masses),
    IonColumn(IonMz, "ion_mz_monoisotopic", &TRowView::ionMz,
              {"Ion m/z (monoisotopic)", "&Ion m/z (monoisotopic)", "acColumnIonMz"}),
    IonColumn(IonMostAbundantMz, "ion_mz_most_abundant", &TRowView::ionMostAbundantMz,
              {"Ion m/z (most abundant)", "Ion m/z (mos&t abundant)", "acColumnIonMostAbundantMz"}),
    LinesColumn(Composition, "composition", kCompositionCells, CompositionLines, CompositionJson,
                "--composition", TColumnSource::Row),
    LinesColumn(Fractions, "mass_percentages", kFractionCells, FractionLines, FractionsJson,
                "--mass-fractions", TColumnSource::Masses),
    LinesColumn(Isotopes, "isotopes", kPeakCells, PeakLines, PeaksJson, "--isotopes", TColumnSource::Masses),
    LinesColumn(Ions, "ions", kIonCells, IonLines, IonsJson, "--ions", TColumnSource::Masses),
    // The lab figures: a protein's, then an oligonucleotide's.
    FigureColumn(IsoelectricPoint, "isoelectric_point", 3, &TRowView::isoelectricPoint, "--pi",
                 {"Isoelectric point", "&Isoelectric point", "acColumnIsoelectricPoint"}),
    // The window's header names the pH in place of "pH".
    FigureColumn(ChargeAtPh, "charge_at_ph", 3, &TRowView::chargeAtPh, "--charge-at",
                 {"Charge at pH", "&Charge at pH", "acColumnChargeAtPh"}),
    FigureColumn(Extinction280, "extinction_280", 0, &TRowView::extinction280, "--extinction",
                 {"Extinction at 280 nm", "&Extinction at 280 nm", "acColumnExtinction280"}),
    FigureColumn(Extinction280Cystines, "extinction_280_cystines", 0, &TRowView::extinction280Cystines,
                 "--extinction",
                 {"Extinction at 280 nm (cystines)", "Extinction at 280 nm (c&ystines)",
                  "acColumnExtinction280Cystines"}),
    FigureColumn(Absorbance1g, "absorbance_1g_per_l", 3, &TRowView::absorbance1g, "--extinction",
                 {"Absorbance of 1 g/L", "&Absorbance of 1 g/L", "acColumnAbsorbance1g"}),
    FigureColumn(Absorbance1gCystines, "absorbance_1g_per_l_cystines", 3, &TRowView::absorbance1gCystines,
                 "--extinction",
                 {"Absorbance of 1 g/L (cystines)", "Absorbance of 1 g/L (cy&stines)",
                  "acColumnAbsorbance1gCystines"}),
    FigureColumn(Gravy, "gravy", 3, &TRowView::gravy, "--gravy", {"GRAVY", "&GRAVY", "acColumnGravy"}),
    FigureColumn(GcPercent, "gc_percent", 2, &TRowView::gcPercent, "--gc",
                 {"GC content (%)", "&GC content (%)", "acColumnGcPercent"}),
    FigureColumn(MeltingTemperature, "tm_celsius", 2, &TRowView::meltingTemperature, "--tm",
                 {"Tm (\u00b0C)", "&Tm (\u00b0C)", "acColumnMeltingTemperature"}),
    FigureColumn(Extinction260, "extinction_260", 0, &TRowView::extinction260, "--extinction",
                 {"Extinction at 260 nm", "&Extinction at 260 nm", "acColumnExtinction260"}),
    FigureColumn(NmolPerA260, "nmol_per_a260", 3, &TRowView::nmolPerA260, "--extinction",
                 {"nmol per A260 unit", "&nmol per A260 unit", "acColumnNmolPerA260"}),
    FigureColumn(UgPerA260, "ug_per_a260", 3, &TRowView::ugPerA260, "--extinction",
                 {"\u00b5g per A260 unit", "\u00b5g pe&r A260 unit", "acColumnUgPerA260"}),
    // Every row of a run with --keep-failed ends in its messages, and a
    // failed row is written too, its numbers empty.
    TextColumn(TColumn::Message, "message", &TRowView::messages, {"Message"}, "--keep-failed"),
};
static_assert(std::size(kColumnTable) == kColumnCount, "one entry for each column");

constexpr bool InIdOrder() {
  for (std::size_t i = 0; i < std::size(kColumnTable); ++i)
    if (static_cast<std::size_t>(kColumnTable[i].column) != i) return false;
  return true;
}
static_assert(InIdOrder(), "each entry at the place of its id");

// Each column reads the one field of its value.
constexpr bool ReadsItsField(const TColumnEntry& entry) {
  const bool text = entry.text != nullptr, count = entry.count != nullptr, number = entry.number != nullptr;
  const bool lines = entry.lines != nullptr && entry.json != nullptr && !entry.lineColumns.empty();
  switch (entry.value) {
    case TValue::Text:
      return text && !count && !number && !lines;
    case TValue::Count:
      return !text && count && !number && !lines;
    case TValue::Weight:
    case TValue::Decimal:
      return !text && !count && number && !lines;
    case TValue::Lines:
      return !text && !count && !number && lines;
  }
  return false;
}
static_assert(std::all_of(std::begin(kColumnTable), std::end(kColumnTable), ReadsItsField),
              "each column reads the field of its value");
static_assert(kColumnTable[kColumnCount - 1].column == TColumn::Message, "the message ends a row");

bool HasFlag(std::string_view flags, std::string_view flag) {
  while (!flags.empty()) {
    const std::size_t blank = std::min(flags.find(' '), flags.size());
    if (flags.substr(0, blank) == flag) return true;
    flags.remove_prefix(std::min(blank + 1, flags.size()));
  }
  return false;
}

}  // namespace

const TColumnEntry& ColumnEntry(TColumn column) { return kColumnTable[static_cast<std::size_t>(column)]; }

std::span<const TColumnEntry> AllColumns() { return kColumnTable; }

TOutputColumns::TOutputColumns() {
  for (const TColumnEntry& entry : kColumnTable)
    if (entry.flags.empty() && !entry.windowOnly) Add(entry.column);
}

void TOutputColumns::AddShownBy(std::string_view flag) {
  for (const TColumnEntry& entry : kColumnTable)
    if (HasFlag(entry.flags, flag)) Add(entry.column);
}

std::string MessagesText(const TBatchRow& row) {
  std::string text;
  for (const ponderon::Message& message : row.messages) {
    if (!text.empty()) text += "; ";
    text += message.text;
  }
  for (const std::string* said : {&row.Masses().message, &row.Figures().message}) {
    if (said->empty()) continue;
    if (!text.empty()) text += "; ";
    text += *said;
  }
  return text;
}

}  // namespace ponderon
