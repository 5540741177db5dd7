/*
 * Answers each GET from a map keyed by the exact URL, or with the default error if the URL has no
 * entry. One mutex covers the map and that error, and answers are copied out under it, so one
 * entry serves repeated requests.
 */
#include "platform/net/fakehttptransport.h"

namespace engine {

void FakeHttpTransport::Serve(const std::string& url, std::string body, int status) {
  std::lock_guard lock(mutex_);
  answers_[url] = HttpResponse{status, std::move(body), {}};
}

void FakeHttpTransport::Fail(const std::string& url, std::string error) {
  std::lock_guard lock(mutex_);
  answers_[url] = HttpResponse{0, {}, std::move(error)};
}

void FakeHttpTransport::SetDefaultError(std::string error) {
  std::lock_guard lock(mutex_);
  defaultError_ = std::move(error);
}

void FakeHttpTransport::Clear() {
  std::lock_guard lock(mutex_);
  answers_.clear();
}

HttpResponse FakeHttpTransport::Get(const std::string& url, double /*timeoutSeconds*/, size_t maxBytes,
                                    const std::atomic<bool>* /*cancelled*/) {
  std::lock_guard lock(mutex_);
  auto it = answers_.find(url);
  if (it != answers_.end()) {
    // A body of exactly maxBytes passes; a longer one loses its status too.
    if (it->second.body.size() > maxBytes) return HttpResponse{0, {}, kResponseTooLarge};
    return it->second;
  }
  return HttpResponse{0, {}, defaultError_};
}

}  // namespace engine
