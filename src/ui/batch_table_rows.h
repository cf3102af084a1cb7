// The rows of the table of every record, kept small: a row holds its numbers
// and points into byte blocks for its id, its messages (each distinct list
// of messages stored once while it keeps coming) and the counts of the
// codes its record met, so that a table of millions of rows costs a few
// dozen bytes a row plus its id. Rows are packed on the run's thread and
// read on the window's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "batch/batch_types.h"

namespace ponderon {

// A block of memory straight from the system and back to it when it goes,
// whatever the allocator would keep: a closed table leaves nothing behind.
class TPageBlock {
public:
  explicit TPageBlock(std::size_t size);
  ~TPageBlock();
  TPageBlock(const TPageBlock&) = delete;
  TPageBlock& operator=(const TPageBlock&) = delete;
  char* data() const { return data_; }

private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Byte blocks that only grow; what was stored never moves until the blocks
// go. One thread stores; any thread may read what was stored before it was
// handed over.
class TByteArena {
public:
  TByteArena() = default;
  TByteArena(const TByteArena&) = delete;
  TByteArena& operator=(const TByteArena&) = delete;

  const char* Store(std::string_view bytes);
  std::size_t Bytes() const { return reserved_; }

private:
  std::vector<std::unique_ptr<TPageBlock>> blocks_;
  std::size_t used_ = 0, capacity_ = 0;  // in the last block
  std::size_t reserved_ = 0;
};

// One row as the table keeps it.
struct TTableRow {
  const char* id = nullptr;
  // Encoded, in the arena; nullptr for none.
  const unsigned char* messages = nullptr;
  const unsigned char* record = nullptr;
  std::uint64_t length = 0;
  std::uint64_t uncertain = 0;
  double weight = kNoWeight;
  double minWeight = kNoWeight, maxWeight = kNoWeight;
  std::uint32_t idSize = 0;
  bool failed = false;
  bool unreadable = false;

  std::string_view Id() const { return {id, idSize}; }
  bool HasMessages() const { return messages != nullptr; }
  bool HasRecord() const { return record != nullptr; }
};

// The messages of a row, decoded.
std::vector<Message> RowMessages(const TTableRow& row);
// Their texts in order, joined by "; " (as an export writes them).
std::string RowMessagesText(const TTableRow& row);

// Packs rows on the run's thread. The codes a record meets are numbered as
// they first come; the numbers of new codes go to the table with the rows.
class TRowPacker {
public:
  TRowPacker();
  TTableRow Pack(TBatchRow&& row);
  // The codes first met since the last call, in their numbers' order.
  std::vector<std::string> TakeNewCodes();
  const std::shared_ptr<TByteArena>& Arena() const { return arena_; }

private:
  const unsigned char* StoreMessages(const std::vector<Message>& messages);
  const unsigned char* StoreRecord(const TBatchRow& row);
  std::uint32_t CodeNumber(const std::string& code);

  std::shared_ptr<TByteArena> arena_;
  std::unordered_map<std::string, std::uint32_t> codes_;
  std::vector<std::string> newCodes_;
  // The lists of messages stored lately, by their encoding: rows that fail
  // alike share one. A slot is overwritten by the next list that hashes to
  // it, so the cache stays small however many distinct lists come.
  struct Recent {
    std::string encoded;
    const unsigned char* stored = nullptr;
  };
  std::vector<Recent> recent_;
  std::string scratch_;
};

// Rows handed from the run's thread to the window's.
struct TPackedRows {
  std::vector<TTableRow> rows;
  std::vector<std::string> newCodes;
  std::shared_ptr<TByteArena> arena;  // keeps the rows' bytes
};

// Rows [0, size()) of a table as they were when the view was made: another
// thread may read them while rows are appended to the table, as long as the
// table lives.
class TRowsView {
public:
  std::size_t size() const { return count_; }
  const TTableRow& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }

private:
  friend class TTableRows;
  static constexpr std::size_t kBlock = 4096;
  std::vector<const TTableRow*> blocks_;
  std::size_t count_ = 0;
};

// Every row of a table, in file order, and the codes their records met.
class TTableRows {
public:
  void Append(TPackedRows&& packed);
  // Packs and appends one row, on the caller's thread.
  const TTableRow& Add(TBatchRow&& row);

  std::size_t size() const { return rows_.size(); }
  const TTableRow& operator[](std::size_t i) const { return rows_[i]; }
  // The row as the batch run gave it (its input index aside): for its
  // composition and for an export.
  TBatchRow Expand(const TTableRow& row) const;
  // What the rows hold beyond the row records themselves.
  std::size_t ArenaBytes() const;
  // The rows as they are now, for another thread.
  TRowsView View() const;

private:
  struct Rows {
    // Blocks of rows that never move.
    static constexpr std::size_t kBlock = TRowsView::kBlock;
    std::vector<std::unique_ptr<TPageBlock>> blocks;
    std::size_t count = 0;
    void push_back(const TTableRow& row);
    const TTableRow& operator[](std::size_t i) const {
      return reinterpret_cast<const TTableRow*>(blocks[i / kBlock]->data())[i % kBlock];
    }
    std::size_t size() const { return count; }
  };
  Rows rows_;
  std::vector<std::string> codes_;
  std::vector<std::shared_ptr<TByteArena>> arenas_;
  std::unique_ptr<TRowPacker> own_;  // for Add
};

}  // namespace ponderon
