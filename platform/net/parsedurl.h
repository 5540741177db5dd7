#pragma once
// An absolute URL split into the parts a request needs. Parsing refuses anything
// with spaces or control characters, so a URL can never add lines to a request.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ParsedUrl {
  std::string scheme;  // lower case
  std::string host;    // an IPv6 literal without its brackets
  int port = 0;        // the scheme's default when the URL names none (0 if unknown)
  std::string path;    // starts with '/'
  std::string query;   // without the '?'

  static std::optional<ParsedUrl> Parse(std::string_view text);

  std::string Target() const;  // path and query, as sent in the request line
  std::string Authority() const;  // host (bracketed when IPv6) and the port unless it is the default
  // Scheme, host and port all equal (the host in any case).
  bool SameOrigin(const ParsedUrl& other) const;
  // `reference` (absolute, "//host/...", "/path" or relative to this path) as a URL.
  std::optional<ParsedUrl> Resolve(std::string_view reference) const;
  // Scheme, host, port and path only: a query or user info can carry secrets.
  std::string ForLog() const;
};

}  // namespace engine
