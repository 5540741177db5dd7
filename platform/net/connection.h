#pragma once
// One TCP connection, plain or TLS, whose every wait ends at a deadline fixed for the
// whole request or as soon as the request is cancelled. Nothing here blocks past the
// deadline except the host name lookup, which the system does not let us bound.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/parsedurl.h"
#include "platform/net/tlstrust.h"

namespace engine {

struct Deadline {
  using Clock = std::chrono::steady_clock;
  Clock::time_point at;
  const std::atomic<bool>* cancelled = nullptr;  // may be null

  bool Passed() const { return Clock::now() >= at; }
  bool Cancelled() const { return cancelled && cancelled->load(std::memory_order_relaxed); }
};

inline constexpr const char* kRequestTimedOut = "request timed out";
inline constexpr const char* kRequestCanceled = "request canceled";
inline constexpr const char* kResponseTruncated = "response truncated";

class Connection {
 public:
  // Connects to the URL's host and port (and shakes hands for https, trusting `trust`),
  // or null with `error` set.
  static std::unique_ptr<Connection> Open(const ParsedUrl& url, const Deadline& deadline, const TlsTrust& trust,
                                          std::string& error);
  static bool SupportsTls() { return true; }

  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Up to `size` bytes as soon as some are there; 0 at the end of the stream; -1 on a
  // failure, the deadline or a cancel, with Error() saying which. Over TLS the stream
  // ends only with the server's close_notify; without it the read fails as truncated.
  ssize_t Read(char* into, size_t size);
  bool WriteAll(std::string_view data);
  const std::string& Error() const { return error_; }

 private:
  struct Tls;
  Connection(int fd, const Deadline& deadline);
  bool Wait(short events);  // false with error_ set
  bool Handshake(const std::string& host, const TlsTrust& trust);

  int fd_;
  Deadline deadline_;
  std::unique_ptr<Tls> tls_;
  std::string error_;
};

}  // namespace engine
