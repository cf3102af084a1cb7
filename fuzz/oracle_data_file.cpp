#include "oracle_data_file.h"

#include "oracle_decimal.h"

namespace oracle {

namespace {

// Columns `first` to `last` (from 1) of a line, as far as the line goes.
std::string Columns(std::string_view line, std::size_t first, std::size_t last) {
  std::string field;
  for (std::size_t column = first; column <= last && column <= line.size(); ++column)
    field += line[column - 1];
  return field;
}

// The field without the blanks and control characters (bytes below 33) at
// either end.
std::string Cut(std::string field) {
  while (!field.empty() && static_cast<unsigned char>(field.front()) < 33) field.erase(0, 1);
  while (!field.empty() && static_cast<unsigned char>(field.back()) < 33) field.pop_back();
  return field;
}

}  // namespace

std::vector<DataRow> DataFileRows(std::string_view bytes) {
  // The text as the input layer hands it over: a byte-order mark at the start
  // of the file is gone already.
  // A Ctrl-Z ends the file; CR LF, LF and CR each end a line, and the last
  // line needs no line end.
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != 26; ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);

  std::vector<DataRow> rows;
  for (const std::string& text : lines) {
    if (text.empty()) continue;
    const std::string weight = Columns(text, 24, 31);
    rows.push_back({Cut(Columns(text, 1, 15)), Cut(Columns(text, 17, 18)), Cut(Columns(text, 20, 22)),
                    WeightField(weight), weight});
  }
  return rows;
}

}  // namespace oracle
