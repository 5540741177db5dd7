#pragma once
// HTTP GET for game code:
//   auto req = Http::Get(url, 10);
//   co_await WaitFor(req);
//   if (req->Error().empty()) Use(req->Text());
// The request runs off the main thread and completes at a later frame start.
#include <memory>
#include <string>

#include "platform/net/httprequest.h"
#include "platform/net/httptransport.h"

namespace engine {

class Http {
 public:
  // A timeout of 0 or less means 30 seconds.
  static std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = 30.0);

  // Null: the real network.
  static void SetTransport(std::shared_ptr<HttpTransport> transport);
  static std::shared_ptr<HttpTransport> Transport();
};

}  // namespace engine
