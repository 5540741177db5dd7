#pragma once
// No web view: calls go nowhere and the page never calls back.
#include "platform/services/webviewbridge.h"

namespace engine {

class NullWebViewBridge : public WebViewBridge {
 public:
  std::string CallStatic(std::string_view, Args) override { return {}; }
  void SetCallback(std::string_view, Callback) override {}
};

}  // namespace engine
