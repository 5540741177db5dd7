/*
 * Plays a web page from two tables keyed by method name. CallStatic records the game's call and
 * answers from failures_, while Deliver goes the other way and runs the game's entry in callbacks_
 * at a later frame start. SetCallback keeps empty functions out of callbacks_, so Deliver can call
 * whatever it finds.
 */
#include "platform/services/scriptedwebviewbridge.h"

#include "platform/core/log.h"
#include "platform/services/servicecallbacks.h"

namespace engine {

void ScriptedWebViewBridge::SetCallback(std::string_view method, Callback callback) {
  auto it = callbacks_.find(method);
  if (!callback) {
    if (it != callbacks_.end()) callbacks_.erase(it);
    return;
  }
  if (it != callbacks_.end()) it->second = std::move(callback);
  else callbacks_.emplace(std::string(method), std::move(callback));
}

std::string ScriptedWebViewBridge::CallStatic(std::string_view method, Args args) {
  calls_.push_back({std::string(method), std::move(args)});
  auto it = failures_.find(method);
  // An entry holding an empty error reads the same as no entry: success.
  return it == failures_.end() ? std::string() : it->second;
}

void ScriptedWebViewBridge::Deliver(std::string method, Args args) {
  ServiceCallbacks::Defer(weak_from_this(), delayFrames_, [this, method = std::move(method), args = std::move(args)] {
    // Looked up on delivery, so a callback set or removed after Deliver was called still counts.
    auto it = callbacks_.find(method);
    if (it == callbacks_.end()) {
      Debug::LogWarning("web view called \"" + method + "\", which the game does not handle");
      return;
    }
    // A copy: the callback may replace or remove itself.
    Callback callback = it->second;
    callback(args);
  });
}

}  // namespace engine
