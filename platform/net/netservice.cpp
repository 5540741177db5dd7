#include "platform/net/netservice.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/net/parsedurl.h"

namespace engine {

std::shared_ptr<HttpRequest> NetService::Start(std::string url, double timeoutSeconds,
                                               std::shared_ptr<HttpTransport> transport) {
  auto request = std::make_shared<HttpRequest>(url);
  if (!transport->RunsOnWorker()) {
    Arrive(request, transport->Get(url, timeoutSeconds));
    return request;
  }
  workers_.Submit([this, request, transport = std::move(transport), url = std::move(url), timeoutSeconds] {
    HttpResponse response;
    try {
      response = transport->Get(url, timeoutSeconds);
    } catch (const std::exception&) {
      response = HttpResponse{0, {}, "request failed"};
    }
    Arrive(request, std::move(response));
  });
  return request;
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
