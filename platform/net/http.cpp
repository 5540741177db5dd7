/*
 * Get and GetImage differ only in the kind they pass to Start, which settles the timeout, creates
 * the request and hands it to the running engine's NetService with the current transport. A
 * request keeps the transport it started with, so SetTransport affects later requests only.
 */
#include "platform/net/http.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/net/netservice.h"
#include "platform/net/sockethttptransport.h"

namespace engine {
namespace {

bool lockstep = false;

std::shared_ptr<HttpTransport>& Current() {
  static std::shared_ptr<HttpTransport> t = std::make_shared<SocketHttpTransport>();
  return t;
}

std::shared_ptr<HttpRequest> Start(std::string url, double timeoutSeconds, size_t maxBytes, HttpRequest::Kind kind) {
  // NaN has to be caught here, because std::min would let it through. So NaN, infinity and -1
  // become 30, while 7200 is cut to 3600 below.
  if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) timeoutSeconds = 30.0;
  timeoutSeconds = std::min(timeoutSeconds, Http::kMaxTimeoutSeconds);
  auto request = std::make_shared<HttpRequest>(std::move(url), kind);
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) {
    // Callers get a finished request carrying an error, never null.
    request->Complete({0, {}, "no engine is running"});
    return request;
  }
  engine->Service<NetService>().Start(request, timeoutSeconds, maxBytes, Current());
  return request;
}

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(std::string url, double timeoutSeconds, size_t maxBytes) {
  return Start(std::move(url), timeoutSeconds, maxBytes, HttpRequest::Kind::Text);
}

std::shared_ptr<HttpRequest> Http::GetImage(std::string url, double timeoutSeconds, size_t maxBytes) {
  return Start(std::move(url), timeoutSeconds, maxBytes, HttpRequest::Kind::Image);
}

void Http::SetTransport(std::shared_ptr<HttpTransport> transport) {
  Current() = transport ? std::move(transport) : std::make_shared<SocketHttpTransport>();
}

std::shared_ptr<HttpTransport> Http::Transport() { return Current(); }

void Http::SetLockstep(bool on) { lockstep = on; }

bool Http::Lockstep() { return lockstep; }

}  // namespace engine
