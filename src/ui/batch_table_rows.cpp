#include "ui/batch_table_rows.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "batch/columns.h"

namespace ponderon {
namespace {

// Blocks of this size hold the small things; a larger thing gets a block of
// its own.
constexpr std::size_t kArenaBlock = std::size_t{1} << 20;
constexpr std::size_t kOwnBlock = kArenaBlock / 8;
constexpr std::size_t kRecentSlots = 256;

enum RecordTag : unsigned char { kMolecule = 1, kNucleotide = 2, kProtein = 3 };
// How a record's InputText is stored: none, the id itself, or its bytes.
enum InputTextTag : unsigned char { kNoText = 0, kIdText = 1, kOwnText = 2 };
// Whether a nucleotide record has its first strand after it.
enum FirstStrandTag : unsigned char { kNoFirstStrand = 0, kWithFirstStrand = 1 };

const char* const kCaptions[] = {kInvalidDataCaption, kIncompleteDataCaption, kErrorCaption};
constexpr unsigned kOtherCaption = 3;

void PutNumber(std::uint64_t value, std::string& out) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

void PutText(std::string_view text, std::string& out) {
  PutNumber(text.size(), out);
  out += text;
}

std::uint64_t GetNumber(const unsigned char*& at) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const unsigned char byte = *at++;
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

std::string GetText(const unsigned char*& at) {
  const std::size_t size = GetNumber(at);
  std::string text(reinterpret_cast<const char*>(at), size);
  at += size;
  return text;
}

// Entries 1..Count that the record really holds.
template <typename Entry>
std::size_t EntriesOf(int count, const std::vector<Entry>& entries) {
  if (count <= 0 || entries.size() < 2) return 0;
  return std::min(static_cast<std::size_t>(count), entries.size() - 1);
}

// A count as stored: every int comes back as it was.
std::uint64_t CountBits(int count) { return static_cast<std::uint32_t>(count); }
int CountOf(std::uint64_t bits) { return static_cast<int>(static_cast<std::uint32_t>(bits)); }

// The entries of a record: their number, then each code's number and count.
template <typename Entry, typename CodeOf, typename Number>
void PutEntries(int count, const std::vector<Entry>& entries, CodeOf codeOf, Number number,
                std::string& out) {
  const std::size_t n = EntriesOf(count, entries);
  PutNumber(n, out);
  for (std::size_t i = 1; i <= n; ++i) {
    PutNumber(number(codeOf(entries[i])), out);
    PutNumber(CountBits(entries[i].Count), out);
  }
}

// Reads entries back into `entries`, element 0 carrying nothing; returns
// their number. A formula without entries has no element 0 either.
template <typename Entry, typename SetCode>
int GetEntries(const unsigned char*& at, const std::vector<std::string>& codes, bool emptyHasNone,
               std::vector<Entry>& entries, SetCode setCode) {
  const std::size_t n = GetNumber(at);
  if (n == 0 && emptyHasNone) return 0;
  entries.reserve(n + 1);
  entries.emplace_back();
  for (std::size_t i = 0; i < n; ++i) {
    Entry entry;
    setCode(entry, codes[GetNumber(at)]);
    entry.Count = CountOf(GetNumber(at));
    entries.push_back(std::move(entry));
  }
  return static_cast<int>(n);
}

}  // namespace

TPageBlock::TPageBlock(std::size_t size) : size_(size) {
  void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(pages);
}

TPageBlock::~TPageBlock() { ::munmap(data_, size_); }

const char* TByteArena::Store(std::string_view bytes) {
  if (bytes.size() >= kOwnBlock) {
    // In front of the last block, which goes on filling.
    auto block = std::make_unique<TPageBlock>(bytes.size());
    std::memcpy(block->data(), bytes.data(), bytes.size());
    const char* stored = block->data();
    blocks_.insert(blocks_.end() - (blocks_.empty() ? 0 : 1), std::move(block));
    reserved_ += bytes.size();
    return stored;
  }
  if (blocks_.empty() || capacity_ - used_ < bytes.size()) {
    blocks_.push_back(std::make_unique<TPageBlock>(kArenaBlock));
    used_ = 0;
    capacity_ = kArenaBlock;
    reserved_ += kArenaBlock;
  }
  char* at = blocks_.back()->data() + used_;
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  used_ += bytes.size();
  return at;
}

std::vector<Message> RowMessages(const TTableRow& row) {
  std::vector<Message> messages;
  if (row.messages == nullptr) return messages;
  const unsigned char* at = row.messages;
  const std::size_t count = GetNumber(at);
  messages.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char head = *at++;
    Message message;
    message.kind = static_cast<MessageKind>(head >> 2);
    const unsigned caption = head & 3U;
    message.caption = caption == kOtherCaption ? GetText(at) : std::string(kCaptions[caption]);
    message.text = GetText(at);
    messages.push_back(std::move(message));
  }
  return messages;
}

std::string RowMessagesText(const TTableRow& row) {
  std::string text;
  for (const Message& message : RowMessages(row)) {
    if (!text.empty()) text += "; ";
    text += message.text;
  }
  return text;
}

TRowPacker::TRowPacker() : arena_(std::make_shared<TByteArena>()), recent_(kRecentSlots) {}

TTableRow TRowPacker::Pack(TBatchRow&& row) {
  TTableRow packed;
  const std::size_t idSize = std::min<std::size_t>(row.id.size(), std::numeric_limits<std::uint32_t>::max());
  packed.id = arena_->Store(std::string_view(row.id).substr(0, idSize));
  packed.idSize = static_cast<std::uint32_t>(idSize);
  packed.messages = StoreMessages(row.messages);
  packed.unreadable = row.unreadable;
  CopyRowNumbers(row, packed);
  // A failed row never shows a composition: only its message is kept.
  if (!row.failed) packed.record = StoreRecord(row);
  return packed;
}

const unsigned char* TRowPacker::StoreMessages(const std::vector<Message>& messages) {
  if (messages.empty()) return nullptr;
  scratch_.clear();
  PutNumber(messages.size(), scratch_);
  for (const Message& message : messages) {
    unsigned caption = kOtherCaption;
    for (unsigned c = 0; c < kOtherCaption; ++c)
      if (message.caption == kCaptions[c]) caption = c;
    scratch_ += static_cast<char>((static_cast<unsigned>(message.kind) << 2) | caption);
    if (caption == kOtherCaption) PutText(message.caption, scratch_);
    PutText(message.text, scratch_);
  }
  Recent& slot = recent_[std::hash<std::string>{}(scratch_) % recent_.size()];
  if (slot.stored == nullptr || slot.encoded != scratch_) {
    slot.stored = reinterpret_cast<const unsigned char*>(arena_->Store(scratch_));
    slot.encoded = scratch_;
  }
  return slot.stored;
}

std::uint32_t TRowPacker::CodeNumber(const std::string& code) {
  const auto [at, added] = codes_.try_emplace(code, static_cast<std::uint32_t>(codes_.size()));
  if (added) newCodes_.push_back(code);
  return at->second;
}

const unsigned char* TRowPacker::StoreRecord(const TBatchRow& row) {
  if (std::holds_alternative<std::monostate>(row.record)) return nullptr;
  scratch_.clear();
  const auto number = [this](const std::string& code) { return CodeNumber(code); };
  if (const auto* molecule = std::get_if<TMolecule>(&row.record)) {
    scratch_ += static_cast<char>(kMolecule);
    PutEntries(
        molecule->Count, molecule->Elements, [](const TElement& e) { return e.Symbol; }, number, scratch_);
  } else if (const auto* nucleotide = std::get_if<TNucleotide>(&row.record)) {
    scratch_ += static_cast<char>(kNucleotide);
    PutEntries(
        nucleotide->Count, nucleotide->Bases, [](const TBase& e) { return std::string(1, e.Base); }, number,
        scratch_);
  } else if (const auto* protein = std::get_if<TProtein>(&row.record)) {
    scratch_ += static_cast<char>(kProtein);
    PutEntries(
        protein->Count, protein->AminoAcids, [](const TAminoAcid& e) { return e.Code; }, number, scratch_);
  }
  // A double strand's masses come from its first strand alone: kept after
  // the counts of both strands, for such rows only.
  if (row.firstStrand.Count > 0) {
    scratch_ += static_cast<char>(kWithFirstStrand);
    PutEntries(
        row.firstStrand.Count, row.firstStrand.Bases, [](const TBase& e) { return std::string(1, e.Base); },
        number, scratch_);
  } else if (std::holds_alternative<TNucleotide>(row.record)) {
    scratch_ += static_cast<char>(kNoFirstStrand);
  }
  // The formula of a formula line is mostly the line itself.
  if (row.inputText.empty()) {
    scratch_ += static_cast<char>(kNoText);
  } else if (row.inputText == row.id) {
    scratch_ += static_cast<char>(kIdText);
  } else {
    scratch_ += static_cast<char>(kOwnText);
    PutText(row.inputText, scratch_);
  }
  return reinterpret_cast<const unsigned char*>(arena_->Store(scratch_));
}

std::vector<std::string> TRowPacker::TakeNewCodes() {
  std::vector<std::string> codes;
  codes.swap(newCodes_);
  return codes;
}

void TTableRows::Rows::push_back(const TTableRow& row) {
  static_assert(std::is_trivially_copyable_v<TTableRow> && std::is_trivially_destructible_v<TTableRow>);
  if (count % kBlock == 0) blocks.push_back(std::make_unique<TPageBlock>(kBlock * sizeof(TTableRow)));
  new (blocks.back()->data() + (count % kBlock) * sizeof(TTableRow)) TTableRow(row);
  ++count;
}

void TTableRows::Append(TPackedRows&& packed) {
  for (std::string& code : packed.newCodes) codes_.push_back(std::move(code));
  if (packed.arena != nullptr && std::find(arenas_.begin(), arenas_.end(), packed.arena) == arenas_.end())
    arenas_.push_back(std::move(packed.arena));
  for (const TTableRow& row : packed.rows) rows_.push_back(row);
}

TRowsView TTableRows::View() const {
  TRowsView view;
  view.count_ = rows_.size();
  view.blocks_.reserve(rows_.blocks.size());
  for (const auto& block : rows_.blocks)
    view.blocks_.push_back(reinterpret_cast<const TTableRow*>(block->data()));
  return view;
}

const TTableRow& TTableRows::Add(TBatchRow&& row) {
  if (own_ == nullptr) own_ = std::make_unique<TRowPacker>();
  TPackedRows packed;
  packed.rows.push_back(own_->Pack(std::move(row)));
  packed.newCodes = own_->TakeNewCodes();
  packed.arena = own_->Arena();
  Append(std::move(packed));
  return rows_[rows_.size() - 1];
}

TBatchRow TTableRows::Expand(const TTableRow& row) const {
  TBatchRow expanded;
  expanded.id = std::string(row.Id());
  expanded.unreadable = row.unreadable;
  expanded.messages = RowMessages(row);
  CopyRowNumbers(row, expanded);
  if (row.record == nullptr) return expanded;
  const unsigned char* at = row.record;
  switch (*at++) {
    case kMolecule: {
      TMolecule molecule;
      molecule.Count = GetEntries(at, codes_, true, molecule.Elements,
                                  [](TElement& e, const std::string& code) { e.Symbol = code; });
      expanded.record = std::move(molecule);
      break;
    }
    case kNucleotide: {
      TNucleotide nucleotide;
      nucleotide.Count =
          GetEntries(at, codes_, false, nucleotide.Bases,
                     [](TBase& e, const std::string& code) { e.Base = code.empty() ? '\0' : code[0]; });
      expanded.record = std::move(nucleotide);
      if (*at++ == kWithFirstStrand) {
        TNucleotide& first = expanded.firstStrand;
        first.Bases.clear();
        first.Count = GetEntries(at, codes_, false, first.Bases, [](TBase& e, const std::string& code) {
          e.Base = code.empty() ? '\0' : code[0];
        });
      }
      break;
    }
    default: {
      TProtein protein;
      protein.Count = GetEntries(at, codes_, false, protein.AminoAcids,
                                 [](TAminoAcid& e, const std::string& code) { e.Code = code; });
      expanded.record = std::move(protein);
      break;
    }
  }
  const unsigned char text = *at++;
  if (text == kIdText) expanded.inputText = expanded.id;
  if (text == kOwnText) expanded.inputText = GetText(at);
  return expanded;
}

std::size_t TTableRows::ArenaBytes() const {
  std::size_t bytes = 0;
  for (const auto& arena : arenas_) bytes += arena->Bytes();
  return bytes;
}

}  // namespace ponderon
