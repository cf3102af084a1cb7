#include "nucleotide/nucleotide.h"

#include <algorithm>
#include <cstring>

#include "data/table_weighing.h"
#include "nucleotide/nucleotide_counter.h"

namespace ponderon {

namespace {

// Writes the complement of in[0..n) to out and returns how many bytes it wrote.
// `out` may not overlap the input.
std::size_t WriteComplement(const TByteMap& map, const char* in, std::size_t n, char* out) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = map[static_cast<unsigned char>(in[i])];
    out[written] = static_cast<char>(c);
    written += c != 0;
  }
  return written;
}

void ResetNucleotide(TNucleotide& nucleotide) {
  nucleotide.Count = 0;
  nucleotide.Bases.assign(1, TBase{});
}

}  // namespace

TStrandType ParseStrandType(std::string_view typeText) {
  TStrandType strand;
  strand.kind = typeText.size() <= 3 ? typeText : typeText.substr(typeText.size() - 3);
  strand.dna = strand.kind == "DNA";
  strand.rna = strand.kind == "RNA";
  strand.doubleStrand = typeText.substr(0, 2) == "ds";
  return strand;
}

std::size_t ComplementSequence(std::string_view kind, const char* sequence, std::size_t size, char* out) {
  return WriteComplement(ComplementMap(kind), sequence, size, out);
}

std::string ComplementSequence(std::string_view kind, std::string_view sequence) {
  std::string result(sequence.size(), '\0');
  result.resize(ComplementSequence(kind, sequence.data(), sequence.size(), result.data()));
  return result;
}

bool ParseNucleotide(const TStrandType& strand, std::string& sequence, TNucleotide& nucleotide,
                     const TOptions& options, TNucleotide* firstStrand) {
  ResetNucleotide(nucleotide);
  TNucleotideCounter counter(strand, options);
  counter.Add(sequence.data(), sequence.size());
  if (strand.doubleStrand) {
    // The second strand goes in behind the first, in the same buffer.
    const std::size_t n = sequence.size();
    sequence.resize(2 * n);
    sequence.resize(n + ComplementSequence(strand.kind, sequence.data(), n, sequence.data() + n));
  }
  if (firstStrand != nullptr && !counter.FillStrand(*firstStrand)) return false;
  return counter.Fill(nucleotide);
}

namespace {

// The weight of `count` entries, entryAt(i) giving entry i as a TCodeCount,
// with the end correction of each strand.
template <typename EntryAt>
TWeightSum WeighBases(const TStrandType& strand, std::size_t count, EntryAt entryAt, const TRowIndex& rows,
                      const TOptions& options, MessageSink& sink) {
  TWeightSum sum = AddEntries(rows, count, entryAt, options.Uncertain,
                              {"Nucleotide contains invalid base ", "base(s)"}, sink);
  AddStrandEnds(strand, sum);
  return sum;
}

}  // namespace

TWeightSum NucleotideWeight(const TStrandType& strand, const TNucleotide& nucleotide, const TRowIndex& rows,
                            const TOptions& options, MessageSink& sink) {
  return WeighBases(
      strand, static_cast<std::size_t>(std::max(nucleotide.Count, 0)),
      [&](std::size_t i) {
        const TBase& base = nucleotide.Bases[i + 1];
        return TCodeCount{std::string_view(&base.Base, 1), base.Count};
      },
      rows, options, sink);
}

TWeightSum NucleotideWeight(const TStrandType& strand, const TNucleotide& nucleotide, const TPonderons& table,
                            const TOptions& options, MessageSink& sink) {
  return NucleotideWeight(strand, nucleotide, TRowIndex(table, TableKey::Symbol), options, sink);
}

void AddStrandEnds(const TStrandType& strand, TWeightSum& sum) {
  if (WeighsNothing(sum)) {
    SettleSum(sum);
    return;
  }
  // Each strand's ends: -61.96 for DNA, +159 for any other type.
  const double correction = strand.dna ? -61.96 : 159.0;
  const TExactWeight exactCorrection{strand.dna ? -619'600'000'000 : 1'590'000'000'000, correction, true};
  AddToSum(sum, 1, correction, exactCorrection);
  if (strand.doubleStrand) AddToSum(sum, 1, correction, exactCorrection);
  SettleSum(sum);
}

namespace {

// The last step of both forms of the branch: the weight.
void SetWeighed(const TWeightSum& sum, double& ResultWeight, TBranchResult& result) {
  ResultWeight = sum.weight;
  result.SetWeighed(sum.weight, sum.exact, sum.uncertain);
}

// Whether every entry's count fits the record's 32 bits. A double strand's
// entry counts a base of both strands, so holds at most twice the length.
bool Fits(const TNucleotideCounter& counter, const TStrandType& strand, const TBaseTallies& tallies) {
  if (counter.Length() <= (strand.doubleStrand ? kMaxCount / 2 : kMaxCount)) return true;
  return std::all_of(tallies.entries.begin(), tallies.entries.begin() + tallies.size,
                     [](const TBaseTally& t) { return t.count <= kMaxCount; });
}

}  // namespace

TBranchResult NucleotideBranch(const TStrandType& strand, std::string joinedText, const TOptions& options,
                               const TPonderons& DnaTable, const TPonderons& RnaTable, std::string& InputText,
                               TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink,
                               TNucleotide* firstStrand) {
  InputText = std::move(joinedText);
  TLetterScan scan;
  InputText.resize(scan.Add(InputText.data(), InputText.size()));
  TBranchResult result = Scanned(scan);
  if (result.outcome == TBranchResult::Outcome::Done) {
    if (ParseNucleotide(strand, InputText, Nucleotide, options, firstStrand))
      SetWeighed(
          NucleotideWeight(strand, Nucleotide, TRowIndex(strand.dna ? DnaTable : RnaTable, TableKey::Symbol),
                           options, sink),
          ResultWeight, result);
    else
      result = TBranchResult::Frame(kSequenceTooLongMessage);
  }
  result.scanned = scan.Length();
  return result;
}

void CountedNucleotideBranch(const TStrandType& strand, const TLetterScan& scan,
                             const TNucleotideCounter& counter, const TOptions& options,
                             const TRowIndex& rows, TNucleotide& Nucleotide, double& ResultWeight,
                             MessageSink& sink, TBranchResult& result, bool fillRecord,
                             TBaseTallies& tallies) {
  tallies.size = 0;
  if (scan.Failed()) {
    result = Scanned(scan);
    result.scanned = scan.Length();
    return;
  }
  counter.Tally(tallies);
  if (Fits(counter, strand, tallies))
    SetWeighed(WeighBases(
                   strand, tallies.size,
                   [&](std::size_t i) {
                     const TBaseTally& tally = tallies.entries[i];
                     return TCodeCount{std::string_view(reinterpret_cast<const char*>(&tally.base), 1),
                                       static_cast<int>(tally.count)};
                   },
                   rows, options, sink),
               ResultWeight, result);
  else
    result = TBranchResult::Frame(kSequenceTooLongMessage);
  result.scanned = scan.Length();
  if (fillRecord) FillEntries(tallies, Nucleotide);
}

TBranchResult CountedNucleotideBranch(const TStrandType& strand, const TLetterScan& scan,
                                      const TNucleotideCounter& counter, const TOptions& options,
                                      const TRowIndex& rows, TNucleotide& Nucleotide, double& ResultWeight,
                                      MessageSink& sink) {
  TBranchResult result;
  TBaseTallies tallies;
  CountedNucleotideBranch(strand, scan, counter, options, rows, Nucleotide, ResultWeight, sink, result, true,
                          tallies);
  return result;
}

TBranchResult CountedNucleotideBranch(const TStrandType& strand, const TLetterScan& scan,
                                      const TNucleotideCounter& counter, const TOptions& options,
                                      const TPonderons& DnaTable, const TPonderons& RnaTable,
                                      TNucleotide& Nucleotide, double& ResultWeight, MessageSink& sink) {
  return CountedNucleotideBranch(strand, scan, counter, options,
                                 TRowIndex(strand.dna ? DnaTable : RnaTable, TableKey::Symbol), Nucleotide,
                                 ResultWeight, sink);
}

}  // namespace ponderon
