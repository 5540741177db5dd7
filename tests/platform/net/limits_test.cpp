// The client's limits at their edges: a deadline against a server that never pauses,
// the last redirect followed and the one past it, the last header line taken and the
// one past it, and status codes at both ends of their range.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "eventually.h"
#include "hostileserver.h"
#include "platform/net/connection.h"
#include "platform/net/parsedurl.h"
#include "platform/net/responsereader.h"
#include "platform/net/sockethttptransport.h"
#include "platform/net/tlstrust.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::EventuallyTrue;
using testing::HostileServer;
using Send = HostileServer::Send;

constexpr size_t kMB = 1u << 20;

std::string Hop(int n) { return "/hop" + std::to_string(n); }

// A head of `lines` lines in all: the status line, Content-Length, padding, the blank line.
std::string HeadOfLines(size_t lines) {
  std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
  // The test adds 3 to i instead of taking 3 from lines, which would wrap for a size_t below 3.
  // With lines = 5 it pads for i = 0 and 1: two fixed lines, two pads and the blank line make
  // five.
  for (size_t i = 0; i + 3 < lines; ++i) head += "X-Pad: " + std::to_string(i) + "\r\n";
  return head + "\r\nok";
}

// The bytes of a server that never pauses are always there to read: past the deadline,
// or once cancelled, a read takes none of them, though no wait would ever notice.
TEST(HttpLimits, BytesWaitingPastTheDeadlineOrACancelAreNotRead) {
  const struct {
    const char* name;
    bool cancel;  // else the deadline passes
    const char* error;
  } cases[] = {
      {"deadline", false, kRequestTimedOut},
      {"cancel", true, kRequestCanceled},
  };
  // Declared before the server so that it outlives the server's thread, which writes it: the
  // server's destructor joins that thread first.
  std::atomic<bool> sent{false};
  HostileServer server;
  server.On("/waiting", [&sent](const Send& send, int) {
    if (!send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello")) return;
    // Set only once the whole response has been handed to the socket. The loop below then keeps
    // the connection open until the client goes, so a failed read can't come from a closed socket.
    sent = true;
    while (send("")) std::this_thread::sleep_for(5ms);
  });
  const std::optional<ParsedUrl> url = ParsedUrl::Parse(server.Url("/waiting"));
  ASSERT_TRUE(url);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset before the connection opens; otherwise the second case would find the first one's true
    // and go on before its own bytes were sent.
    sent = false;
    std::atomic<bool> cancelled{false};
    // With 60 s the cancel case can end only by its cancel. The 2 s of the other case must cover
    // opening, writing and the wait for `sent`, so a much shorter time could fail the setup
    // instead.
    const Deadline deadline{Deadline::Clock::now() + (c.cancel ? 60s : 2s), &cancelled};
    std::string error;
    std::unique_ptr<Connection> connection = Connection::Open(*url, deadline, *engine::TlsTrust::System(), error);
    ASSERT_TRUE(connection) << error;
    ASSERT_TRUE(connection->WriteAll("GET /waiting HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    ASSERT_TRUE(EventuallyTrue([&] { return sent.load(); }));
    if (c.cancel) cancelled = true;
    // In the deadline case this waits out what is left of the 2 s; in the cancel case it holds at
    // once.
    ASSERT_TRUE(EventuallyTrue([&] { return deadline.Cancelled() || deadline.Passed(); }));
    char bytes[64];
    // The whole response is 43 bytes and fits the buffer, so a read that ignored the limit would
    // return a count above zero here.
    EXPECT_EQ(connection->Read(bytes, sizeof bytes), -1);
    EXPECT_EQ(connection->Error(), c.error);
  }
}

TEST(HttpLimits, RedirectsAreFollowedUpToTheirCountAndNoFurther) {
  constexpr int kMax = SocketHttpTransport::kMaxRedirects;
  HostileServer server;
  server.On(Hop(0), [](const Send& send, int) { send("HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\narrived"); });
  // Each hop points to the one below it, so a start at Hop(n) takes n redirects to reach Hop(0).
  // The chain goes on to kMax + 1 so that its longest walk has an end, and only the count can stop
  // it.
  for (int n = 1; n <= kMax + 1; ++n)
    server.On(Hop(n), [n](const Send& send, int) {
      send("HTTP/1.1 302 Found\r\nLocation: " + Hop(n - 1) + "\r\nContent-Length: 0\r\n\r\n");
    });
  const struct {
    int redirects;
    const char* error;
    const char* body;
  } cases[] = {
      {0, "", "arrived"},
      {kMax, "", "arrived"},
      {kMax + 1, "too many redirects", ""},
  };
  SocketHttpTransport transport;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirects);
    HttpResponse r = transport.Get(server.Url(Hop(c.redirects)), 20, kMB, nullptr);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.body, c.body);
    // A refused chain reports status 0, not the 302 it last received.
    EXPECT_EQ(r.status, *c.error ? 0 : 200);
  }
}

TEST(HttpLimits, AHeadOfAsManyLinesAsTheCapIsReadAndOneMoreIsRefused) {
  constexpr size_t kCap = ResponseReader::kMaxHeaderLines;
  HostileServer server;
  // HeadOfLines counts the status line and the blank line too, so the cap is met by the entire
  // head, not by its named headers alone.
  server.On("/at-cap", [](const Send& send, int) { send(HeadOfLines(kCap)); });
  server.On("/past-cap", [](const Send& send, int) { send(HeadOfLines(kCap + 1)); });
  SocketHttpTransport transport;
  HttpResponse at = transport.Get(server.Url("/at-cap"), 20, kMB, nullptr);
  EXPECT_EQ(at.error, "");
  EXPECT_EQ(at.status, 200);
  EXPECT_EQ(at.body, "ok");
  HttpResponse past = transport.Get(server.Url("/past-cap"), 20, kMB, nullptr);
  EXPECT_EQ(past.error, "too many response headers");
  EXPECT_EQ(past.status, 0);
}

TEST(HttpLimits, OnlyStatusCodesFrom100To599AreAnswers) {
  // A 1xx head is interim: the client passes over it and answers with the head that follows, so
  // /100 gives 200 and /199 gives 404. 099 and 600 each lie one step outside the range.
  const struct {
    const char* path;
    const char* head;
    int status;  // 0: refused as malformed
    const char* body;
  } cases[] = {
      {"/000", "HTTP/1.1 000 None\r\nContent-Length: 2\r\n\r\nhi", 0, ""},
      {"/099", "HTTP/1.1 099 Low\r\nContent-Length: 2\r\n\r\nhi", 0, ""},
      {"/100", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", 200, "hi"},
      {"/199", "HTTP/1.1 199 Early\r\n\r\nHTTP/1.1 404 Gone\r\nContent-Length: 2\r\n\r\nno", 404, "no"},
      {"/599", "HTTP/1.1 599 Odd\r\nContent-Length: 2\r\n\r\nhi", 599, "hi"},
      {"/600", "HTTP/1.1 600 High\r\nContent-Length: 2\r\n\r\nhi", 0, ""},
  };
  HostileServer server;
  for (const auto& c : cases) server.On(c.path, [head = std::string(c.head)](const Send& send, int) { send(head); });
  SocketHttpTransport transport;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse r = transport.Get(server.Url(c.path), 20, kMB, nullptr);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.error, c.status ? "" : "malformed response");
    EXPECT_EQ(r.body, c.body);
  }
}

}  // namespace
}  // namespace engine
