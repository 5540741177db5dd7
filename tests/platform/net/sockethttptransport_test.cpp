// What a hostile server can do to one request: drip, flood headers, send without end,
// claim huge sizes, redirect away. Each ends the request with an error, within its
// deadline, and holds no more than the caps in memory.
#include "platform/net/sockethttptransport.h"

#include <gtest/gtest.h>

#include "hostileserver.h"
#include "platform/net/connection.h"
#include "platform/net/http.h"
#include "platform/net/responsereader.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::HostileServer;
using Send = HostileServer::Send;

constexpr const char* kChunkWithoutCrlf = "malformed chunk: its data is not followed by CRLF";

std::string Redirect(const std::string& location) {
  return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

void Serve(HostileServer& s) {
  s.On("/drip-head", [](const Send& send, int) {
    if (send("HTTP/1.1 200 OK\r\n")) HostileServer::Drip(send, "X-Slow: a\r\n", 20ms);
  });
  s.On("/silent", [](const Send& send, int) {
    while (send("")) std::this_thread::sleep_for(20ms);
  });
  s.On("/drip-status", [](const Send& send, int) { HostileServer::Drip(send, "HTTP/1.1 200 OK", 20ms); });
  s.On("/drip-body", [](const Send& send, int) {
    if (send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n")) HostileServer::Drip(send, "a", 20ms);
  });
  s.On("/flood-headers", [](const Send& send, int) {
    const std::string line = "X-Pad: a\r\n";
    if (!send("HTTP/1.1 200 OK\r\n")) return;
    for (int i = 0; i < 200000 && send(line); ++i) {}
  });
  s.On("/fat-headers", [](const Send& send, int) {
    std::string head = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 60; ++i) head += "X-Pad: " + std::string(1000, 'a') + "\r\n";
    send(head + "Content-Length: 2\r\n\r\nhi");
  });
  s.On("/long-header", [](const Send& send, int) { send("HTTP/1.1 200 OK\r\nX-Big: " + std::string(1u << 20, 'a')); });
  s.On("/endless", [](const Send& send, int) {
    const std::string block(64u << 10, 'b');
    if (send("HTTP/1.1 200 OK\r\n\r\n"))
      while (send(block)) {}
  });
  s.On("/claims-huge", [](const Send& send, int) { send("HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\nabc"); });
  s.On("/huge-chunk", [](const Send& send, int) {
    send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffff\r\nabc");
  });
  s.On("/chunked", [](const Send& send, int) {
    send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=1\r\n world\r\n0\r\nX-T: 1\r\n\r\n");
  });
  s.On("/chunk-bare-lf", [](const Send& send, int) {
    send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\n0\r\n\r\n");
  });
  s.On("/chunk-overrun", [](const Send& send, int) {
    send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello!\r\n0\r\n\r\n");
  });
  s.On("/cut", [](const Send& send, int) { send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"); });
  s.On("/bad-status", [](const Send& send, int) { send("HTTP/1.1 2OO OK\r\n\r\n"); });
  s.On("/gzip-framing", [](const Send& send, int) { send("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nxyz"); });
  s.On("/two-lengths", [](const Send& send, int) {
    send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc");
  });
  s.On("/moved", [](const Send& send, int) { send(Redirect("chunked")); });
  s.On("/loop", [](const Send& send, int) { send(Redirect("/loop")); });
  s.On("/away", [](const Send& send, int port) { send(Redirect("http://localhost:" + std::to_string(port) + "/chunked")); });
  s.On("/other-port", [](const Send& send, int port) {
    send(Redirect("http://127.0.0.1:" + std::to_string(port + 1) + "/chunked"));
  });
  s.On("/to-https", [](const Send& send, int port) {
    send(Redirect("https://127.0.0.1:" + std::to_string(port) + "/chunked"));
  });
}

struct HostileCase {
  const char* path;
  double timeout;
  size_t maxBytes;
  const char* error;
  const char* body;
};

TEST(SocketHttpTransport, AHostileServerEndsTheRequestWithAnErrorWithinItsDeadlineAndCaps) {
  constexpr size_t kMB = 1u << 20;
  const HostileCase cases[] = {
      // A whole-request deadline, however slowly the bytes keep coming.
      {"/silent", 0.3, kMB, kRequestTimedOut, ""},
      {"/drip-status", 0.3, kMB, kRequestTimedOut, ""},
      {"/drip-head", 0.3, kMB, kRequestTimedOut, ""},
      {"/drip-body", 0.3, kMB, kRequestTimedOut, ""},
      // Header lines capped in count and bytes, trailers included.
      {"/flood-headers", 20, kMB, "too many response headers", ""},
      {"/fat-headers", 20, kMB, "response headers too large", ""},
      {"/long-header", 20, kMB, "response headers too large", ""},
      // The body capped whatever its framing says.
      {"/endless", 20, kMB, kResponseTooLarge, ""},
      {"/claims-huge", 20, kMB, kResponseTooLarge, ""},
      {"/huge-chunk", 20, kMB, kResponseTooLarge, ""},
      {"/chunked", 20, kMB, "", "hello world"},
      {"/chunked", 20, 10, kResponseTooLarge, ""},
      // A chunk's data ends with CRLF and nothing else: the size and the data agree.
      {"/chunk-bare-lf", 20, kMB, kChunkWithoutCrlf, ""},
      {"/chunk-overrun", 20, kMB, kChunkWithoutCrlf, ""},
      {"/cut", 20, kMB, "could not read the response", ""},
      {"/bad-status", 20, kMB, "malformed response", ""},
      {"/gzip-framing", 20, kMB, "unsupported transfer encoding", ""},
      {"/two-lengths", 20, kMB, "malformed response", ""},
      // Redirects stay on the scheme, host and port they started from.
      {"/moved", 20, kMB, "", "hello world"},
      {"/loop", 20, kMB, "too many redirects", ""},
      {"/away", 20, kMB, "redirect to another host refused", ""},
      {"/other-port", 20, kMB, "redirect to another host refused", ""},
      {"/to-https", 20, kMB, "redirect to another host refused", ""},
  };
  HostileServer server;
  Serve(server);
  SocketHttpTransport transport;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse r = transport.Get(server.Url(c.path), c.timeout, c.maxBytes, nullptr);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.status, *c.error ? 0 : 200);
  }
}

TEST(SocketHttpTransport, ACancelEndsARequestStuckInARead) {
  HostileServer server;
  Serve(server);
  std::atomic<bool> cancelled{false};
  std::thread canceller([&] {
    while (server.Connections() == 0) std::this_thread::sleep_for(1ms);
    cancelled = true;
  });
  HttpResponse r = SocketHttpTransport().Get(server.Url("/silent"), 30, 1u << 20, &cancelled);
  canceller.join();
  EXPECT_EQ(r.error, kRequestCanceled);
}

}  // namespace
}  // namespace engine
