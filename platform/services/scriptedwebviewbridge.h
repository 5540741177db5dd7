#pragma once
// A local web-view bridge that records the game's calls and lets a test or the runner
// play the page's callbacks; a method can be told to fail. Create it with std::make_shared.
#include <map>
#include <memory>

#include "platform/services/servicecall.h"
#include "platform/services/webviewbridge.h"

namespace engine {

using BridgeCall = ServiceCall;

class ScriptedWebViewBridge : public WebViewBridge, public std::enable_shared_from_this<ScriptedWebViewBridge> {
 public:
  void SetDelayFrames(int frames) { delayFrames_ = frames < 1 ? 1 : frames; }
  const std::vector<BridgeCall>& Calls() const { return calls_; }
  // The page calls `method` of the game; a method with no callback then logs a warning.
  void Deliver(std::string method, Args args);

  // Calls of `method` fail with `error` from now on (an empty error: they succeed).
  void SetFailure(std::string method, std::string error) { failures_[std::move(method)] = std::move(error); }

  std::string CallStatic(std::string_view method, Args args) override;
  void SetCallback(std::string_view method, Callback callback) override;

 private:
  std::vector<BridgeCall> calls_;
  std::map<std::string, Callback, std::less<>> callbacks_;
  std::map<std::string, std::string, std::less<>> failures_;
  int delayFrames_ = 1;
};

}  // namespace engine
