#pragma once
// Canned answers by exact URL, for tests and for runs with no network. A URL with no
// answer fails as an unreachable host would. Answers come at once, so a request
// always completes at the next frame start.
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/net/httptransport.h"

namespace engine {

class FakeHttpTransport : public HttpTransport {
 public:
  void Serve(const std::string& url, std::string body, int status = 200);
  void Fail(const std::string& url, std::string error);  // no response at all
  void SetDefaultError(std::string error);
  void Clear();

  HttpResponse Get(const std::string& url, double timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>* cancelled) override;
  bool RunsOnWorker() const override { return false; }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, HttpResponse> answers_;
  std::string defaultError_ = "cannot connect to host: no network";
};

}  // namespace engine
