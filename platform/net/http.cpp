#include "platform/net/http.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/net/httplibtransport.h"
#include "platform/net/netservice.h"

namespace engine {
namespace {

std::shared_ptr<HttpTransport>& Current() {
  static std::shared_ptr<HttpTransport> t = std::make_shared<HttplibTransport>();
  return t;
}

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(std::string url, double timeoutSeconds) {
  if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) timeoutSeconds = 30.0;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    request->Complete({0, {}, "no engine is running"});
    return request;
  }
  return engine->Service<NetService>().Start(std::move(url), timeoutSeconds, Current());
}

void Http::SetTransport(std::shared_ptr<HttpTransport> transport) {
  Current() = transport ? std::move(transport) : std::make_shared<HttplibTransport>();
}

std::shared_ptr<HttpTransport> Http::Transport() { return Current(); }

}  // namespace engine
