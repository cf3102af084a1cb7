#include "data/table_weighing.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace ponderon {

const TPonderon* AcceptedRow(const TPonderons& table, TableKey key, std::string_view code,
                             bool zeroAccepted) {
  for (const TPonderon& row : table) {
    const std::string& field = key == TableKey::Symbol ? row.Symbol : row.Code3;
    if (field != code || row.Weight == kNotFound) continue;
    if (row.Weight != 0.0 || zeroAccepted) return &row;
  }
  return nullptr;
}

double LookUpWeight(const TPonderons& table, TableKey key, std::string_view code, bool zeroAccepted) {
  const TPonderon* row = AcceptedRow(table, key, code, zeroAccepted);
  return row != nullptr ? row->Weight : kNotFound;
}

TRowIndex::TRowIndex(const TPonderons& table, TableKey key) : table_(&table), key_(key) {
  // The first row of a code that each lookup accepts, as AcceptedRow finds
  // it from the top of the table.
  const auto note = [](TAccepted& accepted, const TPonderon& row) {
    if (row.Weight == kNotFound) return;
    if (accepted.withZero == nullptr) accepted.withZero = &row;
    if (accepted.withoutZero == nullptr && row.Weight != 0.0) accepted.withoutZero = &row;
  };
  std::vector<std::pair<std::string_view, const TPonderon*>> longer;
  for (const TPonderon& row : table) {
    const std::string& field = key == TableKey::Symbol ? row.Symbol : row.Code3;
    if (field.size() == 1)
      note(single_[static_cast<unsigned char>(field[0])], row);
    else
      longer.emplace_back(field, &row);
  }
  // Rows of the same code stay in table order.
  std::stable_sort(longer.begin(), longer.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [field, row] : longer) {
    if (longer_.empty() || longer_.back().first != field) longer_.emplace_back(field, TAccepted{});
    note(longer_.back().second, *row);
  }
}

const TRowIndex::TAccepted& TRowIndex::Longer(std::string_view code) const {
  static constexpr TAccepted kNone{};
  const auto found = std::lower_bound(longer_.begin(), longer_.end(), code,
                                      [](const auto& entry, std::string_view c) { return entry.first < c; });
  return found != longer_.end() && found->first == code ? found->second : kNone;
}

TWeightSum InvalidCode(std::string_view code, const TWeighingWords& words, MessageSink& sink) {
  sink.Error(words.invalid + std::string(code) + "!");
  TWeightSum invalid;
  invalid.invalid = true;
  return invalid;
}

void WarnUncertain(std::uint64_t uncertain, const TWeighingWords& words, MessageSink& sink) {
  // Put together in place, for a sink that copies it where it keeps it: a
  // run of tiny records makes one for each.
  constexpr std::string_view kStart = "Calculation doesn't include molecular weight of ";
  constexpr std::string_view kMiddle = " uncertain ";
  constexpr std::size_t kDigits = 20;  // of the largest 64-bit count
  const std::string_view what = words.uncertain;
  const auto write = [&](char* at) {
    at = std::copy(kStart.begin(), kStart.end(), at);
    at = std::to_chars(at, at + kDigits, uncertain).ptr;
    at = std::copy(kMiddle.begin(), kMiddle.end(), at);
    at = std::copy(what.begin(), what.end(), at);
    *at++ = '!';
    return at;
  };
  const std::size_t most = kStart.size() + kDigits + kMiddle.size() + what.size() + 1;
  std::array<char, 128> room;
  std::string longer(most > room.size() ? most : 0, '\0');
  char* text = longer.empty() ? room.data() : longer.data();
  const auto size = static_cast<std::size_t>(write(text) - text);
  sink.Put(MessageKind::Warning, kIncompleteDataCaption, std::string_view(text, size));
}

TWeightSum WeighEntries(const TPonderons& table, TableKey key, const std::vector<TCodeCount>& entries,
                        bool allowUncertain, const TWeighingWords& words, MessageSink& sink) {
  return WeighEntries(
      TRowIndex(table, key), entries.size(), [&](std::size_t i) { return entries[i]; }, allowUncertain, words,
      sink);
}

}  // namespace ponderon
