#pragma once
// Jobs done on worker threads and their results written in the order the jobs were given, each
// as soon as the ones before it are written; a bounded number of jobs is under way at a time.
//
// Jobs go to the workers in batches, so that a job costs no hand-off between threads of its
// own: a batch goes when it is full, or when the giver is about to wait for its input
// (Deliver). With one worker there is no thread at all: each job is done as it is given, in the
// giver's thread, and its result goes out with the others at the next Deliver.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantrel {

template <class Job>
class OrderedWorkers {
 public:
  using Work = std::function<std::string(const Job&)>;

  // `work` runs on `workers` threads at once and must not share state between its calls. A batch
  // holds up to `batch_size` jobs; beside the one being filled, at most `window` batches are
  // handed over and not yet written.
  OrderedWorkers(int workers, std::size_t window, std::size_t batch_size, Work work,
                 std::ostream& out)
      : work_(std::move(work)),
        out_(out),
        batch_size_(std::max<std::size_t>(batch_size, 1)),
        results_(std::max<std::size_t>(window, 1)) {
    if (workers <= 1) return;
    try {
      for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { RunWorker(); });
    } catch (...) {
      // A thread the system refused (std::system_error): the ones started must stop before the
      // failure goes on, or their destructors would wait for them forever.
      Finish();
      throw;
    }
  }

  ~OrderedWorkers() { Finish(); }
  OrderedWorkers(const OrderedWorkers&) = delete;
  OrderedWorkers& operator=(const OrderedWorkers&) = delete;

  // Waits while the limit of jobs is under way. False once the output could not be written.
  bool Give(Job job) {
    if (threads_.empty()) {
      if (failed_) return false;
      done_ += work_(job);
      // Results pile up only until the giver waits for more input, or to this much.
      if (done_.size() >= kHeldBytes) WriteDone();
      return !failed_;
    }
    filling_.push_back(std::move(job));
    if (filling_.size() == batch_size_) return Hand();
    std::lock_guard lock(mutex_);
    return !failed_;
  }

  // The jobs given so far go to work, and their results out as soon as they are done: for a
  // giver that may now wait for its input. False once the output could not be written.
  bool Deliver() {
    if (threads_.empty()) {
      WriteDone();
      return !failed_;
    }
    if (!filling_.empty()) return Hand();
    std::lock_guard lock(mutex_);
    return !failed_;
  }

  // Waits until every job given is written and the workers have stopped. False when the output
  // could not be written.
  bool Finish() {
    Deliver();
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    job_ready_.notify_all();
    threads_.clear();  // joins them
    std::lock_guard lock(mutex_);
    return !failed_;
  }

 private:
  static constexpr std::size_t kHeldBytes = 64 * 1024;

  // Queues the batch being filled, once a place in the window is free.
  bool Hand() {
    std::vector<Job> batch = std::move(filling_);
    filling_.clear();
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return given_ - written_ < results_.size() || failed_; });
    if (failed_) return false;
    queue_.emplace_back(given_++, std::move(batch));
    job_ready_.notify_one();
    return true;
  }

  // Without threads: the results done so far, in one write.
  void WriteDone() {
    if (done_.empty() || failed_) return;
    out_ << done_;
    out_.flush();
    done_.clear();
    failed_ = !out_;
  }

  void RunWorker() {
    for (;;) {
      std::unique_lock lock(mutex_);
      job_ready_.wait(lock, [this] { return !queue_.empty() || closing_; });
      if (queue_.empty()) return;
      auto [number, batch] = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      std::string result;
      for (const Job& job : batch) result += work_(job);
      lock.lock();
      results_[number % results_.size()] = std::move(result);
      WriteReady(lock);
    }
  }

  // The results that follow the last one written go out together; one thread writes at a time,
  // without holding the lock, and the others go back to work.
  void WriteReady(std::unique_lock<std::mutex>& lock) {
    if (writing_) return;
    writing_ = true;
    std::string ready;
    while (Next()) {
      ready.clear();
      while (std::optional<std::string>& next = Next()) {
        ready += *next;
        next.reset();
        ++written_;
      }
      room_.notify_all();
      lock.unlock();
      if (!failed_output_) {
        out_ << ready;
        out_.flush();
        failed_output_ = !out_;
      }
      lock.lock();
      if (failed_output_ && !failed_) {
        failed_ = true;
        room_.notify_all();
      }
    }
    writing_ = false;
  }

  std::optional<std::string>& Next() { return results_[written_ % results_.size()]; }

  const Work work_;
  std::ostream& out_;
  const std::size_t batch_size_;
  std::vector<Job> filling_;  // the batch being given, the giver's own
  std::string done_;          // without threads: results not yet written
  std::mutex mutex_;
  std::condition_variable job_ready_;  // a batch was queued, or no more will be
  std::condition_variable room_;       // a batch was written, or the output failed
  std::deque<std::pair<uint64_t, std::vector<Job>>> queue_;
  std::vector<std::optional<std::string>> results_;  // by batch number modulo the window
  uint64_t given_ = 0;                               // batches
  uint64_t written_ = 0;
  bool writing_ = false;
  bool failed_output_ = false;  // touched only by the thread that writes
  bool failed_ = false;
  bool closing_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace vantrel
