#pragma once
// A few threads that run blocking requests. Threads start on first use, so a run
// with the fake transport starts none.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpWorkers {
 public:
  explicit HttpWorkers(size_t maxThreads) : maxThreads_(maxThreads < 1 ? 1 : maxThreads) {}
  ~HttpWorkers();  // lets running jobs end; queued ones are dropped
  HttpWorkers(const HttpWorkers&) = delete;
  HttpWorkers& operator=(const HttpWorkers&) = delete;

  void Submit(std::function<void()> job);

 private:
  void Run();

  const size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace engine
