#pragma once
// The network over our own sockets: http, and https with the system's trusted
// certificates (or only those of one PEM file). One deadline covers the whole request
// (connect, redirects, headers and body) and is checked as bytes arrive; header lines
// and the body are capped; a redirect is followed only to the same scheme, host and port.
#include <memory>
#include <string>

#include "platform/net/httptransport.h"
#include "platform/net/tlstrust.h"

namespace engine {

class SocketHttpTransport : public HttpTransport {
 public:
  static constexpr int kMaxRedirects = 5;

  SocketHttpTransport() : trust_(TlsTrust::System()) {}
  // https trusts only the certificates of `caFile`.
  explicit SocketHttpTransport(const std::string& caFile) : trust_(TlsTrust::FromFile(caFile)) {}

  static bool SupportsHttps();
  HttpResponse Get(const std::string& url, double timeoutSeconds, size_t maxBytes,
                   const std::atomic<bool>* cancelled) override;

 private:
  std::shared_ptr<const TlsTrust> trust_;
};

}  // namespace engine
