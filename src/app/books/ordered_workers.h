#pragma once
// Jobs done on worker threads and their results written in the order the jobs were given, each
// as soon as the ones before it are written. A job's result is a run of whole lines; they go out
// whole, straight from the result, in pieces of at most 16 KiB (or one larger line). A result may
// be the last: nothing given after it is written, and the giving stops. The results' buffers are
// used again for later jobs, so that a worker's lines neither allocate nor fault in new pages.
//
// What is under way is bounded three times: by jobs (a window of them given and not yet written),
// by the bytes of the jobs given and not yet done (each job's size as given) and by the bytes of
// the results not yet written: those done, and those to come, reckoned from the jobs not done at
// the results' bytes a job's byte so far; so that memory stays the same whatever the jobs hold,
// and the window is as deep as that memory allows. The
// workers take the jobs from one queue, each the next one as soon as it is free, so a worker that
// the system holds up delays only its own job. With one worker there is no thread at all: each job
// is done as it is given, in the giver's thread, and its result written at once.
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

// A job's lines, one after the other, where each ends, and why it is the last, if it is.
struct WorkerResult {
  std::string text;
  std::vector<std::size_t> ends;
  std::optional<std::string> last_because;

  void Add(std::string_view line) {
    text += line;
    ends.push_back(text.size());
  }
  void Clear() {
    text.clear();
    ends.clear();
    last_because.reset();
  }
};

template <class Job>
class OrderedWorkers {
 public:
  // Fills the result it is given, which comes empty.
  using Work = std::function<void(const Job&, WorkerResult&)>;
  // Writes a piece of whole lines; false once the output cannot be written.
  using Output = std::function<bool(std::string_view)>;

  // What the window holds at most: jobs under way, bytes of the jobs given and not done, bytes of
  // the results not yet written. A job may always be given when none is under way.
  struct Window {
    std::size_t jobs;
    std::size_t job_bytes;
    std::size_t result_bytes;
  };

  // `work` runs on `workers` threads at once and must not share state between its calls.
  OrderedWorkers(int workers, Window window, Work work, Output output)
      : work_(std::move(work)),
        output_(std::move(output)),
        in_giver_(workers <= 1),
        window_(window),
        results_(std::max<std::size_t>(window.jobs, 1)) {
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

  // Waits while the window is full. False once the output could not be written or a last result
  // was written: nothing more will be.
  bool Give(Job job, std::size_t bytes) {
    if (in_giver_) {
      spare_.resize(1);
      WorkerResult& result = spare_.front();
      result.Clear();
      work_(job, result);
      WriteLines(result);
      if (result.last_because) Stop(std::move(result.last_because));
      if (KeptBytes(result) > kMostKeptBytes) result = {};
      return !stopped_;
    }
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] {
      return stopped_ || given_ == written_ ||
             (given_ - written_ < results_.size() && job_bytes_ < window_.job_bytes &&
              result_bytes_ + ResultBytesToCome() < window_.result_bytes &&
              // Until a job is done, what its results take is not known: a job a worker.
              (done_job_bytes_ > 0 || given_ - written_ < threads_.size()));
    });
    if (stopped_) return false;
    job_bytes_ += bytes;
    queue_.push_back({given_++, std::move(job), bytes});
    job_ready_.notify_one();
    return true;
  }

  // Waits until every job given is written (or skipped after a last one) and the workers have
  // stopped. False when the output could not be written.
  bool Finish() {
    if (!in_giver_) {
      {
        std::lock_guard lock(mutex_);
        closing_ = true;
      }
      job_ready_.notify_all();
      threads_.clear();  // joins them
    }
    return !failed_output_;
  }

  // Why the last result was the last, once Finish() has returned.
  const std::optional<std::string>& LastBecause() const { return last_because_; }

 private:
  static constexpr std::size_t kPieceSize = 16 * 1024;
  // Buffers larger than this are the system's pages (M_MMAP_THRESHOLD): given back, not kept.
  static constexpr std::size_t kMostKeptBytes = 256 * 1024;

  struct Queued {
    uint64_t number;
    Job job;
    std::size_t bytes;
  };

  void RunWorker() {
    for (;;) {
      std::unique_lock lock(mutex_);
      job_ready_.wait(lock, [this] { return !queue_.empty() || closing_; });
      if (queue_.empty()) return;
      Queued queued = std::move(queue_.front());
      queue_.pop_front();
      if (stopped_) {
        // Given after a last result: never written.
        job_bytes_ -= queued.bytes;
        continue;
      }
      WorkerResult result;
      if (!spare_.empty()) {
        result = std::move(spare_.back());
        spare_.pop_back();
        spare_bytes_ -= KeptBytes(result);
      }
      lock.unlock();
      work_(queued.job, result);
      queued.job = {};
      lock.lock();
      result_bytes_ += result.text.size();
      job_bytes_ -= queued.bytes;
      done_job_bytes_ += queued.bytes;
      done_result_bytes_ += result.text.size();
      results_[queued.number % results_.size()] = std::move(result);
      WriteReady(lock);
    }
  }

  // The results that follow the last one written are taken out of the window and written in
  // pieces by one thread at a time, without holding the lock, while the others go back to work;
  // their bytes leave the window once written.
  void WriteReady(std::unique_lock<std::mutex>& lock) {
    if (writing_) return;
    writing_ = true;
    while (!stopped_ && Next()) {
      while (std::optional<WorkerResult>& next = Next()) {
        writing_results_.push_back(std::move(*next));
        next.reset();
        ++written_;
        if (std::optional<std::string>& last = writing_results_.back().last_because) {
          last_because_ = std::move(last);
          stopped_ = true;
          break;
        }
      }
      room_.notify_all();
      lock.unlock();
      std::size_t bytes = 0;
      for (WorkerResult& result : writing_results_) {
        WriteLines(result);
        bytes += result.text.size();
        result.Clear();
      }
      lock.lock();
      result_bytes_ -= bytes;
      // Kept while they hold no more than twice the window's bytes of results; the others are
      // freed. Freed, they would stay in the heap of the worker that made them, while the next
      // job's worker fills a new one in its own.
      for (WorkerResult& result : writing_results_) {
        const std::size_t kept = KeptBytes(result);
        if (kept <= kMostKeptBytes && spare_bytes_ + kept <= 2 * window_.result_bytes) {
          spare_bytes_ += kept;
          spare_.push_back(std::move(result));
        }
      }
      writing_results_.clear();
      if (failed_output_) stopped_ = true;
      room_.notify_all();
    }
    writing_ = false;
  }

  // The memory an emptied result keeps.
  static std::size_t KeptBytes(const WorkerResult& result) {
    return result.text.capacity() + result.ends.capacity() * sizeof(std::size_t);
  }

  // The result's lines, a piece at a time: whole lines, as many as fit.
  void WriteLines(const WorkerResult& result) {
    const std::string_view text = result.text;
    std::size_t start = 0;
    for (std::size_t taken = 0; taken < result.ends.size() && !failed_output_;) {
      std::size_t end = result.ends[taken++];
      while (taken < result.ends.size() && result.ends[taken] - start <= kPieceSize) {
        end = result.ends[taken++];
      }
      if (end > start) failed_output_ = !output_(text.substr(start, end - start));
      start = end;
    }
    if (failed_output_) stopped_ = true;
  }

  void Stop(std::optional<std::string> because) {
    last_because_ = std::move(because);
    stopped_ = true;
  }

  // The results' bytes that the jobs not yet done will make, as the jobs done so far made them.
  std::size_t ResultBytesToCome() const {
    if (done_job_bytes_ == 0) return 0;
    return static_cast<std::size_t>(static_cast<double>(job_bytes_) *
                                    static_cast<double>(done_result_bytes_) /
                                    static_cast<double>(done_job_bytes_));
  }

  std::optional<WorkerResult>& Next() { return results_[written_ % results_.size()]; }

  const Work work_;
  const Output output_;
  const bool in_giver_;  // one worker: the jobs are done by the giver, as they are given
  const Window window_;
  std::mutex mutex_;
  std::condition_variable job_ready_;  // a job was queued, or no more will be
  std::condition_variable room_;       // a result was written, or nothing more will be
  std::deque<Queued> queue_;
  std::vector<std::optional<WorkerResult>> results_;  // by job number modulo the window
  std::vector<WorkerResult> spare_;                   // emptied, their buffers kept
  std::size_t spare_bytes_ = 0;                       // that the spares keep
  uint64_t given_ = 0;
  uint64_t written_ = 0;
  std::size_t job_bytes_ = 0;     // of the jobs given and not yet done
  std::size_t result_bytes_ = 0;  // of the results done and not yet written
  // Of all the jobs done so far and of their results.
  std::size_t done_job_bytes_ = 0;
  std::size_t done_result_bytes_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  // Set under the lock with workers; once set, nothing more is written.
  std::atomic<bool> stopped_ = false;
  std::optional<std::string> last_because_;
  // Touched only by the thread that writes (the giver, with one worker).
  std::vector<WorkerResult> writing_results_;
  bool failed_output_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace vantrel
