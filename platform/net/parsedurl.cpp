/*
 * Splits the text of an absolute URL into its parts and joins them again into request, log and
 * redirect strings. Parse is the one gate: Resolve only assembles an absolute text from its own
 * parts and a reference and sends it through Parse, so a redirect target meets the same checks as
 * a first URL. A refusal is an empty optional, never a half-filled result. DefaultPort works in
 * both directions, filling in a missing port and deciding whether Authority writes the port out.
 */
#include "platform/net/parsedurl.h"

#include <cctype>

namespace engine {
namespace {

int DefaultPort(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return 0;
}

bool ValidScheme(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

bool ParsePort(std::string_view digits, int& port) {
  // At most five digits keep value under 100000, so the int cannot overflow before the range
  // check. "65535" passes; "0", "65536" and an empty text do not, and port then keeps its old
  // value.
  if (digits.empty() || digits.size() > 5) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return false;
  port = value;
  return true;
}

}  // namespace

std::optional<ParsedUrl> ParsedUrl::Parse(std::string_view text) {
  // Without the cast, bytes from 0x80 up could be negative and be refused as control characters.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
  size_t sep = text.find("://");
  if (sep == std::string_view::npos || !ValidScheme(text.substr(0, sep))) return std::nullopt;

  ParsedUrl url;
  for (char c : text.substr(0, sep)) url.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  url.port = DefaultPort(url.scheme);

  std::string_view rest = text.substr(sep + 3);
  size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  // substr(npos) would throw, so a URL that ends with its authority gets an explicit empty rest.
  rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
  // User info ends at the last '@' and is dropped here, so it reaches no field.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);

  std::string_view host;
  std::string_view portText;
  bool hasPort = false;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[::1]:81" close is 4, host becomes "::1" and after is ":81".
    host = authority.substr(1, close - 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return std::nullopt;
      hasPort = true;
      portText = after.substr(1);
    }
  } else {
    size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
      hasPort = true;
      portText = authority.substr(colon + 1);
    }
  }
  if (host.empty() || host.find_first_of("[]\\") != std::string_view::npos) return std::nullopt;
  // A colon with nothing behind it ("host:") is refused too; without a colon the scheme's default
  // stays.
  if (hasPort && !ParsePort(portText, url.port)) return std::nullopt;
  url.host = std::string(host);

  // The fragment goes first, so a '?' inside it is not taken for a query.
  rest = rest.substr(0, rest.find('#'));
  size_t q = rest.find('?');
  url.path = std::string(rest.substr(0, q));
  if (q != std::string_view::npos) url.query = std::string(rest.substr(q + 1));
  if (url.path.empty()) url.path = "/";
  return url;
}

std::string ParsedUrl::Target() const { return query.empty() ? path : path + "?" + query; }

std::string ParsedUrl::Authority() const {
  std::string out = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port != DefaultPort(scheme)) out += ":" + std::to_string(port);
  return out;
}

std::string ParsedUrl::ForLog() const { return scheme + "://" + Authority() + path; }

bool ParsedUrl::SameOrigin(const ParsedUrl& other) const {
  // Equal sizes are what let the loop below index both hosts with one counter.
  if (scheme != other.scheme || port != other.port || host.size() != other.host.size()) return false;
  for (size_t i = 0; i < host.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(host[i])) != std::tolower(static_cast<unsigned char>(other.host[i])))
      return false;
  return true;
}

std::optional<ParsedUrl> ParsedUrl::Resolve(std::string_view reference) const {
  // A scheme is whatever comes before a ':' that precedes every '/', '?' and '#'.
  if (size_t colon = reference.find(':'); colon != std::string_view::npos && colon < reference.find_first_of("/?#"))
    return Parse(reference);
  if (reference.starts_with("//")) return Parse(scheme + ":" + std::string(reference));
  std::string base = scheme + "://" + Authority();
  if (reference.starts_with('/')) return Parse(base + std::string(reference));
  std::string_view dir(path);
  // Keeps everything up to the last '/': "/a/b" gives "/a/", so the reference "c" resolves to
  // "/a/c".
  dir = dir.substr(0, dir.rfind('/') + 1);
  if (reference.starts_with('?')) return Parse(base + path + std::string(reference));
  return Parse(base + std::string(dir) + std::string(reference));
}

}  // namespace engine
