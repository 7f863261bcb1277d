#pragma once
// Jobs done on worker threads and their results written in the order the jobs were given, each
// as soon as the ones before it are written; a bounded number of jobs is under way at a time.
// Results go out whole, a few at a time in a piece of at most 16 KiB (or one larger result).
//
// Jobs go to the workers in batches, so that a job costs no hand-off between threads of its
// own: a batch goes when it is full, or when the giver is about to wait for its input
// (Deliver). With one worker there is no thread at all: each job is done as it is given, in the
// giver's thread, and its result goes out with the others at the next Deliver (or once they
// fill a piece).
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vantrel {

template <class Job>
class OrderedWorkers {
 public:
  using Work = std::function<std::string(const Job&)>;
  // Writes a piece of whole results; false once the output cannot be written.
  using Output = std::function<bool(std::string_view)>;

  // `work` runs on `workers` threads at once and must not share state between its calls. A batch
  // holds up to `batch_size` jobs; beside the one being filled, at most `window` batches are
  // handed over and not yet written.
  OrderedWorkers(int workers, std::size_t window, std::size_t batch_size, Work work, Output output)
      : work_(std::move(work)),
        output_(std::move(output)),
        in_giver_(workers <= 1),
        batch_size_(std::max<std::size_t>(batch_size, 1)),
        results_(std::max<std::size_t>(window, 1)) {
    if (in_giver_) return;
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

  // Waits while the window is full. False once the output could not be written.
  bool Give(Job job) {
    if (in_giver_) {
      const std::string result = work_(job);
      if (!Fits(result.size())) WritePiece();
      if (!failed_output_) piece_ += result;
      return !failed_output_;
    }
    filling_.push_back(std::move(job));
    if (filling_.size() == batch_size_) return Hand();
    return !failed_;
  }

  // The jobs given so far go to work, and their results out as soon as they are done: for a
  // giver that may now wait for its input. False once the output could not be written.
  bool Deliver() {
    if (in_giver_) return WritePiece();
    if (!filling_.empty()) return Hand();
    return !failed_;
  }

  // Waits until every job given is written and the workers have stopped. False when the output
  // could not be written.
  bool Finish() {
    if (in_giver_) return WritePiece();
    if (!filling_.empty()) Hand();
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    job_ready_.notify_all();
    threads_.clear();  // joins them
    return !failed_;
  }

 private:
  static constexpr std::size_t kPieceSize = 16 * 1024;

  // The results of a batch, one after the other, where each ends, and how many of them are
  // already in a piece.
  struct Done {
    std::string text;
    std::vector<std::size_t> ends;
    std::size_t taken = 0;
  };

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

  void RunWorker() {
    for (;;) {
      std::unique_lock lock(mutex_);
      job_ready_.wait(lock, [this] { return !queue_.empty() || closing_; });
      if (queue_.empty()) return;
      auto [number, batch] = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      Done done;
      done.ends.reserve(batch.size());
      for (const Job& job : batch) {
        done.text += work_(job);
        done.ends.push_back(done.text.size());
      }
      lock.lock();
      results_[number % results_.size()] = std::move(done);
      WriteReady(lock);
    }
  }

  // The results that follow the last one written go out in pieces; one thread writes at a time,
  // without holding the lock, and the others go back to work.
  void WriteReady(std::unique_lock<std::mutex>& lock) {
    if (writing_) return;
    writing_ = true;
    while (Next()) {
      while (std::optional<Done>& next = Next()) {
        if (!Gather(*next)) break;
        next.reset();
        ++written_;
      }
      room_.notify_all();
      lock.unlock();
      WritePiece();
      lock.lock();
      if (failed_output_ && !failed_) {
        failed_ = true;
        room_.notify_all();
      }
    }
    writing_ = false;
  }

  // Adds the batch's results to the piece while they fit. False when some are left over.
  bool Gather(Done& done) {
    for (; done.taken < done.ends.size(); ++done.taken) {
      const std::size_t start = done.taken == 0 ? 0 : done.ends[done.taken - 1];
      const std::size_t size = done.ends[done.taken] - start;
      if (!Fits(size)) return false;
      piece_.append(done.text, start, size);
    }
    return true;
  }

  bool Fits(std::size_t size) const { return piece_.empty() || piece_.size() + size <= kPieceSize; }

  // The piece goes out, unless an earlier one could not. False once one could not.
  bool WritePiece() {
    if (!piece_.empty() && !failed_output_) failed_output_ = !output_(piece_);
    piece_.clear();
    return !failed_output_;
  }

  std::optional<Done>& Next() { return results_[written_ % results_.size()]; }

  const Work work_;
  const Output output_;
  const bool in_giver_;  // one worker: the jobs are done by the giver, as they are given
  const std::size_t batch_size_;
  std::vector<Job> filling_;  // the batch being given, the giver's own
  std::mutex mutex_;
  std::condition_variable job_ready_;  // a batch was queued, or no more will be
  std::condition_variable room_;       // a batch was written, or the output failed
  std::deque<std::pair<uint64_t, std::vector<Job>>> queue_;
  std::vector<std::optional<Done>> results_;  // by batch number modulo the window
  uint64_t given_ = 0;                        // batches
  uint64_t written_ = 0;
  bool writing_ = false;
  // Touched only by the thread that writes (the giver, with one worker).
  std::string piece_;
  bool failed_output_ = false;
  std::atomic<bool> failed_ = false;  // set under the lock; the giver looks without it
  bool closing_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace vantrel
