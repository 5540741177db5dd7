#pragma once
// The network through cpp-httplib: http, and https when the library has TLS.
// Redirects are followed; a body larger than 64 MiB is refused.
#include "platform/net/httptransport.h"

namespace engine {

class HttplibTransport : public HttpTransport {
 public:
  static bool SupportsHttps();
  HttpResponse Get(const std::string& url, double timeoutSeconds) override;
};

}  // namespace engine
