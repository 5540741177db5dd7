/*
 * Performs one blocking GET through the library: Get parses the URL and picks a plain or TLS
 * client by scheme, and Run does the transfer for either. A failed transfer comes back as an error
 * text with status 0, while an HTTP error such as 404 counts as a response and keeps its status.
 */
#include "platform/net/httplibtransport.h"

#include <httplib.h>

#include <cmath>

#include "platform/net/parsedurl.h"

namespace engine {
namespace {

std::string ErrorText(httplib::Error e) {
  switch (e) {
    case httplib::Error::Connection: return "cannot connect to host";
    case httplib::Error::ConnectionTimeout: return "connection timed out";
    case httplib::Error::Read: return "could not read the response";
    case httplib::Error::Write: return "could not send the request";
    case httplib::Error::ExceedRedirectCount: return "too many redirects";
    case httplib::Error::Canceled: return "request canceled";
    case httplib::Error::SSLConnection: return "secure connection failed";
    case httplib::Error::SSLLoadingCerts: return "could not load trusted certificates";
    case httplib::Error::SSLServerVerification: return "server certificate is not trusted";
    case httplib::Error::Compression: return "could not decompress the response";
    default: return "request failed";
  }
}

HttpResponse Run(httplib::ClientImpl& client, const ParsedUrl& url, double timeoutSeconds, size_t maxBytes) {
  // The library takes whole seconds and microseconds apart: 2.5 becomes 2 and 500000.
  const auto sec = static_cast<time_t>(timeoutSeconds);
  const auto usec = static_cast<time_t>((timeoutSeconds - static_cast<double>(sec)) * 1e6);
  client.set_connection_timeout(sec, usec);
  client.set_read_timeout(sec, usec);
  client.set_write_timeout(sec, usec);
  client.set_follow_location(true);

  HttpResponse out;
  // Stopping the receiver makes the library report a cancel, so this flag tells an oversized body
  // from other failures.
  bool tooLarge = false;
  auto result = client.Get(url.Target(), [&](const char* data, size_t length) {
    // The body never exceeds maxBytes, so the subtraction cannot wrap. With a cap of 10 and 8
    // bytes held, a chunk of 3 is refused whole.
    if (length > maxBytes - out.body.size()) {
      tooLarge = true;
      return false;
    }
    out.body.append(data, length);
    return true;
  });
  if (!result) {
    // A broken transfer may have left part of a body behind.
    out.body.clear();
    out.error = tooLarge ? kResponseTooLarge : ErrorText(result.error());
    return out;
  }
  out.status = result->status;
  return out;
}

}  // namespace

bool HttplibTransport::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  return true;
#else
  return false;
#endif
}

HttpResponse HttplibTransport::Get(const std::string& text, double timeoutSeconds, size_t maxBytes) {
  std::optional<ParsedUrl> url = ParsedUrl::Parse(text);
  if (!url) return {0, {}, "malformed URL"};
  if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) timeoutSeconds = 30.0;
  if (url->scheme == "http") {
    httplib::ClientImpl client(url->host, url->port);
    return Run(client, *url, timeoutSeconds, maxBytes);
  }
  if (url->scheme == "https") {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    httplib::SSLClient client(url->host, url->port);
    return Run(client, *url, timeoutSeconds, maxBytes);
#else
    return {0, {}, "https is not supported by this build"};
#endif
  }
  return {0, {}, "unsupported URL scheme \"" + url->scheme + "\""};
}

}  // namespace engine
