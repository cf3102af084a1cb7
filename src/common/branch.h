// How one branch of Calculate ends, as the Calculate frame sees it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "common/exact_decimal.h"

namespace ponderon {

struct TBranchResult {
  enum class Outcome {
    Done,              // the branch dealt with everything itself
    InvalidCharacter,  // `character` at 1-based byte `position` of InputText
    FrameMessage,      // `message` (without "!") for the frame's error dialog
  };
  Outcome outcome = Outcome::Done;
  std::string character;  // the whole character as typed (UTF-8)
  int position = 0;       // counted in bytes of InputText, from 1
  std::string message;
  bool showResult = false;  // a weight other than 0 is ready in ResultWeight
  bool weighed = false;     // the weighing ran and wrote ResultWeight
  // The exact decimal sum that ResultWeight is the nearest double to, when
  // the weighing could keep one.
  TExactSum exactWeight;
  // Occurrences of uncertain codes that the weighing counted but left out of
  // the weight (none after an invalid code).
  std::uint64_t uncertain = 0;
  // Bytes of a sequence that the letters-only check went over: the given
  // strand without its blanks (up to a bad character and beyond).
  std::uint64_t scanned = 0;

  static TBranchResult InvalidCharacter(std::string character, int position) {
    TBranchResult result;
    result.outcome = Outcome::InvalidCharacter;
    result.character = std::move(character);
    result.position = position;
    return result;
  }
  static TBranchResult Frame(std::string message) {
    TBranchResult result;
    result.outcome = Outcome::FrameMessage;
    result.message = std::move(message);
    return result;
  }
  // The weighing ran: `weight` went into ResultWeight.
  static TBranchResult Weighed(double weight, const TExactSum& exact, std::uint64_t uncertain) {
    TBranchResult result;
    result.SetWeighed(weight, exact, uncertain);
    return result;
  }
  // The same for a result that has ended before any weighing.
  void SetWeighed(double weight, const TExactSum& exact, std::uint64_t uncertainCodes) {
    weighed = true;
    showResult = weight != 0.0;
    exactWeight = exact;
    uncertain = uncertainCodes;
  }
  // The branch ended before any weighing.
  static TBranchResult Finished() { return {}; }
};

}  // namespace ponderon
