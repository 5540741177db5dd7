#pragma once
// The network over our own sockets: http, and https with the system's trusted
// certificates. One deadline covers the whole request (connect, redirects, headers and
// body) and is checked as bytes arrive; header lines and the body are capped; a
// redirect is followed only to the same scheme, host and port.
#include "platform/net/httptransport.h"

namespace engine {

class SocketHttpTransport : public HttpTransport {
 public:
  static constexpr int kMaxRedirects = 5;

  static bool SupportsHttps();
  HttpResponse Get(const std::string& url, double timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>* cancelled) override;
};

}  // namespace engine
