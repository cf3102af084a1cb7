// What the Calculate frame tells the user, and when it shows the weight.
#include "common/frame_messages.h"

#include <gtest/gtest.h>

#include <limits>

namespace ponderon {
namespace {

TEST(FrameMessages, ExactTexts) {
  EXPECT_EQ(EmptyBoxMessage(MoleculeKind::Formula), "Please, enter a molecule");
  EXPECT_EQ(EmptyBoxMessage(MoleculeKind::Nucleotide), "Please, enter a nucleotide or select a DNA/RNA file");
  EXPECT_EQ(EmptyBoxMessage(MoleculeKind::Protein), "Please, enter a protein or select a protein file");
  EXPECT_EQ(InvalidCharacterMessage("x", 4), "Invalid character \"x\" at position 4");
  EXPECT_EQ(InvalidCharacterMessage(" ", 12345), "Invalid character \" \" at position 12345");
  EXPECT_EQ(InvalidCharacterMessage("\xC3\xA9", 1), "Invalid character \"\xC3\xA9\" at position 1");
}

TEST(FrameOutcome, ErrorDialogTextOrTheWeight) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string nonFinite =
      "The molecular weight cannot be computed: a weight in the data files is not a finite number!";
  struct Case {
    const char* name;
    MoleculeKind kind;
    std::optional<TBranchResult> branch;
    double weight;
    std::string error;
    bool show;
  };
  const Case cases[] = {
      {"empty formula box", MoleculeKind::Formula, std::nullopt, 18.0, "Please, enter a molecule!", false},
      {"empty protein box", MoleculeKind::Protein, std::nullopt, 0.0,
       "Please, enter a protein or select a protein file!", false},
      {"bad character", MoleculeKind::Formula, TBranchResult::InvalidCharacter("x", 4), 18.0,
       "Invalid character \"x\" at position 4!", false},
      {"frame message", MoleculeKind::Protein, TBranchResult::Frame("Invalid 3-letter code format"), 0.0,
       "Invalid 3-letter code format!", false},
      {"weight shown", MoleculeKind::Nucleotide, TBranchResult::Weighed(1234.5, {}, 0), 1234.5, "", true},
      {"nothing to show", MoleculeKind::Nucleotide, TBranchResult::Weighed(0.0, {}, 0), 0.0, "", false},
      {"infinite weight", MoleculeKind::Protein, TBranchResult::Weighed(inf, {}, 0), inf, nonFinite, false},
      {"weight not a number", MoleculeKind::Formula, TBranchResult::Weighed(nan, {}, 0), nan, nonFinite,
       false},
      {"not finite but not shown", MoleculeKind::Formula, TBranchResult::Finished(), inf, "", false},
  };
  for (const Case& c : cases) {
    const TFrameOutcome outcome = FrameOutcome(c.kind, c.branch, c.weight);
    EXPECT_EQ(outcome.error, c.error) << c.name;
    EXPECT_EQ(outcome.showResult, c.show) << c.name;
  }
}

}  // namespace
}  // namespace ponderon
