// The one way the windows turn the core's UTF-8 text into a QString.
#pragma once

#include <QString>
#include <string_view>

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
