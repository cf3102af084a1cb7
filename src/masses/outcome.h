// A value, or the message that says why there is none. Every figure of the
// masses core comes this way, so that a molecule it cannot describe gets a
// sentence for the user and never a number that looks right.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace ponderon {

template <class T>
struct TOutcome {
  std::optional<T> value;
  std::string message;  // empty when there is a value

  static TOutcome Of(T v) { return {std::optional<T>(std::move(v)), {}}; }
  static TOutcome Failed(std::string why) { return {std::nullopt, std::move(why)}; }

  bool ok() const { return value.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

}  // namespace ponderon
