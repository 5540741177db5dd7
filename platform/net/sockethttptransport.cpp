/*
 * Fetches a URL with GET, opening a new connection for each hop. Get settles the deadline once,
 * then loops: connect, send the request, read the head. Only a redirect that names a location goes
 * round again; any other head is final and has its body read. Failures found here come back as
 * status 0 with a reason.
 */
#include "platform/net/sockethttptransport.h"

#include <chrono>
#include <cmath>

#include "platform/net/connection.h"
#include "platform/net/parsedurl.h"
#include "platform/net/responsereader.h"

namespace engine {
namespace {

bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// The URL's parts cannot hold spaces or line breaks, so nothing here adds a line.
std::string RequestText(const ParsedUrl& url) {
  // "Connection: close" has the server end the stream after its answer, which is how
  // ResponseReader finds the end of a body without a length.
  return "GET " + url.Target() + " HTTP/1.1\r\nHost: " + url.Authority() +
         "\r\nUser-Agent: ironquake\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

}  // namespace

bool SocketHttpTransport::SupportsHttps() { return Connection::SupportsTls(); }

HttpResponse SocketHttpTransport::Get(const std::string& text, double timeoutSeconds, size_t maxBytes,
                                      const std::atomic<bool>* cancelled) {
  std::optional<ParsedUrl> url = ParsedUrl::Parse(text);
  if (!url) return {0, {}, "malformed URL"};
  // NaN and infinity have no meaningful value in clock ticks, so they get the default like zero
  // and negative times.
  if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) timeoutSeconds = 30.0;
  const Deadline deadline{
      Deadline::Clock::now() +
          std::chrono::duration_cast<Deadline::Clock::duration>(std::chrono::duration<double>(timeoutSeconds)),
      cancelled};
  for (int hop = 0;; ++hop) {
    if (url->scheme != "http" && url->scheme != "https") return {0, {}, "unsupported URL scheme \"" + url->scheme + "\""};
    std::string error;
    std::unique_ptr<Connection> connection = Connection::Open(*url, deadline, *trust_, error);
    if (!connection) return {0, {}, error};
    if (!connection->WriteAll(RequestText(*url))) return {0, {}, connection->Error()};
    ResponseReader reader(*connection, maxBytes);
    HttpResponse head = reader.ReadHead();
    if (!head.error.empty() || !IsRedirect(head.status) || reader.Location().empty())
      return head.error.empty() ? reader.ReadBody(std::move(head)) : head;
    // hop starts at 0, so with a limit of 5 the sixth request may still answer, but not redirect.
    if (hop == kMaxRedirects) return {0, {}, "too many redirects"};
    std::optional<ParsedUrl> next = url->Resolve(reader.Location());
    if (!next) return {0, {}, "malformed redirect"};
    // A feed server may move a file on itself, never hand the run to another host.
    if (!next->SameOrigin(*url)) return {0, {}, "redirect to another host refused"};
    url = std::move(next);
  }
}

}  // namespace engine
