// Property checks that stop the fuzzer with a message, in every build type.
// FUZZ_CHECK_EQUAL also prints both sides, so that a finding reads at once.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

namespace fuzz_check {

// A value as it should appear in a report: texts quoted with their odd bytes
// escaped and long ones cut, doubles with all their digits.
inline std::string Quoted(std::string_view text) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < 160; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  if (text.size() > 160) shown += "...(" + std::to_string(text.size()) + " bytes)";
  return shown + "\"";
}

template <typename T>
std::string Show(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Quoted(std::string_view(value));
  } else if constexpr (std::is_same_v<T, char>) {
    return Quoted(std::string_view(&value, 1));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_floating_point_v<T>) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
    return text;
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    return std::to_string(value);
  }
}

// Doubles are equal when they are the same number, or both not a number.
template <typename A, typename B>
bool Equal(const A& actual, const B& expected) {
  if constexpr (std::is_floating_point_v<A> && std::is_floating_point_v<B>)
    return actual == expected || (std::isnan(actual) && std::isnan(expected));
  else
    return actual == expected;
}

template <typename A, typename B>
void CheckEqual(const A& actual, const B& expected, const char* file, int line, const char* what) {
  if (Equal(actual, expected)) return;
  std::fprintf(stderr, "%s:%d: %s differs from its slow twin\n  fast: %s\n  slow: %s\n", file, line, what,
               Show(actual).c_str(), Show(expected).c_str());
  std::abort();
}

}  // namespace fuzz_check

// `actual` (the program's result) must equal `expected` (the slow twin's).
#define FUZZ_CHECK_EQUAL(actual, expected) \
  ::fuzz_check::CheckEqual((actual), (expected), __FILE__, __LINE__, #actual)
