#include "platform/net/netservice.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/net/http.h"
#include "platform/net/parsedurl.h"

namespace engine {

void NetService::Start(std::shared_ptr<HttpRequest> request, double timeoutSeconds, size_t maxBytes,
                       std::shared_ptr<HttpTransport> transport) {
  uint64_t order;
  {
    std::lock_guard lock(mutex_);
    order = made_++;
    ++outstanding_;
  }
  if (!transport->RunsOnWorker()) {
    Arrive(order, request, transport->Get(request->Url(), timeoutSeconds, maxBytes));
    return;
  }
  workers_.Submit([this, order, request, transport = std::move(transport), timeoutSeconds, maxBytes] {
    HttpResponse response;
    try {
      response = transport->Get(request->Url(), timeoutSeconds, maxBytes);
    } catch (const std::exception&) {
      response = HttpResponse{0, {}, "request failed"};
    }
    Arrive(order, request, std::move(response));
  });
}

void NetService::Arrive(uint64_t order, std::shared_ptr<HttpRequest> request, HttpResponse response) {
  {
    std::lock_guard lock(mutex_);
    arrived_.push_back({order, std::move(request), std::move(response)});
    --outstanding_;
  }
  arrivedSignal_.notify_all();
}

size_t NetService::ArrivedCount() const {
  std::lock_guard lock(mutex_);
  return arrived_.size();
}

void NetService::OnFrameStart() {
  std::vector<Arrival> batch;
  const bool lockstep = Http::Lockstep();
  {
    std::unique_lock lock(mutex_);
    // Only this thread starts requests, so none is added while it waits; each one ends
    // within its own timeout.
    if (lockstep) arrivedSignal_.wait(lock, [this] { return outstanding_ == 0; });
    batch.swap(arrived_);
  }
  if (lockstep)
    std::sort(batch.begin(), batch.end(), [](const Arrival& a, const Arrival& b) { return a.order < b.order; });
  // Callbacks may start requests; those arrive for a later frame.
  for (auto& a : batch) {
    a.request->Complete(std::move(a.response));
    if (a.request->Error().empty()) continue;
    auto url = ParsedUrl::Parse(a.request->Url());
    Debug::Log("HTTP GET " + (url ? url->ForLog() : std::string("(malformed URL)")) + " failed: " +
               a.request->Error());
  }
}

}  // namespace engine
