#pragma once
// Jobs done on worker threads and their results written in the order the jobs were given, each
// as soon as the ones before it are written; a bounded number of jobs is under way at a time.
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

  // `work` runs on `workers` threads at once and must not share state between its calls.
  OrderedWorkers(int workers, std::size_t under_way_limit, Work work, std::ostream& out)
      : work_(std::move(work)), out_(out), results_(under_way_limit) {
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
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return given_ - written_ < results_.size() || failed_; });
    if (failed_) return false;
    queue_.emplace_back(given_++, std::move(job));
    job_ready_.notify_one();
    return true;
  }

  // Waits until every job given is written and the workers have stopped. False when the output
  // could not be written.
  bool Finish() {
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
  void RunWorker() {
    for (;;) {
      std::unique_lock lock(mutex_);
      job_ready_.wait(lock, [this] { return !queue_.empty() || closing_; });
      if (queue_.empty()) return;
      auto [number, job] = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      std::string result = work_(job);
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
  std::mutex mutex_;
  std::condition_variable job_ready_;  // a job was queued, or no more will be
  std::condition_variable room_;       // a job was written, or the output failed
  std::deque<std::pair<uint64_t, Job>> queue_;
  std::vector<std::optional<std::string>> results_;  // by job number modulo the limit
  uint64_t given_ = 0;
  uint64_t written_ = 0;
  bool writing_ = false;
  bool failed_output_ = false;  // touched only by the thread that writes
  bool failed_ = false;
  bool closing_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace vantrel
