#pragma once
// Polls until `ready` holds; false after a generous limit, so a broken build fails
// instead of hanging.
#include <chrono>
#include <functional>
#include <thread>

namespace engine::testing {

inline bool EventuallyTrue(const std::function<bool()>& ready) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::testing
