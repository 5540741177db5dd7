#pragma once
// Runs requests and hands their results to the game on the main thread, at the start
// of a frame, in the order they arrived (in lockstep: in the order they were made).
// A request that has not come in by its deadline (and a short grace) completes with
// "request timed out" at the next frame start; what its worker brings later is dropped.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/service.h"
#include "platform/net/httprequest.h"
#include "platform/net/httptransport.h"
#include "platform/net/httpworkers.h"

namespace engine {

class Engine;

class NetService : public EngineService {
 public:
  using Clock = std::chrono::steady_clock;
  // Beyond its deadline a request gets this long to come in before it is given up.
  static constexpr std::chrono::milliseconds kLateGrace{250};

  explicit NetService(Engine&) {}
  ~NetService() override;  // cancels what is still running

  void Start(std::shared_ptr<HttpRequest> request, double timeoutSeconds, size_t maxBytes,
             std::shared_ptr<HttpTransport> transport);
  void OnFrameStart() override;

  // Results that came in and wait for the next frame start (any thread may ask).
  size_t ArrivedCount() const;

 private:
  struct Arrival {
    uint64_t order;
    std::shared_ptr<HttpRequest> request;
    HttpResponse response;
  };
  struct Pending {
    std::shared_ptr<HttpRequest> request;
    Clock::time_point deadline;
  };
  // Shared with the workers, which may outlive the service.
  struct Mailbox {
    mutable std::mutex mutex;
    std::condition_variable arrivedSignal;
    std::vector<Arrival> arrived;
    std::map<uint64_t, Pending> pending;  // started and not come in yet, by order
    std::atomic<bool> cancelled{false};

    void Arrive(uint64_t order, HttpResponse response);
  };
  void GiveUpLate(std::vector<Arrival>& into, Clock::time_point now);

  std::shared_ptr<Mailbox> mail_ = std::make_shared<Mailbox>();
  uint64_t made_ = 0;         // requests started so far
  HttpWorkers workers_{4};  // last: it goes first, while the mailbox is still ours
};

}  // namespace engine
