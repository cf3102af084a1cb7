#include "ui/font_choice.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using ponderon::FirstInstalled;
using ponderon::MonospaceFamilies;

TEST(FontChoice, TheDesignFaceFirstThenTheFacesOfADebianDesktop) {
  const std::vector<std::string>& families = MonospaceFamilies();
  ASSERT_GE(families.size(), 3u);
  EXPECT_EQ(families[0], "Consolas");
  EXPECT_EQ(families[1], "DejaVu Sans Mono");
  EXPECT_EQ(families[2], "Liberation Mono");
}

TEST(FontChoice, FirstInstalledInTheOrderPreferred) {
  const std::vector<std::string> preferred = {"Consolas", "DejaVu Sans Mono", "Liberation Mono"};
  auto installed = [](std::set<std::string> names) {
    return [names](const std::string& family) { return names.count(family) > 0; };
  };
  EXPECT_EQ(FirstInstalled(preferred, installed({"Liberation Mono", "DejaVu Sans Mono"})),
            "DejaVu Sans Mono");
  EXPECT_EQ(FirstInstalled(preferred, installed({"Consolas", "Liberation Mono"})), "Consolas");
  EXPECT_EQ(FirstInstalled(preferred, installed({"Liberation Mono"})), "Liberation Mono");
  EXPECT_EQ(FirstInstalled(preferred, installed({"Courier"})), "");
  EXPECT_EQ(FirstInstalled({}, installed({"Courier"})), "");
}

}  // namespace
