#include "platform/net/parsedurl.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct UrlCase {
  const char* text;
  const char* scheme;
  const char* host;
  int port;
  const char* target;
  const char* forLog;
};

TEST(ParsedUrl, SplitsTheParts) {
  const UrlCase cases[] = {
      {"http://example.com", "http", "example.com", 80, "/", "http://example.com/"},
      {"HTTPS://Example.com/a/b?x=1#frag", "https", "Example.com", 443, "/a/b?x=1", "https://Example.com/a/b"},
      {"http://127.0.0.1:8080/p?token=secret", "http", "127.0.0.1", 8080, "/p?token=secret", "http://127.0.0.1:8080/p"},
      {"http://user:pass@host/p", "http", "host", 80, "/p", "http://host/p"},
      {"http://[::1]:9000/v6", "http", "::1", 9000, "/v6", "http://[::1]:9000/v6"},
      {"http://host?q", "http", "host", 80, "/?q", "http://host/"},
      {"http://host:443/", "http", "host", 443, "/", "http://host:443/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto url = ParsedUrl::Parse(c.text);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->Target(), c.target);
    EXPECT_EQ(url->ForLog(), c.forLog);
  }
}

TEST(ParsedUrl, RefusesMalformedText) {
  const char* bad[] = {
      "",           "example.com",        "://host",          "1http://host",     "http://",
      "http:///p",  "http://host:0/",     "http://host:65536", "http://host:12ab", "http://host /",
      "http://h/\n", "http://h/a\x7f",    "http://[::1/",     "http://[::1]x/",   "http://a\\b/",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParsedUrl::Parse(text).has_value());
  }
}

}  // namespace
}  // namespace engine
