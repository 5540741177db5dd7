#pragma once
// The network through cpp-httplib: http, and https when the library has TLS.
// Redirects are followed; a body larger than the caller's cap is refused as soon as
// it grows past it.
#include "platform/net/httptransport.h"

namespace engine {

class HttplibTransport : public HttpTransport {
 public:
  static bool SupportsHttps();
  HttpResponse Get(const std::string& url, double timeoutSeconds, size_t maxBytes) override;
};

}  // namespace engine
