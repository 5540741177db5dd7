#include "platform/net/netservice.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/net/parsedurl.h"

namespace engine {

void NetService::Start(std::shared_ptr<HttpRequest> request, double timeoutSeconds, size_t maxBytes,
                       std::shared_ptr<HttpTransport> transport) {
  if (!transport->RunsOnWorker()) {
    Arrive(request, transport->Get(request->Url(), timeoutSeconds, maxBytes));
    return;
  }
  workers_.Submit([this, request, transport = std::move(transport), timeoutSeconds, maxBytes] {
    HttpResponse response;
    try {
      response = transport->Get(request->Url(), timeoutSeconds, maxBytes);
    } catch (const std::exception&) {
      response = HttpResponse{0, {}, "request failed"};
    }
    Arrive(request, std::move(response));
  });
}

void NetService::Arrive(std::shared_ptr<HttpRequest> request, HttpResponse response) {
  std::lock_guard lock(mutex_);
  arrived_.push_back({std::move(request), std::move(response)});
}

size_t NetService::ArrivedCount() const {
  std::lock_guard lock(mutex_);
  return arrived_.size();
}

void NetService::OnFrameStart() {
  std::vector<Arrival> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(arrived_);
  }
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
