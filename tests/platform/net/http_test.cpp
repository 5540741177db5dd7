/*
 * Tests HTTP requests from the call to the completed result, over real loopback sockets, canned
 * answers and transports that stall. A request is carried out on a worker, and its result is held
 * until an engine step hands it over on the main thread. Most tests therefore make requests, wait
 * for them to arrive where a real worker is involved, step once and only then check. The lockstep
 * tests let the frame itself do the waiting, and the exit tests end a nested engine while a
 * request is still running.
 */
#include "platform/net/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "hostileserver.h"
#include "loopbackserver.h"
#include "platform/core/core.h"
#include "platform/net/fakehttptransport.h"
#include "platform/net/netservice.h"
#include "platform/net/sockethttptransport.h"

namespace engine {
namespace {

using testing::EventuallyTrue;
using testing::LoopbackServer;

// A loopback port with nothing listening on it.
int ClosedPort() {
  // Binding to port 0 lets the system pick a free port, and getsockname tells which one. The
  // socket never listens, so once it is closed a connection to that port is refused.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port comes back in network byte order. Without the conversion, a little-endian machine
  // would read 8080 (0x1F90) as 36895 (0x901F).
  return ntohs(addr.sin_port);
}

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    Debug::SetQuiet(true);
    // A null transport brings back the socket one, so a fake set by one test cannot answer the
    // requests of the next.
    Http::SetTransport(nullptr);
  }
  ~HttpTest() override { Http::SetTransport(nullptr); }

  // Waits until the worker is done with `count` requests, without running a frame.
  void AwaitArrivals(size_t count) {
    // No frame runs here, so callers can still check that an arrived result is being held back.
    // The ASSERT ends only this helper: after a timeout the calling test goes on to its own
    // checks.
    NetService& net = engine_.Service<NetService>();
    ASSERT_TRUE(EventuallyTrue([&] { return net.ArrivedCount() >= count; }));
  }

  // Declared before the engine, so the capture is created first and destroyed last, and also sees
  // what the engine logs while it shuts down.
  LogCapture log_;
  Engine engine_;
};

TEST_F(HttpTest, CompletionComesOnlyOnTheMainThreadDuringAFrame) {
  LoopbackServer server;
  auto request = Http::Get(server.Url("/hello"), 10);
  int calls = 0;
  // A default id stands for no thread, so the comparison below fails if the callback never ran.
  std::thread::id calledOn;
  uint64_t calledInFrame = 0;
  request->OnCompleted([&] {
    ++calls;
    calledOn = std::this_thread::get_id();
    calledInFrame = Time::FrameCount();
  });

  AwaitArrivals(1);
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(request->ResponseCode(), 0);

  engine_.Step(0.02f);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(calledInFrame, 1u);
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Text(), "hi there");
  EXPECT_EQ(request->Progress(), 1.0f);

  // A second frame shows that the callback is not repeated.
  engine_.Step(0.02f);
  EXPECT_EQ(calls, 1);
}

struct LoopbackCase {
  const char* path;
  int code;
  const char* error;
  // A std::string because the image answer holds zero bytes, which would end a C string early; its
  // length of 11 is given for the same reason.
  std::string text;
};

TEST_F(HttpTest, LoopbackAnswers) {
  LoopbackServer server;
  const LoopbackCase cases[] = {
      {"/hello", 200, "", "hi there"},
      {"/gone", 404, "HTTP 404", "gone"},
      {"/nowhere", 404, "HTTP 404", ""},
      {"/redirect", 200, "", "hi there"},
      {"/echo?q=a%20b", 200, "", "a b"},
      {"/image.png", 200, "", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
  };
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const auto& c : cases) requests.push_back(Http::Get(server.Url(c.path), 10));
  // The answers may arrive in any order. Each is checked through its own request object, so the
  // index still matches the case.
  AwaitArrivals(std::size(cases));
  engine_.Step(0.02f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const auto& r = *requests[i];
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(r.IsDone());
    EXPECT_EQ(r.ResponseCode(), c.code);
    EXPECT_EQ(r.Error(), c.error);
    EXPECT_EQ(r.Text(), c.text);
    // The sizes must agree first, since std::equal takes its length from the first range and would
    // read past a shorter second one.
    ASSERT_EQ(r.Bytes().size(), c.text.size());
    EXPECT_TRUE(std::equal(r.Bytes().begin(), r.Bytes().end(), c.text.begin(),
                           [](uint8_t b, char ch) { return b == static_cast<uint8_t>(ch); }));
  }
}

TEST_F(HttpTest, ConnectionRefusedGivesAnErrorText) {
  auto request = Http::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 10);
  AwaitArrivals(1);
  engine_.Step(0.02f);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "cannot connect to host");
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpTest, FailureLogNamesHostAndPathButNotTheQuery) {
  LoopbackServer server;
  auto request = Http::Get(server.Url("/gone?token=s3cret&user=me"), 10);
  AwaitArrivals(1);
  engine_.Step(0.02f);
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(log_.Contains("HTTP GET " + server.Url("/gone") + " failed: HTTP 404"));
  // The line above proves only that one clean line exists; this loop makes sure that no other line
  // carries the token.
  for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
}

class Fetcher : public Component {
 public:
  std::string url;
  std::string got;
  uint64_t frame = 0;
  void Start() override { StartCoroutine(Fetch()); }
  Routine Fetch() {
    auto request = Http::Get(url, 10);
    co_await WaitFor(request);
    // A failure is put into `got` with a prefix, so a test that compares the text shows the error
    // instead of an empty string.
    got = request->Error().empty() ? request->Text() : "error: " + request->Error();
    frame = Time::FrameCount();
  }
};

TEST_F(HttpTest, RoutineWaitsForTheRequest) {
  LoopbackServer server;
  auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  // The address must be set before the first step, because Start begins the coroutine that reads
  // it.
  fetcher->url = server.Url("/hello");
  engine_.Step(0.02f);  // Start runs and sends the request
  AwaitArrivals(1);
  EXPECT_EQ(fetcher->got, "");
  engine_.Step(0.02f);
  EXPECT_EQ(fetcher->got, "hi there");
  // Frame 1 ran Start and sent the request; frame 2 delivered the answer and resumed the
  // coroutine.
  EXPECT_EQ(fetcher->frame, 2u);
}

// ---------------------------------------------------------------- fake transport

TEST_F(HttpTest, FakeTransportServesCannedAnswersAtTheNextFrame) {
  auto fake = std::make_shared<FakeHttpTransport>();
  fake->Serve("http://feed.example/list.json", "[1,2]");
  fake->Serve("http://feed.example/missing", "no", 404);
  fake->Fail("http://feed.example/timeout", "connection timed out");
  Http::SetTransport(fake);

  struct Case {
    const char* url;
    int code;
    const char* error;
    const char* text;
  };
  // Addresses match as a whole: the served list with "?other" added counts as unknown and gets the
  // default error.
  const Case cases[] = {
      {"http://feed.example/list.json", 200, "", "[1,2]"},
      {"http://feed.example/missing", 404, "HTTP 404", "no"},
      {"http://feed.example/timeout", 0, "connection timed out", ""},
      {"http://feed.example/list.json?other", 0, "cannot connect to host: no network", ""},
  };
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const auto& c : cases) requests.push_back(Http::Get(c.url));
  for (const auto& r : requests) EXPECT_FALSE(r->IsDone());
  engine_.Step(0.02f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].url);
    ASSERT_TRUE(requests[i]->IsDone());
    EXPECT_EQ(requests[i]->ResponseCode(), cases[i].code);
    EXPECT_EQ(requests[i]->Error(), cases[i].error);
    EXPECT_EQ(requests[i]->Text(), cases[i].text);
  }
}

TEST_F(HttpTest, FakeDefaultErrorCanBeChanged) {
  auto fake = std::make_shared<FakeHttpTransport>();
  fake->SetDefaultError("offline");
  Http::SetTransport(fake);
  auto a = Http::Get("http://anything/");
  // Changed before any frame runs, yet the first request still reports "offline": the fake settles
  // its answer when the request is made, not when it is delivered.
  fake->SetDefaultError("");
  auto b = Http::Get("http://anything/");
  engine_.Step(0.02f);
  EXPECT_EQ(a->Error(), "offline");
  EXPECT_EQ(b->Error(), "no response");  // never mistaken for success
}

TEST_F(HttpTest, RequestStartedInACallbackCompletesAtALaterFrame) {
  auto fake = std::make_shared<FakeHttpTransport>();
  fake->Serve("http://a/", "A");
  fake->Serve("http://b/", "B");
  Http::SetTransport(fake);
  std::shared_ptr<HttpRequest> second;
  auto first = Http::Get("http://a/");
  // The second request starts while the step is delivering the first, and must wait for a later
  // step even though its answer is canned.
  first->OnCompleted([&] { second = Http::Get("http://b/"); });
  engine_.Step(0.02f);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->IsDone());
  engine_.Step(0.02f);
  EXPECT_EQ(second->Text(), "B");
}

// ---------------------------------------------------------------- refused before sending

TEST_F(HttpTest, BadUrlsFailWithoutTouchingTheNetwork) {
  struct Case {
    const char* url;
    const char* error;
  };
  const Case cases[] = {
      {"ftp://127.0.0.1/file", "unsupported URL scheme \"ftp\""},
      {"127.0.0.1/no-scheme", "malformed URL"},
      {"http://bad host/", "malformed URL"},
      {"http://127.0.0.1/a\r\nX-Injected: 1", "malformed URL"},
      {"http://127.0.0.1:99999/", "malformed URL"},
      {"http:///path", "malformed URL"},
  };
  // Called directly on this thread, without Http, a worker or a frame, so the errors are the
  // transport's own. The cases include a port above 65535, an empty host, and a line break that
  // would otherwise add a header to the request.
  SocketHttpTransport transport;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    HttpResponse r = transport.Get(c.url, 5, Http::kDefaultMaxBytes, nullptr);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, c.error);
  }
}

// With TLS the request reaches the connect step; without it the error says why.
TEST_F(HttpTest, HttpsIsEitherAttemptedOrClearlyUnsupported) {
  SocketHttpTransport transport;
  // Nothing listens on the port, so a build with TLS fails at the connect, before any handshake.
  HttpResponse r = transport.Get("https://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 5, Http::kDefaultMaxBytes, nullptr);
  EXPECT_EQ(r.error, SocketHttpTransport::SupportsHttps() ? "cannot connect to host" : "https is not supported by this build");
}

// Answers on the worker after a delay that the address names, so a later request can
// come in first.
class SlowTransport : public HttpTransport {
 public:
  HttpResponse Get(const std::string& url, double, size_t, const std::atomic<bool>*) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(url.substr(url.rfind('/') + 1))));
    return {200, url, ""};
  }
};

TEST_F(HttpTest, InLockstepEachRequestCompletesAtTheNextFrameInTheOrderItWasMade) {
  Http::SetTransport(std::make_shared<SlowTransport>());
  Http::SetLockstep(true);
  std::vector<std::string> completed;
  // The answers would come in as 0, 30, 60, but completion must follow the order of the calls: 60,
  // 0, 30.
  for (const char* url : {"http://slow/60", "http://slow/0", "http://slow/30"}) {
    auto request = Http::Get(url, 5);
    // The callback holds its own copy of the pointer, because the loop's copy is gone by the time
    // the step runs it.
    request->OnCompleted([&completed, request] { completed.push_back(request->Text()); });
  }
  engine_.Step(0.02f);
  Http::SetLockstep(false);
  EXPECT_EQ(completed, (std::vector<std::string>{"http://slow/60", "http://slow/0", "http://slow/30"}));
}

// Blocks until its request is cancelled (or, where it plays a host name lookup, until
// the test lets it go), with a generous cap so a broken build fails instead of hanging.
class StuckTransport : public HttpTransport {
 public:
  explicit StuckTransport(bool hearsCancel) : hearsCancel_(hearsCancel) {}
  HttpResponse Get(const std::string&, double, size_t, const std::atomic<bool>* cancelled) override {
    inside = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The cancel flag is read only when this transport is meant to hear it; otherwise just the
    // release or the 30 s cap ends the wait.
    while (!release && !(hearsCancel_ && *cancelled) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    inside = false;
    return {200, "late", ""};
  }
  // Atomic because the worker and the test thread both use them.
  std::atomic<bool> inside{false}, release{false};

 private:
  const bool hearsCancel_;
};

TEST_F(HttpTest, InLockstepAFrameWaitsForAStuckRequestOnlyUntilItsDeadline) {
  Http::SetTransport(std::make_shared<StuckTransport>(true));
  Http::SetLockstep(true);
  auto request = Http::Get("http://stuck/", 0.2);
  engine_.Step(0.02f);
  // The fixture resets only the transport, so lockstep is turned off here, ahead of an assertion
  // that could end the test early.
  Http::SetLockstep(false);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "request timed out");
  // The stuck transport still returns 200 with "late" once it is cancelled; a request that has
  // timed out must not take that text.
  EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpTest, ExitLeavesAWorkerThatNoCancelReachesToEndAlone) {
  auto transport = std::make_shared<StuckTransport>(false);
  Http::SetTransport(transport);
  {
    // A nested engine, so that the closing brace ends its run while the test goes on.
    Engine engine;
    Http::Get("http://stuck/", 60);
    ASSERT_TRUE(EventuallyTrue([&] { return transport->inside.load(); }));
  }
  EXPECT_TRUE(transport->inside);  // the run ended while its worker was still stuck
  // Lets the worker finish before the test ends; the test's own pointer keeps the transport alive
  // until then.
  transport->release = true;
  EXPECT_TRUE(EventuallyTrue([&] { return !transport->inside; }));
}

TEST_F(HttpTest, ExitCancelsARequestStuckInARead) {
  testing::HostileServer server;
  std::atomic<bool> answering{false}, clientGone{false};
  server.On("/silent", [&](const testing::HostileServer::Send& send, int) {
    // Set once the server has read the whole request. The loop that follows sends nothing and only
    // asks whether the client is still connected.
    answering = true;
    while (send("")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    clientGone = true;
  });
  {
    Engine engine;
    Http::Get(server.Url("/silent"), 60);
    // Past the accept is not enough: a busy machine can end the run before the request
    // went out, and then the server never answers at all.
    ASSERT_TRUE(EventuallyTrue([&] { return answering.load(); }));
  }
  // The request allows itself 60 s but this wait gives up after 30, so only the cancel at exit can
  // make it pass, not the request's own timeout.
  EXPECT_TRUE(EventuallyTrue([&] { return clientGone.load(); }));
}

// A plain TEST, because the fixture would own an engine. The request has to be done on return, as
// no frame will ever complete it.
TEST(HttpWithoutEngine, FailsAtOnceInsteadOfCrashing) {
  ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
  auto request = Http::Get("http://127.0.0.1/");
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "no engine is running");
}

}  // namespace
}  // namespace engine
