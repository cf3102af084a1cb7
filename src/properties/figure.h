// A figure that may be left out: its value, or the reason the user reads
// instead of a guess.
#pragma once

#include <optional>
#include <string>

namespace ponderon {

struct TFigure {
  std::optional<double> value;
  std::string note;  // why there is no value; empty when there is one

  static TFigure Of(double v) { return {v, {}}; }
  static TFigure LeftOut(std::string why) { return {std::nullopt, std::move(why)}; }
  bool Known() const { return value.has_value(); }
};

}  // namespace ponderon
