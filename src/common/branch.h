// How one branch of Calculate ends, as the Calculate frame sees it.
#pragma once

#include <string>
#include <utility>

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

  static TBranchResult InvalidCharacter(std::string character, int position) {
    return {Outcome::InvalidCharacter, std::move(character), position, {}, false};
  }
  static TBranchResult Frame(std::string message) {
    return {Outcome::FrameMessage, {}, 0, std::move(message), false};
  }
  static TBranchResult Finished(bool showResult) { return {Outcome::Done, {}, 0, {}, showResult}; }
};

}  // namespace ponderon
