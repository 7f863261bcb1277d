// The books' workers: results in the order the jobs were given, whatever the number of workers
// and however long each job takes; never more under way than the window of jobs or of bytes
// allows; pieces of whole lines of at most 16 KiB; a result out as soon as it is done, before the
// next job is given; a last result, and a failed output, stop the giving.
#include "books/ordered_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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

constexpr std::size_t kWide = std::size_t{1} << 30;

// The job's number as a line, after a pause that makes later jobs finish first now and then.
void Line(const int& job, WorkerResult& result) {
  std::this_thread::sleep_for(std::chrono::microseconds((job * 7919) % 5 * 100));
  result.Add(std::to_string(job) + "\n");
}

std::string Lines(int count) {
  std::string lines;
  for (int job = 0; job < count; ++job) lines += std::to_string(job) + "\n";
  return lines;
}

TEST(OrderedWorkers, WriteTheResultsInTheOrderGivenWithinTheWindow) {
  constexpr int kJobs = 300;
  for (int workers : {1, 2, 5}) {
    WatchedOutput watched;
    OrderedWorkers<int> ordered(workers, {3, kWide, kWide}, Line, watched.Output());
    std::size_t most_under_way = 0;
    for (int job = 0; job < kJobs; ++job) {
      ASSERT_TRUE(ordered.Give(job, 100)) << workers;
      const std::size_t given = static_cast<std::size_t>(job) + 1;
      most_under_way = std::max(most_under_way, given - watched.Lines());
    }
    EXPECT_TRUE(ordered.Finish()) << workers;
    EXPECT_EQ(watched.Text(), Lines(kJobs)) << workers;
    // The window's 3 jobs, and those that have left it for the one write in progress.
    EXPECT_LE(most_under_way, 2 * std::size_t{3}) << workers;
  }
}

TEST(OrderedWorkers, GiveJobsWhileFewerBytesThanTheWindowAreNotDone) {
  // Jobs of 100 bytes are given while fewer than 250 bytes of jobs are not done: 3 at most,
  // whatever the results waiting (the window of jobs is wide here).
  constexpr int kJobs = 300;
  for (int workers : {2, 5}) {
    std::atomic<int> done = 0;
    const auto counted = [&done](const int& job, WorkerResult& result) {
      Line(job, result);
      ++done;
    };
    WatchedOutput watched;
    OrderedWorkers<int> ordered(workers, {100, 250, kWide}, counted, watched.Output());
    int most_not_done = 0;
    for (int job = 0; job < kJobs; ++job) {
      ASSERT_TRUE(ordered.Give(job, 100)) << workers;
      most_not_done = std::max(most_not_done, job + 1 - done);
    }
    EXPECT_TRUE(ordered.Finish()) << workers;
    EXPECT_EQ(watched.Text(), Lines(kJobs)) << workers;
    EXPECT_LE(most_not_done, 3) << workers;
  }
}

TEST(OrderedWorkers, WriteWholeLinesInPiecesOfAtMost16KiB) {
  // Results of three lines of 1000 to 9999 bytes and one of 20,000, each of its job's letter: a
  // piece holds whole lines, at most 16384 bytes of them, or the one longer line alone.
  const auto result = [](const int& job, WorkerResult& lines) {
    for (int line = 0; line < 3; ++line) {
      const int at = job * 3 + line;
      const std::size_t size = at == 7 ? 20000 : 1000 + static_cast<std::size_t>(at * 3371) % 9000;
      lines.Add(std::string(size - 1, static_cast<char>('a' + at % 26)) + "\n");
    }
  };
  constexpr int kJobs = 20;
  std::string expected;
  for (int job = 0; job < kJobs; ++job) {
    WorkerResult lines;
    result(job, lines);
    expected += lines.text;
  }
  for (int workers : {1, 3}) {
    WatchedOutput watched;
    OrderedWorkers<int> ordered(workers, {4, kWide, kWide}, result, watched.Output());
    for (int job = 0; job < kJobs; ++job) ASSERT_TRUE(ordered.Give(job, 1));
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

TEST(OrderedWorkers, EachResultGoesOutBeforeTheNextJob) {
  // A book trickling in: the answer to one row must come before the next row is given.
  for (int workers : {1, 3}) {
    WatchedOutput watched;
    OrderedWorkers<int> ordered(workers, {4, kWide, kWide}, Line, watched.Output());
    for (int job = 0; job < 5; ++job) {
      ASSERT_TRUE(ordered.Give(job, 1));
      ASSERT_TRUE(watched.WaitForLines(static_cast<std::size_t>(job) + 1)) << workers;
    }
    EXPECT_TRUE(ordered.Finish());
    EXPECT_EQ(watched.Text(), Lines(5)) << workers;
  }
}

TEST(OrderedWorkers, ALastResultEndsTheOutput) {
  // Job 40 is the last: its line is written, then nothing more of what was given.
  const auto result = [](const int& job, WorkerResult& lines) {
    Line(job, lines);
    if (job == 40) lines.last_because = "forty";
  };
  for (int workers : {1, 3}) {
    WatchedOutput watched;
    OrderedWorkers<int> ordered(workers, {8, kWide, kWide}, result, watched.Output());
    int given = 0;
    while (given < 1000 && ordered.Give(given, 1)) ++given;
    EXPECT_TRUE(ordered.Finish()) << workers;
    EXPECT_EQ(watched.Text(), Lines(41)) << workers;
    EXPECT_EQ(ordered.LastBecause(), "forty") << workers;
    EXPECT_LT(given, 1000) << workers;
  }
}

TEST(OrderedWorkers, AFailedOutputStopsTheGiving) {
  for (int workers : {1, 3}) {
    WatchedOutput refusing(true);
    OrderedWorkers<int> ordered(workers, {2, kWide, kWide}, Line, refusing.Output());
    bool refused = false;
    for (int job = 0; job < 1000 && !refused; ++job) refused = !ordered.Give(job, 1);
    EXPECT_TRUE(refused) << workers;
    EXPECT_FALSE(ordered.Finish()) << workers;
  }
}

}  // namespace
}  // namespace vantrel
