#include "batch/field_text.h"

#include <cstdio>

#include "common/line_breaks.h"
#include "common/utf8.h"

namespace ponderon {
namespace {

constexpr std::string_view kEscapedNul = "\\0";

}  // namespace

std::string TsvField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The same line breaks that end a line of text end a row here.
    const std::size_t length = LineBreakAt(text, i);
    if (text[i] == '\0')
      out += kEscapedNul;
    else
      out += length != 0 || text[i] == '\t' ? ' ' : text[i];
    i += length != 0 ? length : 1;
  }
  return out;
}

bool PlainTsv(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\t' || b == '\n' || b == '\r' || b == '\0' || b == kSeparatorLead) return false;
  }
  return true;
}

void AppendCsvField(std::string_view text, char separator, std::string& out) {
  bool quoted = false, nul = false;
  for (const char c : text) {
    quoted = quoted || c == separator || c == '"' || c == '\r' || c == '\n';
    nul = nul || c == '\0';
  }
  if (!quoted && !nul) {
    out += text;
    return;
  }
  if (quoted) out += '"';
  for (const char c : text) {
    if (c == '\0') {
      out += kEscapedNul;
      continue;
    }
    if (c == '"') out += '"';
    out += c;
  }
  if (quoted) out += '"';
}

void AppendJsonString(std::string_view text, std::string& out) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      const std::size_t length = ValidUtf8At(text, i);
      if (length == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
    ++i;
  }
  out += '"';
}

}  // namespace ponderon
