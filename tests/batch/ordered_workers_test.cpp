// The books' workers: results in the order the jobs were given, whatever the number of workers
// and however long each job takes; never more than the window and the batch being filled under
// way; pieces of whole results of at most 16 KiB; a result out as soon as the giver delivers,
// before it gives the next; and a failed output stops the giving.
#include "books/ordered_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

// The output's pieces, which the test thread may look at while a worker writes them; or an
// output that refuses every piece.
class WatchedOutput {
 public:
  explicit WatchedOutput(bool refuses = false) : refuses_(refuses) {}

  OrderedWorkers<int>::Output Output() {
    return [this](std::string_view piece) {
      if (refuses_) return false;
      std::lock_guard lock(mutex_);
      pieces_.emplace_back(piece);
      return true;
    };
  }

  std::vector<std::string> Pieces() {
    std::lock_guard lock(mutex_);
    return pieces_;
  }
  std::string Text() {
    std::string text;
    for (const std::string& piece : Pieces()) text += piece;
    return text;
  }
  std::size_t Lines() {
    const std::string text = Text();
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  // Waits up to ten seconds for `count` lines.
  bool WaitForLines(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Lines() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  const bool refuses_;
  std::mutex mutex_;
  std::vector<std::string> pieces_;
};

// The job's number as a line, after a pause that makes later jobs finish first now and then.
std::string Line(const int& job) {
  std::this_thread::sleep_for(std::chrono::microseconds((job * 7919) % 5 * 100));
  return std::to_string(job) + "\n";
}

std::string Lines(int count) {
  std::string lines;
  for (int job = 0; job < count; ++job) lines += std::to_string(job) + "\n";
  return lines;
}

TEST(OrderedWorkers, WriteTheResultsInTheOrderGivenWithinTheWindow) {
  constexpr std::size_t kWindow = 3;
  constexpr std::size_t kBatch = 4;
  constexpr int kJobs = 300;
  for (int workers : {1, 2, 5}) {
    WatchedOutput watched;
    OrderedWorkers<int> ordered(workers, kWindow, kBatch, Line, watched.Output());
    std::size_t most_under_way = 0;
    for (int job = 0; job < kJobs; ++job) {
      ASSERT_TRUE(ordered.Give(job)) << workers;
      const std::size_t given = static_cast<std::size_t>(job) + 1;
      most_under_way = std::max(most_under_way, given - watched.Lines());
    }
    EXPECT_TRUE(ordered.Finish()) << workers;
    EXPECT_EQ(watched.Text(), Lines(kJobs)) << workers;
    // The window's batches and the one being filled, and the batches that have left the window
    // for the one write in progress; one worker holds its results to the delivery or a full
    // piece, as a giver that never waits may.
    if (workers > 1) {
      EXPECT_LE(most_under_way, 2 * kWindow * kBatch + kBatch) << workers;
    }
  }
}

TEST(OrderedWorkers, WriteWholeResultsInPiecesOfAtMost16KiB) {
  // Results of 1000 to 9999 bytes and one of 20,000, each a line of its job's letter: a piece
  // holds whole lines, at most 16384 bytes of them, or the one longer line alone.
  const auto result = [](const int& job) {
    const std::size_t size = job == 7 ? 20000 : 1000 + static_cast<std::size_t>(job * 3371) % 9000;
    return std::string(size - 1, static_cast<char>('a' + job % 26)) + "\n";
  };
  constexpr int kJobs = 60;
  std::string expected;
  for (int job = 0; job < kJobs; ++job) expected += result(job);
  for (int workers : {1, 3}) {
    WatchedOutput watched;
    OrderedWorkers<int> ordered(workers, 4, 8, result, watched.Output());
    for (int job = 0; job < kJobs; ++job) ASSERT_TRUE(ordered.Give(job));
    EXPECT_TRUE(ordered.Finish());
    EXPECT_EQ(watched.Text(), expected) << workers;
    for (const std::string& piece : watched.Pieces()) {
      ASSERT_FALSE(piece.empty()) << workers;
      EXPECT_EQ(piece.back(), '\n') << workers;
      const bool one_line = std::count(piece.begin(), piece.end(), '\n') == 1;
      EXPECT_TRUE(piece.size() <= 16384 || one_line) << workers << ": " << piece.size();
    }
  }
}

TEST(OrderedWorkers, DeliverLetsEachResultOutBeforeTheNextJob) {
  // A book trickling in: the giver delivers before each wait for its input, and the answer to
  // one row must come before the next row is given.
  for (int workers : {1, 3}) {
    WatchedOutput watched;
    OrderedWorkers<int> ordered(workers, 4, 8, Line, watched.Output());
    for (int job = 0; job < 5; ++job) {
      ASSERT_TRUE(ordered.Give(job));
      ASSERT_TRUE(ordered.Deliver());
      ASSERT_TRUE(watched.WaitForLines(static_cast<std::size_t>(job) + 1)) << workers;
    }
    EXPECT_TRUE(ordered.Finish());
    EXPECT_EQ(watched.Text(), Lines(5)) << workers;
  }
}

TEST(OrderedWorkers, AFailedOutputStopsTheGiving) {
  for (int workers : {1, 3}) {
    WatchedOutput refusing(true);
    OrderedWorkers<int> ordered(workers, 2, 2, Line, refusing.Output());
    bool refused = false;
    // With one worker the results are written at a delivery (or once they fill a piece).
    for (int job = 0; job < 1000 && !refused; ++job) {
      refused = !ordered.Give(job) || !ordered.Deliver();
    }
    EXPECT_TRUE(refused) << workers;
    EXPECT_FALSE(ordered.Finish()) << workers;
  }
}

}  // namespace
}  // namespace vantrel
