#pragma once
// What an animator layer is playing, as GetCurrentAnimatorStateInfo reports it.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  std::string name{};
  std::string layerName{};
  float normalizedTime = 0.0f;  // whole part: completed loops
  float length = 0.0f;          // seconds
  float speed = 0.0f;
  bool loop = false;

  // The state's own name or "<layer>.<state>".
  bool IsName(std::string_view n) const {
    if (name.empty()) return false;
    if (n == name) return true;
    return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
           n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
  }
};

}  // namespace engine
