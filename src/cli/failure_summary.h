// The molecules of a run that could not be weighed, as the command line
// tells them: the first few each with its file and record, the rest summed
// up at the end in a count per message, with the hint of --uncertain when
// an uncertain code stopped a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "batch/batch_run.h"
#include "data/reference_tables.h"

namespace ponderon {

// The failures told in full before the rest are only counted.
inline constexpr std::size_t kFailuresShown = 5;
// The most messages counted apart; the others are counted together.
inline constexpr std::size_t kMessagesCounted = 10;

// Whether `message` says a record holds a code that the table weighs only
// with --uncertain ("Nucleotide contains invalid base n!" when n has no
// weight of its own).
bool IsUncertainCodeFailure(const std::string& message, const TReferenceTables& tables);

class TFailureSummary {
public:
  // `everyOne`: each failure was told where it came (--verbose); only the
  // hint is left to say.
  explicit TFailureSummary(bool everyOne = false) : everyOne_(everyOne) {}
  // The line to write now: the failure's own while it is among the first.
  std::string Add(const TFailureLine& failure);
  // The closing lines: the count per message once more failed than were
  // shown, and the hint when it helps (`uncertain`: the run weighed around
  // uncertain codes already).
  std::string Closing(bool uncertain) const;
  std::uint64_t Count() const { return count_; }

private:
  bool everyOne_;
  std::uint64_t count_ = 0;
  std::uint64_t others_ = 0;  // failures whose message is past the ones counted apart
  bool uncertainCode_ = false;
  std::map<std::string, std::uint64_t> perMessage_;
};

}  // namespace ponderon
