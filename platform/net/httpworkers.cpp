/*
 * Runs submitted jobs on a small pool of threads that take them from one queue, oldest first. The
 * queue, the counters and the stop flag live in Shared, guarded by its mutex. Each thread holds
 * its own reference to Shared, so one that is detached at exit can still finish after the pool is
 * gone.
 */
#include "platform/net/httpworkers.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>

namespace engine {

struct HttpWorkers::Shared {
  explicit Shared(size_t max) : maxThreads(max < 1 ? 1 : max) {}
  const size_t maxThreads;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable ended;
  std::deque<std::function<void()>> jobs;
  size_t idle = 0;
  size_t alive = 0;
  bool stopping = false;
};

HttpWorkers::HttpWorkers(size_t maxThreads) : shared_(std::make_shared<Shared>(maxThreads)) {}

HttpWorkers::~HttpWorkers() {
  std::unique_lock lock(shared_->mutex);
  shared_->stopping = true;
  shared_->jobs.clear();
  shared_->wake.notify_all();
  const bool allEnded = shared_->ended.wait_for(lock, std::chrono::milliseconds(kExitGraceMs),
                                                [this] { return shared_->alive == 0; });
  lock.unlock();
  for (auto& t : threads_) {
    if (allEnded) t.join();
    else t.detach();
  }
}

void HttpWorkers::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) return;
    shared_->jobs.push_back(std::move(job));
    // An idle thread stays counted until it wakes and takes the lock, so idle is compared with the
    // queue length, not with zero: with one idle thread and two queued jobs, a second thread
    // starts.
    if (shared_->idle < shared_->jobs.size() && threads_.size() < shared_->maxThreads) {
      // Counted before the thread runs, so the destructor cannot miss one that is still starting.
      ++shared_->alive;
      threads_.emplace_back([shared = shared_] { Run(shared); });
    }
  }
  shared_->wake.notify_one();
}

void HttpWorkers::Run(const std::shared_ptr<Shared>& shared) {
  // A peer that closes early must fail the write, not end the process.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  std::unique_lock lock(shared->mutex);
  for (;;) {
    ++shared->idle;
    shared->wake.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
    --shared->idle;
    if (shared->stopping) break;
    std::function<void()> job = std::move(shared->jobs.front());
    shared->jobs.pop_front();
    lock.unlock();
    job();
    job = nullptr;  // what it holds goes before the next wait
    lock.lock();
  }
  --shared->alive;
  shared->ended.notify_all();
}

}  // namespace engine
