#pragma once
// A few threads that run blocking requests. Threads start on first use, so a run
// with the fake transport starts none.
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

class HttpWorkers {
 public:
  static constexpr int kExitGraceMs = 2000;

  explicit HttpWorkers(size_t maxThreads);
  // Drops queued jobs and waits a little for running ones, which their owner has
  // cancelled; a thread still stuck after that (in a host name lookup, which cannot be
  // interrupted) is left to end by itself, so exit never hangs on a server.
  ~HttpWorkers();
  HttpWorkers(const HttpWorkers&) = delete;
  HttpWorkers& operator=(const HttpWorkers&) = delete;

  // A job may outlive this object: it must hold what it uses.
  void Submit(std::function<void()> job);

 private:
  struct Shared;
  static void Run(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_;
  std::vector<std::thread> threads_;
};

}  // namespace engine
