#pragma once
// A local web-view bridge that records the game's calls and lets a test or the runner
// play the page's callbacks. Create it with std::make_shared.
#include <map>
#include <memory>

#include "platform/services/webviewbridge.h"

namespace engine {

struct BridgeCall {
  std::string method;
  WebViewBridge::Args args;
  bool operator==(const BridgeCall&) const = default;
};

class ScriptedWebViewBridge : public WebViewBridge, public std::enable_shared_from_this<ScriptedWebViewBridge> {
 public:
  void SetDelayFrames(int frames) { delayFrames_ = frames < 1 ? 1 : frames; }
  const std::vector<BridgeCall>& Calls() const { return calls_; }
  // The page calls `method` of the game; a method with no callback then logs a warning.
  void Deliver(std::string method, Args args);

  void CallStatic(std::string_view method, Args args) override {
    calls_.push_back({std::string(method), std::move(args)});
  }
  void SetCallback(std::string_view method, Callback callback) override;

 private:
  std::vector<BridgeCall> calls_;
  std::map<std::string, Callback, std::less<>> callbacks_;
  int delayFrames_ = 1;
};

}  // namespace engine
