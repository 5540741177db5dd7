#pragma once
// The bridge to a web view: the game calls static methods by name with string
// arguments, and the page calls back named methods of the game, on the main thread at
// a frame start.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebViewBridge {
 public:
  using Args = std::vector<std::string>;
  using Callback = std::function<void(const Args&)>;
  virtual ~WebViewBridge() = default;
  // Empty on success, else what went wrong.
  virtual std::string CallStatic(std::string_view method, Args args) = 0;
  // An empty callback removes the method.
  virtual void SetCallback(std::string_view method, Callback callback) = 0;
};

}  // namespace engine
