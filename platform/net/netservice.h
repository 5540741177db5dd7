#pragma once
// Runs requests and hands their results to the game on the main thread, at the start
// of a frame, in the order they arrived (in lockstep: in the order they were made).
#include <condition_variable>
#include <cstdint>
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
  explicit NetService(Engine&) {}
  ~NetService() override = default;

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
  void Arrive(uint64_t order, std::shared_ptr<HttpRequest> request, HttpResponse response);

  mutable std::mutex mutex_;
  std::condition_variable arrivedSignal_;
  std::vector<Arrival> arrived_;
  uint64_t made_ = 0;         // requests started so far
  size_t outstanding_ = 0;    // started and not come in yet
  HttpWorkers workers_{4};  // last: its threads end before the members they use
};

}  // namespace engine
