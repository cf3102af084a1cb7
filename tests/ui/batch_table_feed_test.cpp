// The batch run behind the window's table, on its own thread: every row
// reaches the taker once, in input order, and Cancel or the end of the
// window stops a run that is still reading.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/sanitized.h"
#include "ui/batch_feed.h"
#include "ui/batch_table_fifo.h"

namespace ponderon {
namespace {

TReferenceTables Shipped() {
  const std::string share = PONDERON_SHARE_DIR;
  return {ReadPonderonFile(share + "/elements.txt"), ReadPonderonFile(share + "/dna.txt"),
          ReadPonderonFile(share + "/rna.txt"), ReadPonderonFile(share + "/aa.txt")};
}

class FastaFile {
public:
  explicit FastaFile(const std::string& bytes)
      : path_((std::filesystem::temp_directory_path() /
               ("ponderon-feed-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".fa"))
                  .string()) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~FastaFile() { std::filesystem::remove(path_); }
  FastaFile(const FastaFile&) = delete;
  FastaFile& operator=(const FastaFile&) = delete;
  std::vector<TBatchInput> Inputs() const { return {{TBatchInput::Source::File, path_}}; }

private:
  static inline int counter_ = 0;
  std::string path_;
};

// `count` proteins p1, p2, ... of `residues` residues each.
std::string Proteome(int count, int residues) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += ">p" + std::to_string(i) + " made up\n" + std::string(residues, 'A') + "\n";
  return text;
}

TBatchSettings Protein() {
  TBatchSettings settings;
  settings.kind = MoleculeKind::Protein;
  return settings;
}

// Takes rows until the run has ended, as the window's timer does.
void TakeAll(TBatchFeed& feed, TTableRows& rows) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const bool ended = feed.Ended();
    rows.Append(feed.Take());
    if (ended || std::chrono::steady_clock::now() > deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(BatchTableFeed, EveryRowOnceInInputOrder) {
  const FastaFile file(Proteome(5000, 50) + ">bad\nAA1A\n>last\nMK\n");
  TBatchFeed feed(file.Inputs(), Protein(), Shipped());
  feed.Start();
  TTableRows rows;
  TakeAll(feed, rows);
  ASSERT_TRUE(feed.Ended());
  ASSERT_EQ(rows.size(), 5002u);
  for (int i = 0; i < 5000; ++i)
    ASSERT_EQ(rows[static_cast<std::size_t>(i)].Id(), "p" + std::to_string(i + 1));
  EXPECT_TRUE(rows[5000].failed);
  EXPECT_EQ(RowMessagesText(rows[5000]), "Invalid character \"1\" at position 3!");
  EXPECT_EQ(rows[5001].Id(), "last");
  // Packed on the run's thread, read on this one: the last record's counts
  // come back as it was weighed.
  const TBatchRow last = rows.Expand(rows[5001]);
  const auto* protein = std::get_if<TProtein>(&last.record);
  ASSERT_NE(protein, nullptr);
  ASSERT_EQ(protein->Count, 2);
  EXPECT_EQ(protein->AminoAcids.at(1).Code, "M");
  EXPECT_EQ(protein->AminoAcids.at(2).Code, "K");
  EXPECT_EQ(protein->AminoAcids.at(2).Count, 1);
  EXPECT_FALSE(feed.Summary().cancelled);
  EXPECT_EQ(feed.Summary().rows, 5002u);
  EXPECT_EQ(feed.Summary().failed, 1u);
  EXPECT_EQ(feed.Error(), "");
  EXPECT_EQ(feed.BytesRead(), feed.BytesTotal());
}

TEST(BatchTableFeed, CancelKeepsTheRowsWeighedAndStopsTheRest) {
  test::RecordPipe pipe;
  ASSERT_TRUE(pipe.isValid());
  TBatchFeed feed({{TBatchInput::Source::File, pipe.path()}}, Protein(), Shipped());
  feed.Start();
  TTableRows rows;
  int written = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (rows.size() == 0 && std::chrono::steady_clock::now() < deadline) {
    written = pipe.Feed();
    rows.Append(feed.Take());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(rows.size(), 0u);
  EXPECT_EQ(feed.BytesTotal(), 0u);  // a pipe has no size
  feed.Cancel();
  pipe.Close();
  TakeAll(feed, rows);
  ASSERT_TRUE(feed.Ended());
  EXPECT_TRUE(feed.Summary().cancelled);
  // The record the pipe was still filling is never weighed.
  EXPECT_LT(rows.size(), static_cast<std::size_t>(written));
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].Id(), "p" + std::to_string(i + 1));
}

TEST(BatchTableFeed, AFileThatCannotBeReadIsOneFailedRow) {
  TBatchFeed feed({{TBatchInput::Source::File, "/nonexistent/x.fa"}}, Protein(), Shipped());
  feed.Start();
  TTableRows rows;
  TakeAll(feed, rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].failed);
  EXPECT_TRUE(rows[0].unreadable);
  const std::vector<Message> messages = RowMessages(rows[0]);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Error");
  EXPECT_EQ(messages[0].text, "Cannot read \"/nonexistent/x.fa\": No such file or directory");
}

// A table that grows past the memory the process may have ends its run with
// a reason, the rows so far kept, and the program alive. The run goes on in
// a child process whose address space is limited; it takes no rows, so that
// they pile up in the feed until an allocation fails there.
TEST(BatchTableFeed, RunningOutOfMemoryStopsTheRunWithTheRowsKept) {
#ifdef PONDERON_SANITIZED
  GTEST_SKIP() << "a sanitizer's own mappings leave no room for an address-space limit";
#else
  // The address space the process has mapped, in bytes.
  const auto mappedBytes = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.starts_with("VmSize:")) return std::size_t{std::stoull(line.substr(7))} * 1024;
    return std::size_t{0};
  };
  std::string text;
  for (int i = 1; i <= 3000000; ++i) text += ">p" + std::to_string(i) + "\nA\n";
  const FastaFile file(text);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // One malloc arena, so that the run's threads map no more than their stacks.
    mallopt(M_ARENA_MAX, 1);
    const rlimit limit{mappedBytes() + (std::size_t{96} << 20), RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
    TBatchSettings settings = Protein();
    settings.threads = 1;
    TBatchFeed feed(file.Inputs(), settings, Shipped());
    feed.Start();
    while (!feed.Ended()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const TPackedRows rows = feed.Take();
    // 10: out of memory with rows kept; 11: another reason; 12: no reason.
    const std::string error = feed.Error();
    ::_exit(error == "out of memory" && !rows.rows.empty() ? 10 : !error.empty() ? 11 : 12);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 10);
#endif
}

TEST(BatchTableFeed, EndingTheFeedStopsARunningRead) {
  const FastaFile file(Proteome(100000, 400));
  const auto start = std::chrono::steady_clock::now();
  {
    TBatchFeed feed(file.Inputs(), Protein(), Shipped());
    feed.Start();
  }
  // A whole run over 40 MB takes far longer on one core than stopping does;
  // what matters is that the destructor returns at all, without a crash.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
}  // namespace ponderon
