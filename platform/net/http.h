#pragma once
// HTTP GET for game code:
//   auto req = Http::Get(url, 10);
//   co_await WaitFor(req);
//   if (req->Error().empty()) Use(req->Text());
// The request runs off the main thread and completes at a later frame start. Every
// request has a size cap; an image request also checks that the body is a PNG or JPEG.
#include <memory>
#include <string>

#include "platform/net/httprequest.h"
#include "platform/net/httptransport.h"

namespace engine {

class Http {
 public:
  static constexpr size_t kDefaultMaxBytes = 64u << 20;
  static constexpr size_t kImageMaxBytes = 4u << 20;

  static constexpr double kMaxTimeoutSeconds = 3600.0;

  // The timeout covers the whole request; 0 or less means 30 seconds, and it is at most
  // an hour.
  static std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = 30.0,
                                          size_t maxBytes = kDefaultMaxBytes);
  static std::shared_ptr<HttpRequest> GetImage(std::string url, double timeoutSeconds = 30.0,
                                               size_t maxBytes = kImageMaxBytes);

  // Null: the real network.
  static void SetTransport(std::shared_ptr<HttpTransport> transport);
  static std::shared_ptr<HttpTransport> Transport();

  // Lockstep: every request completes at the first frame start after the frame that
  // made it (that frame start waits for it, within its timeout), in the order the
  // requests were made, so a run with one seed repeats exactly. Off: a result completes
  // at the first frame start after it came in.
  static void SetLockstep(bool on);
  static bool Lockstep();
};

}  // namespace engine
