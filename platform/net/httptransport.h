#pragma once
// How requests reach the network: the real one, or a fake for tests and offline runs.
#include <atomic>
#include <cstddef>
#include <string>

#include "platform/net/httpresponse.h"

namespace engine {

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Runs one GET to the end, within `timeoutSeconds` in all; may block, and then runs
  // on a worker thread. A body longer than `maxBytes` ends the transfer with the error
  // "response too large". Once `cancelled` (may be null) turns true the transfer ends
  // soon with the error "request canceled".
  virtual HttpResponse Get(const std::string& url, double timeoutSeconds, size_t maxBytes,
                           const std::atomic<bool>* cancelled) = 0;
  // False for transports that answer at once: no thread, the same frame every run.
  virtual bool RunsOnWorker() const { return true; }
};

}  // namespace engine
