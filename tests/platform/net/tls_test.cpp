// https fails closed: a certificate from an authority the client does not trust, for
// another name or address, or out of date ends the request; the right one passes with
// the host's name sent to the server. A body that runs to the end of the stream is
// whole only when the server ended it with a close_notify.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "loopbackserver.h"
#include "platform/net/connection.h"
#include "platform/net/sockethttptransport.h"
#include "testauthority.h"
#include "tlsserver.h"

namespace engine {
namespace {

using testing::Certificate;
using testing::TestAuthority;
using testing::TlsServer;
using End = TlsServer::End;

constexpr const char* kUntrusted = "server certificate is not trusted";
constexpr const char* kToTheEnd = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nhello";
constexpr const char* kWithLength = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";

class Tls : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_);
    ASSERT_TRUE(ours_.WriteCertificate(caFile_.string()));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // One request to a server that shows `certificate`, as `host`.
  HttpResponse Get(HttpTransport& transport, const Certificate& certificate, const std::string& host,
                   const char* response = kWithLength, End end = End::CloseNotify) {
    EXPECT_TRUE(certificate);
    TlsServer server(certificate.get(), key_.get(), response, end);
    HttpResponse r = transport.Get("https://" + host + ":" + std::to_string(server.Port()) + "/feed", 20, 1u << 20, nullptr);
    serverName_ = server.ServerName();
    return r;
  }

  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("iq-tls-" + std::to_string(::getpid()));
  const std::filesystem::path caFile_ = folder_ / "authority.pem";
  TestAuthority ours_{"ours"};
  TestAuthority stranger_{"stranger"};
  testing::Key key_ = testing::NewKey();
  std::string serverName_;
};

TEST_F(Tls, OnlyACertificateOfATrustedAuthorityForTheHostAndInDatePasses) {
  struct Case {
    const char* what;
    const TestAuthority* issuer;
    const char* subjectAltName;
    long from, to;
    const char* host;
    const char* error;
    const char* serverName;
  };
  constexpr long kDay = TestAuthority::kDay;
  const Case cases[] = {
      {"the right name", &ours_, "DNS:localhost", -60, kDay, "localhost", "", "localhost"},
      {"the right address", &ours_, "IP:127.0.0.1", -60, kDay, "127.0.0.1", "", ""},
      {"an unknown authority", &stranger_, "DNS:localhost", -60, kDay, "localhost", kUntrusted, "localhost"},
      {"another name", &ours_, "DNS:elsewhere.test", -60, kDay, "localhost", kUntrusted, "localhost"},
      {"a name for an address", &ours_, "DNS:localhost", -60, kDay, "127.0.0.1", kUntrusted, ""},
      {"another address", &ours_, "IP:127.0.0.2", -60, kDay, "127.0.0.1", kUntrusted, ""},
      {"expired", &ours_, "DNS:localhost", -2 * kDay, -kDay, "localhost", kUntrusted, "localhost"},
      {"not yet valid", &ours_, "DNS:localhost", kDay, 2 * kDay, "localhost", kUntrusted, "localhost"},
  };
  SocketHttpTransport transport(caFile_.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HttpResponse r = Get(transport, c.issuer->Issue(key_.get(), c.subjectAltName, c.from, c.to), c.host);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.status, *c.error ? 0 : 200);
    EXPECT_EQ(r.body, *c.error ? "" : "hello");
    EXPECT_EQ(serverName_, c.serverName);
  }
}

TEST_F(Tls, TheSystemsTrustDoesNotKnowAPrivateAuthorityAndAnUnreadableTrustFileTrustsNothing) {
  const Certificate right = ours_.Issue(key_.get(), "DNS:localhost");
  SocketHttpTransport system;
  EXPECT_EQ(Get(system, right, "localhost").error, kUntrusted);
  SocketHttpTransport missing((folder_ / "missing.pem").string());
  EXPECT_EQ(Get(missing, right, "localhost").error, "cannot load the trusted certificates");
}

// Loading trusted certificates costs more than a short run's whole play: a transport
// loads them on its first https connection, once, and never for plain http.
TEST_F(Tls, ATrustIsSetUpOnTheFirstSecureConnectionOnlyAndOnce) {
  testing::LoopbackServer plain;
  const Certificate right = ours_.Issue(key_.get(), "DNS:localhost");
  const int before = TlsTrust::Setups();
  SocketHttpTransport transport(caFile_.string());
  EXPECT_EQ(transport.Get(plain.Url("/hello"), 20, 1u << 20, nullptr).body, "hi there");
  EXPECT_EQ(TlsTrust::Setups(), before);
  EXPECT_EQ(Get(transport, right, "localhost").body, "hello");
  EXPECT_EQ(Get(transport, right, "localhost").body, "hello");
  EXPECT_EQ(TlsTrust::Setups(), before + 1);
}

TEST(SystemTrust, APlainRequestNeverLoadsTheSystemsCertificates) {
  // In a process started afresh: the system's trust is shared by the whole process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testing::LoopbackServer plain;
        SocketHttpTransport transport;
        const HttpResponse r = transport.Get(plain.Url("/hello"), 20, 1u << 20, nullptr);
        std::exit(r.body != "hi there" ? 2 : TlsTrust::Setups() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Tls, ABodyToTheEndOfTheStreamIsWholeOnlyAfterACloseNotify) {
  struct Case {
    const char* what;
    const char* response;
    End end;
    const char* error;
  };
  const Case cases[] = {
      {"to the end, with close_notify", kToTheEnd, End::CloseNotify, ""},
      {"to the end, cut bare", kToTheEnd, End::BareClose, kResponseTruncated},
      {"by its length, closed bare after it", kWithLength, End::BareClose, ""},
      {"short of its length, cut bare", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", End::BareClose,
       kResponseTruncated},
  };
  const Certificate right = ours_.Issue(key_.get(), "DNS:localhost");
  SocketHttpTransport transport(caFile_.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HttpResponse r = Get(transport, right, "localhost", c.response, c.end);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.body, *c.error ? "" : "hello");
  }
}

}  // namespace
}  // namespace engine
