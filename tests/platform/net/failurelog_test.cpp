// The failure line of a request: the address came from a feed or a redirect and the
// error may quote a server, so neither can forge a line or steer a terminal there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/cleantext.h"
#include "platform/core/core.h"
#include "platform/net/fakehttptransport.h"
#include "platform/net/http.h"

namespace engine {
namespace {

// The addresses go to the fake transport raw, so any cleaning seen here happens on the way to the
// log. Unwanted characters are dropped, not replaced: "x\r\nerror: forged" must come out as
// "xerror: forged" on the same line.
TEST(HttpFailureLog, HostileAddressesAndErrorsReachTheLogCleaned) {
  struct Case {
    const char* what;
    std::string url;
    std::string error;
    std::string line;
  } cases[] = {
      {"right-to-left override in the path", "http://img.example/a\xe2\x80\xae" "gnp.exe", "HTTP 404",
       "HTTP GET http://img.example/agnp.exe failed: HTTP 404"},
      {"C1 control in the path", "http://img.example/a\xc2\x9b" "2J", "HTTP 404",
       "HTTP GET http://img.example/a2J failed: HTTP 404"},
      {"zero-width space in the host", "http://img\xe2\x80\x8b.example/a", "HTTP 500",
       "HTTP GET http://img.example/a failed: HTTP 500"},
      {"escape in the error", "http://img.example/b", "bad\x1b[2J",
       "HTTP GET http://img.example/b failed: bad[2J"},
      {"forged line in the error", "http://img.example/c", "x\r\nerror: forged",
       "HTTP GET http://img.example/c failed: xerror: forged"},
      {"override in the error", "http://img.example/d", "x\xe2\x80\xae" "y",
       "HTTP GET http://img.example/d failed: xy"},
  };
  Debug::SetQuiet(true);
  LogCapture log;
  Engine engine;
  auto fake = std::make_shared<FakeHttpTransport>();
  Http::SetTransport(fake);
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const Case& c : cases) {
    // The error text also picks the kind of failure: "HTTP 404" is served as a real answer with
    // status 404, taken from the fifth character on, and other texts become transport errors.
    if (c.error.starts_with("HTTP ")) fake->Serve(c.url, "", std::stoi(c.error.substr(5)));
    else fake->Fail(c.url, c.error);
    requests.push_back(Http::Get(c.url));
  }
  engine.Step(0.02f);
  // The transport is not tied to one engine, so the fake is taken out before the checks.
  Http::SetTransport(nullptr);
  for (const Case& c : cases) EXPECT_TRUE(log.Contains(c.line)) << c.what;
  // Cleaning a clean line must give it back unchanged, which also covers lines that no case
  // expects.
  for (const auto& line : log.Lines()) EXPECT_EQ(CleanText(line.text, line.text.size()), line.text);
}

}  // namespace
}  // namespace engine
