#pragma once
// How requests reach the network: the real one, or a fake for tests and offline runs.
#include <cstddef>
#include <string>

#include "platform/net/httpresponse.h"

namespace engine {

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Runs one GET to the end; may block, and then runs on a worker thread. A body
  // longer than `maxBytes` ends the transfer with the error "response too large".
  virtual HttpResponse Get(const std::string& url, double timeoutSeconds, size_t maxBytes) = 0;
  // False for transports that answer at once: no thread, the same frame every run.
  virtual bool RunsOnWorker() const { return true; }
};

}  // namespace engine
