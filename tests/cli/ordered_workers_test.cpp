// The loan book's workers: results in the order the jobs were given, whatever the number of
// workers and however long each job takes; never more than the window and the batch being
// filled under way; a result out as soon as the giver delivers, before it gives the next; and a
// failed output stops the giving.
#include "batch/ordered_workers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

namespace vantrel {
namespace {

// An output that the test thread may look at while a worker writes to it, or one that refuses
// every write.
class WatchedOutput : public std::streambuf {
 public:
  explicit WatchedOutput(bool refuses = false) : refuses_(refuses) {}

  std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }
  std::size_t Lines() {
    std::lock_guard lock(mutex_);
    std::size_t lines = 0;
    for (char c : text_) lines += c == '\n';
    return lines;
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

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (refuses_) return 0;
    std::lock_guard lock(mutex_);
    text_.append(bytes, static_cast<std::size_t>(count));
    return count;
  }
  int_type overflow(int_type c) override {
    if (refuses_ || traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  const bool refuses_;
  std::mutex mutex_;
  std::string text_;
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
    std::ostream out(&watched);
    OrderedWorkers<int> ordered(workers, kWindow, kBatch, Line, out);
    std::size_t most_under_way = 0;
    for (int job = 0; job < kJobs; ++job) {
      ASSERT_TRUE(ordered.Give(job)) << workers;
      const std::size_t given = static_cast<std::size_t>(job) + 1;
      most_under_way = std::max(most_under_way, given - watched.Lines());
    }
    EXPECT_TRUE(ordered.Finish()) << workers;
    EXPECT_EQ(watched.Text(), Lines(kJobs)) << workers;
    // The window's batches and the one being filled, and the batches that have left the window
    // for the one write in progress; one worker holds its results to the delivery (or 64 kB),
    // as a giver that never waits may.
    if (workers > 1) {
      EXPECT_LE(most_under_way, 2 * kWindow * kBatch + kBatch) << workers;
    }
  }
}

TEST(OrderedWorkers, DeliverLetsEachResultOutBeforeTheNextJob) {
  // A book trickling in: the giver delivers before each wait for its input, and the answer to
  // one row must come before the next row is given.
  for (int workers : {1, 3}) {
    WatchedOutput watched;
    std::ostream out(&watched);
    OrderedWorkers<int> ordered(workers, 4, 8, Line, out);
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
    std::ostream out(&refusing);
    OrderedWorkers<int> ordered(workers, 2, 2, Line, out);
    bool refused = false;
    // With one worker the results are written at a delivery (or after 64 kB).
    for (int job = 0; job < 1000 && !refused; ++job)
      refused = !ordered.Give(job) || !ordered.Deliver();
    EXPECT_TRUE(refused) << workers;
    EXPECT_FALSE(ordered.Finish()) << workers;
  }
}

}  // namespace
}  // namespace vantrel
